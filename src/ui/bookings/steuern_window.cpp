/*
 * Runs a modal register of taxes: a grid of tax rows above an entry panel, with a button row that
 * switches between browsing and entry. exec checks settings and the data file through
 * CheckedOpening, and the showing that follows takes that result in FormActivate. SG_anzeigen then
 * reads the list from TaxRegister, and showRows hands it to the RowListModel. row_ keeps the
 * 1-based row to return to, and editing_ keeps the recorded row that change or erase opened, whose
 * recordIndex and record go to TaxRegister. After every write, showUpdate rebuilds the list.
 */
#include "ui/bookings/steuern_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "bookings/booking_texts.h"
#include "core/date.h"
#include "ui/bookings/grid_over_panel.h"
#include "ui/bookings/register_button_row.h"
#include "ui/bookings/register_layout.h"
#include "ui/bookings/window_opening.h"
#include "ui/platform/help_key.h"
#include "ui/platform/hourglass_cursor.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/focus_colour.h"
#include "ui/widgets/key_filters.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/row_list_model.h"
#include "ui/widgets/string_grid.h"
#include "ui/widgets/typing_limit.h"

namespace solvendix::ui {
namespace {

constexpr int kGridWidth = 653;
// Browse and entry heights handed to GridOverPanel along with kGridWidth.
constexpr int kBrowseHeight = 393;
constexpr int kEntryHeight = 321;
// Passed to limitTyping for the remark field.
constexpr int kRemarkTypingLimit = 120;
const QString kHelpTopic = QStringLiteral("betriebliche Steuern");
const QString kDeleteRecordQuestion = QStringLiteral("Datensatz löschen ?");

std::vector<GridColumn> gridColumns() {
    std::vector<GridColumn> columns;
    // One column per kTaxRegisterGrid entry, in its order, so grid column indexes match the
    // indexes of taxRegisterCells; BitBtn_changeClick relies on this when it reads cells 3 and 4.
    for (const TaxRegisterColumn& column : kTaxRegisterGrid) columns.push_back({qt(column.title), column.width});
    return columns;
}

}  // namespace

// The whole window is built here, and F1 help is bound to kHelpTopic.
TForm_Steuern::TForm_Steuern(const AppContext& context, QWidget* parent) : QDialog(parent), context_(context) {
    buildWindow();
    installHelpKey(this, context_.platform, kHelpTopic);
}

void TForm_Steuern::buildWindow() {
    setObjectName(QStringLiteral("TForm_Steuern"));
    setWindowTitle(QStringLiteral("Solvendix - betriebliche Steuern"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(headingRow(this, QStringLiteral("betriebliche Steuern"), {}, context_.platform, {}));

    auto* gridArea = new GridOverPanel(kGridWidth, kBrowseHeight, kEntryHeight, this);
    // The entry panel is built before place is called, because buildEntryPanel creates kind_,
    // which place receives.
    QWidget* entryPanel = buildEntryPanel(gridArea);
    grid_ = new StringGrid(gridColumns(), gridArea);
    model_ = new RowListModel<TaxRegisterRow>(
        columnTitles(gridColumns()),
        [](const TaxRegisterRow& row, std::size_t index, int column) {
            // Each cell is computed on demand from the row and its list position; column stays
            // below the count of gridColumns, which also sets the model's titles.
            return taxRegisterCells(row, index)[static_cast<std::size_t>(column)];
        },
        this);
    grid_->setGridModel(model_);
    grid_->setObjectName(QStringLiteral("StringGrid_bSt"));
    useCompactFont(grid_);
    gridArea->place(grid_, entryPanel, kind_);
    connect(grid_, &StringGrid::selectedRowChanged, this, [this](int row) {
        // The selection is copied into row_ only while browsing, shifted to 1-based; a cleared
        // selection (-1) and any change during entry leave the row that save will return to
        // untouched.
        if (row >= 0 && buttons_->browsing()) row_ = row + 1;
    });
    layout->addWidget(gridArea);
    // The buttons are created last; buttons_ stays null until this call.
    layout->addWidget(buildButtons(*gridArea));
    layout->addStretch(1);
}

QWidget* TForm_Steuern::buildEntryPanel(QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);

    kind_ = new QComboBox(panel);
    kind_->setObjectName(QStringLiteral("ComboBox_Art"));
    // The combo holds exactly kRecordedTaxKinds; extra kinds that change adds are trimmed back to
    // this count by new and change.
    for (const std::string_view kind : kRecordedTaxKinds) kind_->addItem(qt(kind));
    remark_ = new QLineEdit(panel);
    remark_->setObjectName(QStringLiteral("Edit_Bemerkung"));
    limitTyping(remark_, kRemarkTypingLimit);
    amount_ = new QLineEdit(panel);
    amount_->setObjectName(QStringLiteral("Edit_Betrag"));
    filterAmountKeys(amount_);
    payDay_ = new DateField("TForm_Steuern", "DTP_Zahltag", panel);
    payDay_->setObjectName(QStringLiteral("DTP_Zahltag"));

    const std::vector<std::pair<QString, QWidget*>> cells = {
        {QStringLiteral("Steuerart"), kind_},
        {QStringLiteral("aus Monat / Bemerkung"), remark_},
        {qt(kTaxAmountLabel), amount_},
        {QStringLiteral("Tag der Zahlung"), payDay_},
    };
    for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
        const auto& [text, widget] = cells[static_cast<std::size_t>(column)];
        auto* label = new QLabel(text, panel);
        label->setBuddy(widget);
        grid->addWidget(label, 0, column);
        grid->addWidget(widget, 1, column);
        // Label in row 0, field in row 1 of the same column; kind and remark take three shares of
        // extra width and amount and pay day one each.
        grid->setColumnStretch(column, widget == remark_ || widget == kind_ ? 3 : 1);
        colourOnFocus(widget);
    }
    // Tab order follows the columns from left to right.
    setTabOrder(kind_, remark_);
    setTabOrder(remark_, amount_);
    setTabOrder(amount_, payDay_);
    return panel;
}

QWidget* TForm_Steuern::buildButtons(GridOverPanel& area) {
    buttons_ = new RegisterButtonRow(area, this);
    connect(buttons_->newButton(), &QPushButton::clicked, this, &TForm_Steuern::BitBtn_newClick);
    connect(buttons_->changeButton(), &QPushButton::clicked, this, &TForm_Steuern::BitBtn_changeClick);
    connect(buttons_->eraseButton(), &QPushButton::clicked, this, &TForm_Steuern::BitBtn_eraseClick);
    connect(buttons_->saveButton(), &QPushButton::clicked, this, &TForm_Steuern::BitBtn_saveClick);
    return buttons_;
}

void TForm_Steuern::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window, and
    // must not reset the register or reread its file.
    if (!event->spontaneous()) FormActivate();
}

