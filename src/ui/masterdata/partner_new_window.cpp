/*
 * Builds the window for entering new partner records from a PartnerFile description: a heading,
 * the shared field block, and "Speichern" and "&Schließen". An enabled Save button stands for
 * "typed since the last save or showing". Each showing clears the fields and disables Save. save()
 * checks Firma, reads the data folder, appends through PartnerBook and reports the outcome.
 * Closing asks about pending input, and Escape and the close box take the same path.
 */
#include "ui/masterdata/partner_new_window.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "masterdata/partner_book.h"
#include "store/settings.h"
#include "ui/bookings/register_layout.h"
#include "ui/bookings/window_opening.h"
#include "ui/masterdata/partner_fields.h"
#include "ui/platform/help_key.h"
#include "ui/widgets/enter_moves_on.h"
#include "ui/widgets/focus_colour.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/return_presses_button.h"

namespace solvendix::ui {
namespace {

// Shown when saving with Firma empty; in that case nothing is written.
constexpr const char* kFirmaRequired = "Eingabe 'Firma' ist zwingend erforderlich!";

}  // namespace

PartnerNewWindow::PartnerNewWindow(const AppContext& context, const PartnerFile& file, QWidget* parent)
    : QDialog(parent), context_(context), file_(file) {
    setObjectName(qt(file_.newWindowClass));
    setWindowTitle(qt(file_.newCaption));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(headingRow(this, qt(file_.newHeading), {}, context_.platform, {}));
    fields_ = new PartnerFields(file_, this);
    if (file_.showsLimitHints) fields_->showLimitHints();
    layout->addWidget(fields_);

    auto* buttons = new QHBoxLayout;
    saveButton_ = registerButton(this, QStringLiteral("BitBtn_save"), QStringLiteral("Speichern"));
    closeButton_ = registerButton(this, QStringLiteral("BitBtn_close"), QStringLiteral("&Schließen"));
    buttons->addWidget(saveButton_);
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);
    layout->addLayout(buttons);
    // Tab runs from the last field to Save, then to Close.
    setTabOrder(fields_->edits().back(), saveButton_);
    setTabOrder(saveButton_, closeButton_);

    for (QLineEdit* edit : fields_->edits()) {
        colourOnFocus(edit);
        // Only a non-empty text enables Save, and erasing back to empty does not disable it again.
        // So the button marks typing since the last save, not whether there is content.
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (!text.isEmpty()) saveButton_->setEnabled(true);
        });
    }
    enterMovesOn(fields_->widgets(), saveButton_);
    connect(saveButton_, &QPushButton::clicked, this, &PartnerNewWindow::BitBtn_saveClick);
    connect(closeButton_, &QPushButton::clicked, this, &PartnerNewWindow::BitBtn_closeClick);
    returnPressesButton(saveButton_);
    returnPressesButton(closeButton_);
    installHelpKey(this, context_.platform, qt(file_.newHelpTopic));
    // Sized now: a message shown while the window first appears (the file is
    // missing or empty) must not leave it at the size of an empty window.
    adjustSize();
}

int PartnerNewWindow::exec() {
    // The folder result goes to mayOpen. When it refuses, the dialog never shows and exec reports
    // Rejected.
    return mayOpen(*this, context_.platform, VZ_lesen(context_.programFolder)) ? QDialog::exec() : QDialog::Rejected;
}

void PartnerNewWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only shows the program causes re-initialise the window. A spontaneous show from the window
    // system keeps what was typed.
    if (!event->spontaneous()) FormActivate();
}

void PartnerNewWindow::FormActivate() {
    fields_->clear();
    saveButton_->setEnabled(false);
    fields_->firmaField()->setFocus(Qt::OtherFocusReason);
}

void PartnerNewWindow::BitBtn_saveClick() { save(); }

bool PartnerNewWindow::save() {
    // Firma is checked first, so an empty entry never touches the data folder or the file.
    if (fields_->firmaField()->text().isEmpty()) {
        context_.platform.showMessage(this, MessageKind::Plain, QString::fromUtf8(kFirmaRequired));
        fields_->firmaField()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The folder is read anew on every save rather than kept from exec.
    const auto folder = VZ_lesen(context_.programFolder);
    if (!folder) {
        showError(folder.error().message);
        return false;
    }
    const auto added =
        PartnerBook(file_, *folder).append(partnerRecord(fields_->texts()), context_.platform.fileWait());
    if (!added) {
        showError(added.error().message);
        return false;
    }
    switch (added->outcome) {
        case PartnerOutcome::Done:
            break;
        // The typed text stays and Save stays enabled, so the user can close with the data kept on
        // screen or try again later.
        case PartnerOutcome::Full:
            context_.platform.showMessage(this, MessageKind::Information, qt(file_.fullMessage));
            return false;
        case PartnerOutcome::Missing:
        // Both outcomes show the file's missing message, and the typed text stays.
        case PartnerOutcome::ChangedElsewhere:
            showError(std::string(file_.missingMessage));
            return false;
    }
    // After a write the window is ready for the next record: fields cleared, Save disabled, focus
    // back on Firma.
    fields_->clear();
    saveButton_->setEnabled(false);
    fields_->firmaField()->setFocus(Qt::OtherFocusReason);
    return true;
}

void PartnerNewWindow::BitBtn_closeClick() {
    if (saveButton_->isEnabled()) {
        const MessageAnswer answer = context_.platform.showMessage(
            this, MessageKind::Confirmation, QStringLiteral("Daten speichern?"), MessageButtons::YesNo);
        // With Yes and a failed save the window stays open. With No it closes and the input is
        // dropped.
        if (answer == MessageAnswer::Yes && !save()) return;
    }
    // The base reject is called directly, because this class's reject() leads back into this
    // method.
    QDialog::reject();
}

void PartnerNewWindow::reject() { BitBtn_closeClick(); }

void PartnerNewWindow::showError(const std::string& message) {
    context_.platform.showMessage(this, MessageKind::Error, QString::fromStdString(message));
}

}  // namespace solvendix::ui
