/*
 * Pages through the partner records of one file, one at a time, in two modes told apart only by
 * whether Save is visible: viewing and changing. Each read, change or erase builds a PartnerBook
 * over the data folder, which is read anew each time. page_ holds the record number together with
 * the bytes the record was read as. Change and erase hand both to the book, which answers
 * ChangedElsewhere or Missing when the file no longer matches. Every showing returns to viewing
 * and loads record 1.
 */
#include "ui/masterdata/partner_show_window.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "bookings/booking_texts.h"
#include "core/record_codec.h"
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
PartnerShowWindow::PartnerShowWindow(const AppContext& context, const PartnerFile& file, QWidget* parent)
    : QDialog(parent), context_(context), file_(file) {
    setObjectName(qt(file_.showWindowClass));
    setWindowTitle(qt(file_.showCaption));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(headingRow(this, qt(file_.showHeading), {}, context_.platform, {}));
    fields_ = new PartnerFields(file_, this);
    layout->addWidget(fields_);

    auto* buttons = new QHBoxLayout;
    backButton_ = registerButton(this, QStringLiteral("BitBtn_back"), QStringLiteral("zurück"));
    nextButton_ = registerButton(this, QStringLiteral("BitBtn_next"), QStringLiteral("nächster"));
    changeButton_ = registerButton(this, QStringLiteral("BitBtn_change"), QStringLiteral("ändern"));
    saveButton_ = registerButton(this, QStringLiteral("BitBtn_save"), QStringLiteral("Speichern"));
    eraseButton_ = registerButton(this, QStringLiteral("BitBtn_erase"), QStringLiteral("löschen"));
    closeButton_ = registerButton(this, QStringLiteral("BitBtn_close"), QStringLiteral("&Schließen"));
    buttons->addWidget(backButton_);
    buttons->addWidget(nextButton_);
    buttons->addSpacing(24);
    buttons->addWidget(changeButton_);
    buttons->addWidget(saveButton_);
    buttons->addWidget(eraseButton_);
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);
    layout->addLayout(buttons);
    setTabOrder(fields_->edits().back(), backButton_);
    for (auto [from, to] : {std::pair{backButton_, nextButton_}, {nextButton_, changeButton_},
                            {changeButton_, saveButton_}, {saveButton_, eraseButton_}, {eraseButton_, closeButton_}})
        setTabOrder(from, to);

    // Both helpers get saveButton_, whose visibility is what changing() tests.
    for (QLineEdit* edit : fields_->edits()) colourOnFocusWhileEditing(edit, saveButton_);
    enterMovesOnWhileEditing(fields_->widgets(), saveButton_);
    connect(nextButton_, &QPushButton::clicked, this, &PartnerShowWindow::BitBtn_nextClick);
    connect(backButton_, &QPushButton::clicked, this, &PartnerShowWindow::BitBtn_backClick);
    connect(changeButton_, &QPushButton::clicked, this, &PartnerShowWindow::BitBtn_changeClick);
    connect(saveButton_, &QPushButton::clicked, this, &PartnerShowWindow::BitBtn_saveClick);
    connect(eraseButton_, &QPushButton::clicked, this, &PartnerShowWindow::BitBtn_eraseClick);
    // Close goes straight to the dialog's reject: no question is asked, and a change typed but not
    // saved is dropped.
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton* button : {backButton_, nextButton_, changeButton_, saveButton_, eraseButton_, closeButton_})
        returnPressesButton(button);
    installHelpKey(this, context_.platform, qt(file_.showHelpTopic));
    // Sized now: a message shown while the window first appears (the file is
    // missing or empty) must not leave it at the size of an empty window.
    adjustSize();
}

int PartnerShowWindow::exec() {
    return mayOpen(*this, context_.platform, VZ_lesen(context_.programFolder)) ? QDialog::exec() : QDialog::Rejected;
}

void PartnerShowWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormActivate();
}

void PartnerShowWindow::FormActivate() {
    // Viewing mode is restored here, because the last showing may have closed while changing.
    fields_->setReadOnly(true);
    saveButton_->hide();
    changeButton_->show();
    // An empty page has number 0, so showNext reads record 1.
    page_ = {};
    showNext();
    if (file_.focusesCloseOnOpening) closeButton_->setFocus(Qt::OtherFocusReason);
}

// isVisibleTo rather than isVisible, so the mode reads correctly even while the window itself is
// hidden.
bool PartnerShowWindow::changing() const { return saveButton_->isVisibleTo(this); }

bool PartnerShowWindow::showsRecord() const { return !page_.shown.empty(); }

void PartnerShowWindow::setPagingButtons() {
    for (QPushButton* button : {changeButton_, eraseButton_}) button->setEnabled(showsRecord());
    nextButton_->setEnabled(showsRecord() && page_.hasNext());
    backButton_->setEnabled(showsRecord() && page_.hasPrevious());
}

void PartnerShowWindow::showNext() { showRecord(page_.number + 1); }

void PartnerShowWindow::showNothing(MessageKind kind, std::string_view message) {
    // Number 0 again, so the next "nächster" would start from record 1.
    page_ = {};
    fields_->clear();
    setPagingButtons();
    context_.platform.showMessage(this, kind, qt(message));
}

