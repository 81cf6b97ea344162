/*
 * Shows and edits the access level and the program-password switch of the password record. Each
 * showing calls FormActivate, which reads the record afresh and sets the radio buttons and the
 * check box from it. OK reads the record again, changes only those two fields and writes it back,
 * so the stored passwords stay as they are. The password button opens a TForm_Voll_Passw that is
 * created on first use and then reused.
 */
#include "ui/access/form_zugriff.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "access/password.h"
#include "ui/access/form_voll_passw.h"
#include "ui/platform/help_key.h"
#include "ui/widgets/ok_cancel_buttons.h"

namespace solvendix::ui {

TForm_Zugriff::TForm_Zugriff(const AppContext& context, QWidget* parent) : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("TForm_Zugriff"));
    setWindowTitle(QStringLiteral("Solvendix - Zugriffsrechte"));

    auto* heading = new QLabel(QStringLiteral("Zugriffsrechte erteilen"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.2);
    heading->setFont(headingFont);
    auto* note = new QLabel(QStringLiteral("Änderungen werden erst bei einem\nProgramm Neustart wirksam."), this);

    auto* group = new QGroupBox(QStringLiteral(" Zugriffsrechte "), this);
    RadioButton_Voll = new QRadioButton(QStringLiteral("Vollzugriff"), group);
    RadioButton_Voll->setObjectName(QStringLiteral("RadioButton_Voll"));
    RadioButton_Eingabe = new QRadioButton(QStringLiteral("nur Eingaberechte"), group);
    RadioButton_Eingabe->setObjectName(QStringLiteral("RadioButton_Eingabe"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(RadioButton_Voll);
    groupLayout->addWidget(RadioButton_Eingabe);

    CheckBox_ProgPassw = new QCheckBox(QStringLiteral("Programm-Passwort"), this);
    CheckBox_ProgPassw->setObjectName(QStringLiteral("CheckBox_ProgPassw"));
    auto* changePassword = new QPushButton(QStringLiteral("Passwort ändern"), this);
    changePassword->setObjectName(QStringLiteral("BitBtn_Passwort"));
    // Not auto-default, so focusing this button does not make Enter open the password window.
    changePassword->setAutoDefault(false);
    connect(changePassword, &QPushButton::clicked, this, &TForm_Zugriff::BitBtn_PasswortClick);

    const OkCancelButtons buttons = createOkCancelButtons(this);
    connect(buttons.ok, &QPushButton::clicked, this, &TForm_Zugriff::BitBtnOKClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(note);
    layout->addWidget(group);
    layout->addWidget(CheckBox_ProgPassw);
    layout->addWidget(changePassword, 0, Qt::AlignLeft);
    layout->addWidget(buttons.box);
    setMinimumWidth(320);
    installHelpKey(this, context_.platform, QStringLiteral("Zugriffsrechte"));
}

void TForm_Zugriff::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TForm_Zugriff::FormActivate() {
    const auto record = readPasswordRecord(context_.programFolder);
    if (!record) {
        context_.platform.showMessage(this, MessageKind::Error, QString::fromStdString(record.error().message));
        // Queued because FormActivate runs inside showEvent; the reject takes effect once control
        // returns to the event loop and the show has finished.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    (record->Vollzugriff ? RadioButton_Voll : RadioButton_Eingabe)->setChecked(true);
    CheckBox_ProgPassw->setChecked(record->ProgPasswortAktiv);
}

void TForm_Zugriff::BitBtn_PasswortClick() {
    // Parented to this dialog, so Qt deletes it together with the dialog; later clicks reuse the
    // same window.
    if (fullAccessPasswordWindow_ == nullptr) fullAccessPasswordWindow_ = new TForm_Voll_Passw(context_, this);
    fullAccessPasswordWindow_->exec();
}

void TForm_Zugriff::BitBtnOKClick() {
    // Read again instead of reusing the copy from FormActivate, so a password changed meanwhile
    // through the password button is not written back in its old form.
    auto record = readPasswordRecord(context_.programFolder);
    if (!record) {
        context_.platform.showMessage(this, MessageKind::Error, QString::fromStdString(record.error().message));
        return;
    }
    record->Vollzugriff = RadioButton_Voll->isChecked();
    record->ProgPasswortAktiv = CheckBox_ProgPassw->isChecked();
    if (const Status written = writePasswordRecord(context_.programFolder, *record); !written) {
        context_.platform.showMessage(this, MessageKind::Error, QString::fromStdString(written.error().message));
        return;
    }
    // Accepted only after a successful write; on any failure the window stays open with the
    // choices still set.
    accept();
}

}  // namespace solvendix::ui
