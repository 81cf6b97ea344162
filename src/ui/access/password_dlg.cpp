/*
 * Asks for a password and keeps the typed text in entry_. Each showing and each reject clear it,
 * while accept copies the field into it before closing. After exec(), entry() therefore holds text
 * only when OK closed the window.
 */
#include "ui/access/password_dlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/access/password_field.h"
#include "ui/widgets/ok_cancel_buttons.h"

namespace solvendix::ui {

TPasswordDlg::TPasswordDlg(const AppContext&, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TPasswordDlg"));
    setWindowTitle(QStringLiteral("Passwort-Dialog"));

    Edit_Password = createPasswordField(QStringLiteral("Edit_Password"), this);
    const OkCancelButtons buttons =
        createOkCancelButtons(this, QStringLiteral("OKBtn"), QStringLiteral("CancelBtn"));
    // OK goes through the overridden accept, so the text is copied before the dialog closes.
    connect(buttons.ok, &QPushButton::clicked, this, &TPasswordDlg::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Passwort eingeben:"), this));
    layout->addWidget(Edit_Password);
    layout->addWidget(buttons.box);
}

void TPasswordDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TPasswordDlg::FormActivate() {
    entry_.clear();
    Edit_Password->clear();
    Edit_Password->setFocus();
}

void TPasswordDlg::accept() {
    entry_ = Edit_Password->text();
    QDialog::accept();
}

void TPasswordDlg::reject() {
    // Escape and the window's close button also go through reject in QDialog, so those leave the
    // entry empty too.
    entry_.clear();
    QDialog::reject();
}

}  // namespace solvendix::ui