// --- list ----------------------------------------------------------------------------

void TForm_Steuern::selectRow(int row) {
    // std::max keeps the upper bound at least 1, so an empty grid still gives row_ 1; with 5 rows
    // a request for 9 gives row_ 5 and grid row 4.
    row_ = std::clamp(row, 1, std::max(1, grid_->rowCount()));
    grid_->setCurrentRow(row_ - 1);
}

const TaxRegisterRows& TForm_Steuern::rows() const { return model_->list(); }

int TForm_Steuern::selectedRow() const {
    const int row = grid_->selectedRow();
    // A grid row past the end of the list, as the empty display shows, counts as no selection.
    return row < 0 || row >= static_cast<int>(rows().size()) ? 0 : row + 1;
}

const TaxRegisterRow* TForm_Steuern::DS_bestimmen() const {
    const int row = selectedRow();
    if (row == 0) return nullptr;
    const TaxRegisterRow& shown = rows()[static_cast<std::size_t>(row - 1)];
    // Points into the model's list, so it is valid only until the next setList.
    return shown.origin == TaxRowOrigin::Recorded ? &shown : nullptr;
}

void TForm_Steuern::showRows(TaxRegisterRows list, int row) {
    model_->setList(std::move(list));
    // Change and erase are enabled only in browse mode and only when rows exist; during entry the
    // state that enterEntry set stays.
    if (buttons_->browsing()) {
        buttons_->changeButton()->setEnabled(!rows().empty());
        buttons_->eraseButton()->setEnabled(!rows().empty());
    }
    selectRow(row);
}

