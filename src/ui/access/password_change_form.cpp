/*
 * Supplies the shared window behind both password change forms; the subclass's Design gives
 * captions, field names and a pointer to the TPasswortRec member to change. Each showing empties
 * the three fields. OK reads the password record and lets changePassword check the current entry
 * against the stored value and the two new entries against each other. The whole record is written
 * back only when the result is Changed.
 */
#include "ui/access/password_change_form.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/access/password_field.h"
#include "ui/platform/help_key.h"
#include "ui/widgets/ok_cancel_buttons.h"

namespace solvendix::ui {
namespace {

const QString kCurrentWrong = QStringLiteral("aktuelles Passwort falsch!");
const QString kRepetitionDiffers =
    QStringLiteral("neues Passwort und\rPasswort Wiederholung\rsind unterschiedlich");

}  // namespace

PasswordChangeForm::PasswordChangeForm(const AppContext& context, Design design, QWidget* parent)
    : QDialog(parent), context_(context), design_(std::move(design)) {
    setWindowTitle(design_.caption);

    auto* heading = new QLabel(design_.heading, this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.2);
    heading->setFont(headingFont);

    // The fields take their object names from the design, so each subclass keeps its own field
    // names.
    current_ = createPasswordField(design_.currentField, this);
    new_ = createPasswordField(design_.newField, this);
    repeat_ = createPasswordField(design_.repeatField, this);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("aktuelles Passwort:"), current_);
    fields->addRow(QStringLiteral("neues Passwort:"), new_);
    fields->addRow(QStringLiteral("neues Passwort wiederholen:"), repeat_);

    const OkCancelButtons buttons = createOkCancelButtons(this);
    connect(buttons.ok, &QPushButton::clicked, this, &PasswordChangeForm::BitBtnOKClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(fields);
    layout->addWidget(buttons.box);
    // TForm_Voll_Passw passes an empty keyword and so gets no help key.
    if (!design_.helpKeyword.isEmpty()) installHelpKey(this, context_.platform, design_.helpKeyword);
}

void PasswordChangeForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void PasswordChangeForm::FormActivate() {
    current_->clear();
    new_->clear();
    repeat_->clear();
    current_->setFocus();
}

void PasswordChangeForm::BitBtnOKClick() {
    auto record = readPasswordRecord(context_.programFolder);
    if (!record) {
        context_.platform.showMessage(this, MessageKind::Error, QString::fromStdString(record.error().message));
        return;
    }
    // The member pointer picks which password of the freshly read record is handed on; stored is a
    // reference into the record, so the record written below carries whatever changePassword left
    // in it, and the other password goes back unchanged.
    std::string& stored = (*record).*design_.password;
    switch (changePassword(stored, current_->text().toStdString(), new_->text().toStdString(),
                           repeat_->text().toStdString())) {
        // Only the current entry is cleared; the two new entries stay for another try.
        case PasswordChange::CurrentWrong:
            context_.platform.showMessage(this, MessageKind::Information, kCurrentWrong);
            current_->clear();
            current_->setFocus();
            return;
        // Both new entries are cleared and the focus moves to the first of them; the current entry
        // stays.
        case PasswordChange::RepetitionDiffers:
            context_.platform.showMessage(this, MessageKind::Information, kRepetitionDiffers);
            new_->clear();
            repeat_->clear();
            new_->setFocus();
            return;
        case PasswordChange::Changed:
            break;
    }
    // A failed write keeps the window open with all three entries.
    if (const Status written = writePasswordRecord(context_.programFolder, *record); !written) {
        context_.platform.showMessage(this, MessageKind::Error, QString::fromStdString(written.error().message));
        return;
    }
    accept();
}

}  // namespace solvendix::ui