void PartnerShowWindow::showRecord(std::size_t number) {
    auto partners = book();
    // book() has already shown why. The buttons are disabled, but the fields and page_ keep the
    // record shown before.
    if (!partners) {
        for (QPushButton* button : {changeButton_, eraseButton_, nextButton_, backButton_}) button->setEnabled(false);
        return;
    }
    auto page = partners->page(number, context_.platform.fileWait());
    if (!page) return showError(page.error().message);  // the record shown before stays
    switch (page->state) {
        case PartnerFileState::Missing:
            return showNothing(MessageKind::Error, file_.missingMessage);
        case PartnerFileState::Empty:
            return showNothing(MessageKind::Information, file_.emptyMessage);
        case PartnerFileState::Shown:
            break;
    }
    // page_ is replaced only once a record was read, so its number is always that of the record on
    // screen.
    page_ = std::move(*page);
    setPagingButtons();
    fields_->setTexts(partnerTexts(page_.record()));
}

void PartnerShowWindow::BitBtn_nextClick() {
    // The buttons are disabled while changing, but the guard also covers calls that bypass the
    // buttons.
    if (changing() || !nextButton_->isEnabled()) return;
    showNext();
}

void PartnerShowWindow::BitBtn_backClick() {
    if (changing() || !backButton_->isEnabled()) return;
    // Numbers 0 and 1 both read record 1; from record 3 it reads record 2.
    showRecord(page_.number > 1 ? page_.number - 1 : 1);
}

void PartnerShowWindow::BitBtn_changeClick() {
    if (changing() || !showsRecord()) return;
    // Enters changing mode. Save replaces "ändern", paging and erasing are disabled, and the
    // fields become editable.
    changeButton_->hide();
    for (QPushButton* button : {eraseButton_, nextButton_, backButton_}) button->setEnabled(false);
    saveButton_->show();
    fields_->setReadOnly(false);
    // The field may hold the focus already from viewing; it takes it anew so it
    // turns yellow now that the window is changing.
    fields_->firmaField()->clearFocus();
    fields_->firmaField()->setFocus(Qt::OtherFocusReason);
}

void PartnerShowWindow::enterViewing() {
    saveButton_->hide();
    fields_->setReadOnly(true);
    changeButton_->show();
}

void PartnerShowWindow::BitBtn_saveClick() {
    if (!changing()) return;
    auto partners = book();
    if (!partners) return;
    const TKundeRec record = partnerRecord(fields_->texts());
    // The number and the bytes shown are passed along, so the book can refuse when the stored
    // record is no longer what was read.
    const auto changed = partners->change(page_.number, page_.shown, record, context_.platform.fileWait());
    // Nothing written for a fault of the file: the typed change stays, to be saved again.
    if (!changed) return showError(changed.error().message);
    // Once the book has answered, the window leaves changing mode whatever the outcome.
    enterViewing();
    switch (changed->outcome) {
        case PartnerOutcome::Done:
            break;
        case PartnerOutcome::ChangedElsewhere:
        // Full is reported the same way as a change made elsewhere.
        case PartnerOutcome::Full:
            return showChangedElsewhere(*changed, partners->path());
        case PartnerOutcome::Missing:
            // Re-reading the same number lets showRecord report the missing file.
            return showRecord(page_.number);
    }
    // The shown bytes become the encoding of what was written, so a later change or erase compares
    // against the new stored record. The fields are refilled from them, so they show what was
    // stored.
    page_.shown = encodeRecord(record);
    fields_->setTexts(partnerTexts(page_.record()));
    setPagingButtons();
}

void PartnerShowWindow::BitBtn_eraseClick() {
    if (changing() || !showsRecord()) return;
    const MessageAnswer answer = context_.platform.showMessage(this, MessageKind::Confirmation,
                                                               qt(file_.deleteQuestion), MessageButtons::YesNo);
    if (answer != MessageAnswer::Yes) return;
    auto partners = book();
    if (!partners) return;
    const auto erased = partners->erase(page_.number, page_.shown, context_.platform.fileWait());
    if (!erased) return showError(erased.error().message);
    if (erased->outcome == PartnerOutcome::ChangedElsewhere) return showChangedElsewhere(*erased, partners->path());
    // After an erase the window starts over from record 1: erasing record 5 shows record 1 next.
    page_.number = 0;
    showNext();
}

void PartnerShowWindow::showChangedElsewhere(const PartnerChange& change, const std::string& path) {
    showError(changedElsewhereMessage(path));
    // foundAt 0 shows record 1; otherwise the record where the book found it.
    showRecord(change.foundAt == 0 ? 1 : change.foundAt);
}

std::optional<PartnerBook> PartnerShowWindow::book() {
    // On failure the reason is shown here, so callers only return.
    auto folder = VZ_lesen(context_.programFolder);
    if (!folder) {
        showError(folder.error().message);
        return std::nullopt;
    }
    return PartnerBook(file_, *folder);
}

void PartnerShowWindow::showError(const std::string& message) {
    context_.platform.showMessage(this, MessageKind::Error, QString::fromStdString(message));
}

}  // namespace solvendix::ui