void TForm_Steuern::SG_anzeigen(int row) {
    const HourglassCursor busy;
    // Any failure leaves rows empty, so showRows still clears the grid and disables change and
    // erase after the error is shown.
    TaxRegisterRows rows;
    auto read = readSettingsAndFolder(context_.programFolder);
    if (!read) {
        showError(read.error().message);
    } else {
        auto listed = TaxRegister(read->dataFolder).SG_anzeigen(read->settings, context_.platform.fileWait());
        if (listed)
            rows = std::move(*listed);
        else
            showError(listed.error().message);
    }
    showRows(std::move(rows), row);
}

void TForm_Steuern::showUpdate(const Expected<TaxUpdate>& update, int row, const std::string& path) {
    if (!update) {
        showError(update.error().message);
        // After a failed write the list is reread anyway, so the grid matches the file.
        SG_anzeigen(row);
        return;
    }
    if (!update->changedElsewhere) {
        SG_anzeigen(row);
        return;
    }
    showError(changedElsewhereMessage(path));
    // editing_ is copied before SG_anzeigen replaces the list, and callers reset editing_ only
    // after this returns.
    const Bytes shown = editing_ ? editing_->record : Bytes{};
    // The list is rebuilt from the top, and then the record is searched by its content, because
    // its old row no longer says where it is.
    SG_anzeigen(1);
    const int found = rowOfRecord(rows(), shown);
    if (found >= 0)
        selectRow(found + 1);
    else
        grid_->setCurrentRow(-1);  // the record is gone: nothing stays chosen
}

// --- actions -------------------------------------------------------------------------

Expected<TIniRec> TForm_Steuern::openingSettings() const {
    auto read = readSettingsAndFolder(context_.programFolder);
    if (!read) return read.error();
    // Creates the register file when it is missing; a failure here stops the window from opening.
    if (auto created = TaxRegister(read->dataFolder).ensureFile(); !created) return created.error();
    return std::move(read->settings);
}

int TForm_Steuern::exec() {
    // When openingSettings fails, the error is shown over the parent and Rejected is returned
    // without the dialog appearing.
    return opening_.exec(*this, context_.platform, openingSettings(), [this] { return QDialog::exec(); });
}

void TForm_Steuern::FormActivate() {
    buttons_->enterBrowse();
    editing_.reset();
    // Uses the settings exec already checked, once; a show that did not come through exec checks
    // afresh. The value only gates the window, and SG_anzeigen reads settings again itself.
    auto settings = opening_.take([this] { return openingSettings(); });
    if (!settings) return showUnavailable(settings.error().message);
    SG_anzeigen(1);
}

void TForm_Steuern::showUnavailable(const std::string& message) {
    showError(message);
    // An empty list with all actions disabled leaves nothing to act on in a register that cannot
    // be read.
    showRows({}, 1);
    buttons_->setActionsEnabled(false);
}

bool TForm_Steuern::refusedAsGenerated(TaxAction action) {
    // Requires selectedRow() of at least 1; both callers return earlier when it is 0.
    const TaxRegisterRow& shown = rows()[static_cast<std::size_t>(selectedRow() - 1)];
    const std::string_view refusal = generatedRowRefusal(shown.origin, action);
    if (refusal.empty()) return false;
    context_.platform.showMessage(this, MessageKind::Information, qt(refusal));
    return true;
}

void TForm_Steuern::BitBtn_newClick() {
    if (!buttons_->browsing()) return;
    editing_.reset();
    // A new record returns the list to the top after saving, since showUpdate passes row_ on.
    row_ = 1;
    while (kind_->count() > static_cast<int>(kRecordedTaxKinds.size())) kind_->removeItem(kind_->count() - 1);
    kind_->setCurrentIndex(0);
    clearTypedText(remark_);
    amount_->clear();
    // The pay day starts at today.
    payDay_->setDayNumber(context_.clock.today());
    buttons_->enterEntry(EntryMode::New, buttons_->newButton());
}

void TForm_Steuern::BitBtn_changeClick() {
    if (!buttons_->browsing() || selectedRow() == 0) return;
    if (refusedAsGenerated(TaxAction::Change)) return;
    row_ = selectedRow();
    // Dereferencing relies on refusedAsGenerated having turned away every row that is not
    // Recorded.
    editing_ = *DS_bestimmen();
    while (kind_->count() > static_cast<int>(kRecordedTaxKinds.size())) kind_->removeItem(kind_->count() - 1);
    const QString kind = QString::fromStdString(editing_->Art);
    int index = kind_->findText(kind, Qt::MatchExactly);
    if (index < 0) {
        // A kind that is not in the list (written by another program) stays
        // selectable, so a change does not replace it unasked.
        kind_->addItem(kind);
        index = kind_->count() - 1;
    }
    kind_->setCurrentIndex(index);
    showStoredText(remark_, QString::fromStdString(editing_->Zeitraum));
    // Amount and pay day are taken from the grid's shown text in columns 3 and 4; when the date
    // does not parse, the pay day field keeps its previous value.
    amount_->setText(grid_->cell(row_ - 1, 3));
    if (const auto day = parseDate(grid_->cell(row_ - 1, 4).toStdString())) payDay_->setDayNumber(*day);
    buttons_->enterEntry(EntryMode::Change, buttons_->changeButton());
}

void TForm_Steuern::BitBtn_saveClick() {
    if (buttons_->browsing()) return;
    // An empty amount is saved as 0.
    if (amount_->text().isEmpty()) amount_->setText(QStringLiteral("0"));
    TaxEntry entry;
    entry.kind = kind_->currentText().toStdString();
    entry.remark = remark_->text().toStdString();
    entry.amount = amount_->text().toStdString();
    entry.payDay = payDay_->dayNumber();
    const auto record = taxRecordFromEntry(entry);
    if (!record) {
        showError(record.error().message);
        // Validation errors keep entry mode and put the cursor on the amount.
        amount_->setFocus(Qt::OtherFocusReason);
        return;
    }
    auto taxes = taxRegister();
    // Without a data folder the entry stays open, after taxRegister has shown the reason.
    if (!taxes) return;
    FileWait& wait = context_.platform.fileWait();
    // Only a change with an opened record updates in place; anything else is saved as a new
    // record.
    const bool changing = buttons_->mode() == EntryMode::Change && editing_;
    const Expected<TaxUpdate> update = changing
                                           ? taxes->saveChanged(editing_->recordIndex, editing_->record, *record, wait)
                                           : taxes->saveNew(*record, wait);
    // A failed write keeps the entry, so nothing typed is lost.
    if (!update) return showError(update.error().message);
    buttons_->enterBrowse();
    showUpdate(update, row_, taxes->path());
    // Reset only after showUpdate, which reads editing_->record.
    editing_.reset();
}

void TForm_Steuern::BitBtn_eraseClick() {
    if (!buttons_->browsing() || selectedRow() == 0) return;
    if (refusedAsGenerated(TaxAction::Erase)) return;
    const MessageAnswer answer = context_.platform.showMessage(this, MessageKind::Confirmation, kDeleteRecordQuestion,
                                                               MessageButtons::YesNo, kDeleteLineHelpContext);
    // Only an explicit Yes erases.
    if (answer != MessageAnswer::Yes) return;
    row_ = selectedRow();
    // editing_ is set so showUpdate can find the record again if it was changed elsewhere.
    editing_ = *DS_bestimmen();
    auto taxes = taxRegister();
    if (!taxes) return;
    showUpdate(taxes->erase(editing_->recordIndex, editing_->record, context_.platform.fileWait()),
               row_ > 1 ? row_ - 1 : row_, taxes->path());
    editing_.reset();
}

// --- files ---------------------------------------------------------------------------

std::optional<TaxRegister> TForm_Steuern::taxRegister() {
    // Only the data folder is read here, not the settings.
    auto folder = VZ_lesen(context_.programFolder);
    if (!folder) {
        showError(folder.error().message);
        return std::nullopt;
    }
    return TaxRegister(*folder);
}

void TForm_Steuern::showError(const std::string& message) {
    // The error box is parented to this window.
    context_.platform.showMessage(this, MessageKind::Error, QString::fromStdString(message));
}

}  // namespace solvendix::ui
