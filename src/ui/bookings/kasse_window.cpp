/*
 * Shows the cash book in a grid whose model decodes each TKasseRec record into cell texts, with
 * the opening record fixed in the first row and an entry panel for one movement. Every read and
 * write goes through a CashBook made from the data folder, which is read again for each action.
 * File contents go to ShownRecords, which refills the model and selects a row. "neu" and "ändern"
 * fill the panel and switch the RegisterButtonRow to entry mode. "speichern" turns the panel into
 * a CashEntry, saves it and returns to browsing. Net and gross follow each other while their texts
 * change, with conversionDepth_ limiting the chain.
 */
#include "ui/bookings/kasse_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "bookings/booking_texts.h"
#include "core/date.h"
#include "store/settings.h"
#include "ui/bookings/grid_over_panel.h"
#include "ui/bookings/kasse_a_bestand_window.h"
#include "ui/bookings/kasse_drucken_window.h"
#include "ui/bookings/register_button_row.h"
#include "ui/bookings/register_layout.h"
#include "ui/bookings/shown_records.h"
#include "ui/bookings/window_opening.h"
#include "ui/platform/help_key.h"
#include "ui/widgets/amount_field.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/grid_cell_delegate.h"
#include "ui/widgets/focus_colour.h"
#include "ui/widgets/key_filters.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/record_grid_model.h"
#include "ui/widgets/string_grid.h"
#include "ui/widgets/typing_limit.h"

namespace solvendix::ui {
namespace {

// Heights handed to GridOverPanel together with gridWidth(), one for browsing and one for entry.
constexpr int kBrowseHeight = 321;
constexpr int kEntryHeight = 245;
// Rows are counted from 1: row 1 is the opening record and row 2 the first movement. ShownRecords
// is given 2 - 1 = 1 as its offset, and Kasse_anz uses 2 as the lowest row to select.
constexpr int kFirstMovementRow = 2;
// Net and gross convert each other as their texts change; this many nested
// conversions end a chain that would not settle.
constexpr int kMaxConversionDepth = 16;
// The most characters limitTyping lets the user type into the description.
constexpr int kDescriptionTypingLimit = 80;

// Each column's position is also its CashColumn value, since cellColumn and the model's cell
// lambda cast between the two. New columns must follow the enum's order.
const std::vector<GridColumn> kGridColumns = {
    {QStringLiteral("lfd.Nr."), 40}, {QStringLiteral("Datum"), 65},
    {QStringLiteral("Art"), 65},     {QStringLiteral("Ausgabe / Einlage / Beschreibung"), 300},
    {QStringLiteral("Einlage"), 50}, {QStringLiteral("Netto €"), 60},
    {QStringLiteral("MwSt %"), 50},  {QStringLiteral("Brutto €"), 60},
    {QStringLiteral("Zahltag"), 60}, {QStringLiteral("Kassenstand €"), 90},
};

// The column widths plus 4. For the columns above this is 840 + 4 = 844.
int gridWidth() {
    int width = 4;
    for (const auto& column : kGridColumns) width += column.width;
    return width;
}

// Turns a CashColumn into the grid's column index, for reading cells back out of the model.
int cellColumn(CashColumn column) { return static_cast<int>(column); }

// The grid formats a cell from its record only when it is shown; the opening
// record stands fixed in the first row.
RecordGridModel* cashModel(QObject* parent) {
    // Each record is TKasseRec::kSize bytes and is decoded again on every cell request. Position 0
    // marks the opening record, which cashCellText formats differently from movements.
    auto* model = new RecordGridModel(
        columnTitles(kGridColumns), TKasseRec::kSize,
        [](ByteView record, std::size_t position, int column) {
            return cashCellText(decodeRecord<TKasseRec>(record), position == 0, static_cast<CashColumn>(column));
        },
        parent);
    model->setFilter(cashRecordShown);
    model->setFixedRows(1);
    model->setMinimumRows(2);  // the opening record and one empty movement row
    return model;
}

// The opening record's row stands fixed under the titles: drawn like them and
// never shown as selected.
class FixedRowDelegate final : public GridCellDelegate {
public:
    using GridCellDelegate::GridCellDelegate;
    // Rows other than 0 are painted as usual. Row 0 gets the button background and a frame in the
    // mid colour, and the selected and focus states are removed, so a selection never shows on it.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (index.row() != 0) return GridCellDelegate::paint(painter, option, index);
        QStyleOptionViewItem fixed = option;
        fixed.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        // Fixed, not disabled: drawn in the normal text colour.
        fixed.state |= QStyle::State_Enabled;
        // Uses the active colour group, so the row is not drawn in inactive colours when the
        // window loses focus.
        fixed.palette.setCurrentColorGroup(QPalette::Active);
        painter->fillRect(option.rect, option.palette.button());
        painter->setPen(option.palette.mid().color());
        // Shrinking the rectangle by one pixel keeps the right and bottom edges of the frame
        // inside the cell.
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        // Drops the background brush so the base delegate does not paint over the fill drawn
        // above.
        fixed.backgroundBrush = Qt::NoBrush;
        GridCellDelegate::paint(painter, fixed, index);
    }
};

}  // namespace

TForm_Kasse::TForm_Kasse(const AppContext& context, QWidget* parent) : QDialog(parent), context_(context) {
    buildWindow();
    // Created once and reused by every "Anfangsbestand" click; it is parented to this window.
    openingWindow_ = new TForm_Kasse_A_Bestand(context_, this);
    installHelpKey(this, context_.platform, QStringLiteral("Kasse"));
}

void TForm_Kasse::buildWindow() {
    setObjectName(QStringLiteral("TForm_Kasse"));
    setWindowTitle(QStringLiteral("Solvendix - Kasse / Barbestand"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(headingRow(this, QStringLiteral("Kasse / Bargeld"), {}, context_.platform, {}));

    // The entry panel is built before the grid because place() needs documentDate_, which
    // buildEntryPanel creates.
    auto* gridArea = new GridOverPanel(gridWidth(), kBrowseHeight, kEntryHeight, this);
    QWidget* entryPanel = buildEntryPanel(gridArea);
    grid_ = new StringGrid(kGridColumns, gridArea);
    model_ = cashModel(this);
    grid_->setGridModel(model_);
    grid_->setObjectName(QStringLiteral("StringGrid_Kasse"));
    grid_->setItemDelegate(new FixedRowDelegate(grid_));
    useCompactFont(grid_);
    QFont bold = grid_->horizontalHeader()->font();
    bold.setBold(true);
    grid_->horizontalHeader()->setFont(bold);
    gridArea->place(grid_, entryPanel, documentDate_);
    // The opening record stands fixed in the first row; movements start at kFirstMovementRow.
    shown_ = new ShownRecords(*grid_, *model_, kFirstMovementRow - 1, context_.platform, this,
                              {.following = [this] { return buttons_->browsing(); },
                               .enableButtons = [this](bool hasMovements) { enableMovementButtons(hasMovements); },
                               .reread = [this](int row) { Kasse_anz(row); }});
    layout->addWidget(gridArea);
    // Built after the grid area because the button row switches that area between browsing and
    // entry.
    layout->addWidget(buildButtons(*gridArea));
}

// Lays out eight label and widget pairs as columns, with the labels in row 0 and the widgets under
// them in row 1.
QWidget* TForm_Kasse::buildEntryPanel(QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("Panel_Eingabe"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);

    documentDate_ = new DateField("TForm_Kasse", "DTP_Date", panel);
    documentDate_->setObjectName(QStringLiteral("DTP_Date"));
    kind_ = new QComboBox(panel);
    kind_->setObjectName(QStringLiteral("ComboBox_Art"));
    // The order of cashKinds() matters: "neu" starts each entry with the kind at index 0.
    for (const auto kind : cashKinds()) kind_->addItem(qt(kind));
    description_ = new QLineEdit(panel);
    description_->setObjectName(QStringLiteral("Edit_Kommentar"));
    limitTyping(description_, kDescriptionTypingLimit);
    vat_ = new QComboBox(panel);
    vat_->setObjectName(QStringLiteral("ComboBox_MwSt"));
    vat_->setEditable(true);
    // The user may type a rate that is not in the list; NoInsert keeps it from being added as an
    // item, so the list holds only the two rates from the settings.
    vat_->setInsertPolicy(QComboBox::NoInsert);
    vat_->lineEdit()->setMaxLength(5);
    filterAmountKeys(vat_);
    net_ = new QLineEdit(panel);
    net_->setObjectName(QStringLiteral("Edit_Netto"));
    filterAmountKeys(net_);
    gross_ = new QLineEdit(panel);
    gross_->setObjectName(QStringLiteral("Edit_Brutto"));
    filterAmountKeys(gross_);
    payDay_ = new DateField("TForm_Kasse", "DTP_Datum", panel);
    payDay_->setObjectName(QStringLiteral("DTP_Datum"));

    vatLabel_ = new QLabel(QStringLiteral("MwSt %"), panel);
    grossLabel_ = new QLabel(QStringLiteral("Brutto €"), panel);
    // The "< >" cell has no label. It gets no buddy and no focus colour, and since a QLabel takes
    // no focus, Tab skips it.
    const std::vector<std::pair<QLabel*, QWidget*>> cells = {
        {new QLabel(QStringLiteral("Datum"), panel), documentDate_},
        {new QLabel(QStringLiteral("Art"), panel), kind_},
        {new QLabel(QStringLiteral("Beschreibung / Ausgabe"), panel), description_},
        {vatLabel_, vat_},
        {new QLabel(QStringLiteral("Betrag / Netto €"), panel), net_},
        {nullptr, new QLabel(QStringLiteral("< >"), panel)},
        {grossLabel_, gross_},
        {new QLabel(QStringLiteral("Tag der Zahlung"), panel), payDay_},
    };
    for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
        const auto& [label, widget] = cells[static_cast<std::size_t>(column)];
        if (label) {
            label->setBuddy(widget);
            grid->addWidget(label, 0, column);
            colourOnFocus(widget);
        }
        grid->addWidget(widget, 1, column);
        // The description column takes four shares of the extra width and every other column takes
        // one.
        grid->setColumnStretch(column, widget == description_ ? 4 : 1);
    }
    // The Tab order follows the columns from left to right.
    setTabOrder(documentDate_, kind_);
    setTabOrder(kind_, description_);
    setTabOrder(description_, vat_);
    setTabOrder(vat_, net_);
    setTabOrder(net_, gross_);
    setTabOrder(gross_, payDay_);

    // The amounts convert whenever their text changes, also when the window sets
    // it; the VAT and kind lists react to the user only (typing or choosing).
    connect(net_, &QLineEdit::textChanged, this, &TForm_Kasse::NettoInBrutto);
    connect(gross_, &QLineEdit::textChanged, this, &TForm_Kasse::BruttoInNetto);
    // textEdited, unlike textChanged, is not emitted by setEditText. So the VAT text that convert
    // writes back does not start another conversion.
    connect(vat_->lineEdit(), &QLineEdit::textEdited, this, &TForm_Kasse::NettoInBrutto);
    // activated is emitted only on a user choice, not on setCurrentIndex, so filling the panel in
    // "ändern" does not convert through this signal.
    connect(vat_, &QComboBox::activated, this, &TForm_Kasse::NettoInBrutto);
    connect(kind_, &QComboBox::activated, this, &TForm_Kasse::ComboBox_ArtChange);
    return panel;
}

QWidget* TForm_Kasse::buildButtons(GridOverPanel& area) {
    buttons_ = new RegisterButtonRow(area, this,
                                     {{QStringLiteral("BitBtn_Print"), QStringLiteral("Drucken")},
                                      {QStringLiteral("BitBtn_Anfang"), QStringLiteral("Anfangsbestand")}});
    // Side buttons come back in the order they were given: index 0 is "Drucken", index 1 is
    // "Anfangsbestand".
    printButton_ = buttons_->sideButtons()[0];
    openingButton_ = buttons_->sideButtons()[1];
    connect(buttons_->newButton(), &QPushButton::clicked, this, &TForm_Kasse::BitBtn_newClick);
    connect(buttons_->changeButton(), &QPushButton::clicked, this, &TForm_Kasse::BitBtn_changeClick);
    connect(buttons_->eraseButton(), &QPushButton::clicked, this, &TForm_Kasse::BitBtn_eraseClick);
    connect(printButton_, &QPushButton::clicked, this, &TForm_Kasse::BitBtn_PrintClick);
    connect(openingButton_, &QPushButton::clicked, this, &TForm_Kasse::BitBtn_AnfangClick);
    connect(buttons_->saveButton(), &QPushButton::clicked, this, &TForm_Kasse::BitBtn_saveClick);
    return buttons_;
}

// Spontaneous show events come from the window system, for example when the window is restored.
// Only shows started by the program reload the data through FormActivate.
void TForm_Kasse::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormActivate();
}

// --- modes ---------------------------------------------------------------------------

void TForm_Kasse::setVatAndGrossEnabled(bool enabled) {
    // Each label is switched together with its field, so a disabled field also looks disabled by
    // its title.
    for (QWidget* w : std::initializer_list<QWidget*>{vat_, vatLabel_, gross_, grossLabel_}) w->setEnabled(enabled);
}

// Clears both the list choice and the typed text, so currentText() is empty afterwards.
void TForm_Kasse::clearVat() {
    vat_->setCurrentIndex(-1);
    vat_->setEditText(QString());
}

// The kind "from bank" is a deposit: it has no VAT and no gross amount, and it is never converted.
bool TForm_Kasse::isFromBank() const { return kind_->currentText() == qt(kCashFromBank); }

// --- grid ----------------------------------------------------------------------------

void TForm_Kasse::enableMovementButtons(bool movements) {
    // With only the opening record there is nothing to change, delete or print.
    if (!buttons_->browsing()) return;
    // In entry mode these buttons were already switched off by enterEntry and must stay off until
    // enterBrowse.
    buttons_->changeButton()->setEnabled(movements);
    buttons_->eraseButton()->setEnabled(movements);
    printButton_->setEnabled(movements);
}

// A failed folder or file read is reported, and the grid is then refilled with no records at all.
// It is not left as it was.
void TForm_Kasse::Kasse_anz(int row) {
    Bytes content;
    if (auto book = cashBook()) {
        auto read = book->readContent(context_.platform.fileWait());
        if (read)
            content = std::move(*read);
        else
            showError(read.error().message);
    }
    // Rows above the movements choose the first movement.
    shown_->showContent(std::move(content), std::max(row, kFirstMovementRow));
}

// A failed update is passed straight to ShownRecords. Otherwise the new content, the row to select
// and whether another workstation got there first are passed on together.
void TForm_Kasse::showUpdate(Expected<CashUpdate> update, const std::string& path) {
    if (!update) return shown_->showUpdate(update.error(), path);
    // The update counts records (1 = the opening record); the grid leaves out
    // records of unknown kinds.
    const bool changedElsewhere = update->outcome == CashUpdate::Outcome::ChangedElsewhere;
    shown_->showUpdate(LineUpdate{std::move(update->content), update->rowToSelect, changedElsewhere}, path);
}

// Gives nothing both when the data folder cannot be read (reported in cashBook) and when sorting
// fails (reported here).
std::optional<Bytes> TForm_Kasse::Kasse_sortieren_und_berechnen() {
    auto book = cashBook();
    if (!book) return std::nullopt;
    auto done = book->sortAndCompute(context_.platform.fileWait());
    if (!done) {
        showError(done.error().message);
        return std::nullopt;
    }
    return std::move(*done);
}

// --- live conversions ----------------------------------------------------------------

void TForm_Kasse::NettoInBrutto() { convert(net_, gross_, solvendix::NettoInBrutto); }

// Mirrors NettoInBrutto: the net amount follows the gross amount at the current VAT rate.
void TForm_Kasse::BruttoInNetto() { convert(gross_, net_, solvendix::BruttoInNetto); }

void TForm_Kasse::convert(QLineEdit* source, QLineEdit* target, Conversion conversion) {
    // No conversion runs for "from bank", where gross is off. None runs while the user is typing
    // in the target, whose text would otherwise be overwritten. None runs past the depth limit.
    if (isFromBank() || target->hasFocus() || conversionDepth_ >= kMaxConversionDepth) return;
    const auto converted = conversion(source->text().toStdString(), vat_->currentText().toStdString());
    // On a failed conversion the target keeps its old text.
    if (!converted) return showError(converted.error().message);
    // The conversion may give back a different VAT text than the one read. It is written back only
    // when it differs, and through setEditText, which does not emit textEdited.
    if (vat_->currentText() != QString::fromStdString(converted->vat))
        vat_->setEditText(QString::fromStdString(converted->vat));
    // Setting the target's text emits its textChanged, which runs the conversion the other way
    // from inside this call. The raised depth is seen by those nested calls and is back at 0 when
    // the outermost call returns.
    ++conversionDepth_;
    target->setText(QString::fromStdString(converted->result));  // converts back when it changes
    --conversionDepth_;
}

// Switching to "from bank" empties and disables VAT and gross. Any other kind enables them and
// recomputes gross from the current net amount and rate.
void TForm_Kasse::ComboBox_ArtChange() {
    if (isFromBank()) {
        clearVat();
        gross_->clear();
        setVatAndGrossEnabled(false);
        return;
    }
    setVatAndGrossEnabled(true);
    NettoInBrutto();
}

// --- actions -------------------------------------------------------------------------

Expected<TIniRec> TForm_Kasse::openingSettings() const {
    // Before the window opens, the settings and data folder must be readable and the cash book
    // file must exist. ensureFile is given today's date.
    auto read = readSettingsAndFolder(context_.programFolder);
    if (!read) return read.error();
    const CashBook book(read->dataFolder);
    if (auto created = book.ensureFile(context_.clock.today(), context_.platform.fileWait()); !created)
        return created.error();
    return std::move(read->settings);
}

int TForm_Kasse::exec() {
    // The settings are checked before QDialog::exec runs. FormActivate hands the same
    // openingSettings computation to opening_.take.
    return opening_.exec(*this, context_.platform, openingSettings(), [this] { return QDialog::exec(); });
}

void TForm_Kasse::FormActivate() {
    // Each programmatic show starts in browse mode, so an entry left unfinished when the window
    // was closed is dropped.
    buttons_->enterBrowse();
    auto settings = opening_.take([this] { return openingSettings(); });
    if (!settings) return showUnavailable(settings.error().message);
    // The VAT list is rebuilt on each show with exactly two rates, regular then reduced, taken
    // from the current settings.
    vat_->clear();
    vat_->addItem(QString::fromStdString(settings->MwStRegulaer));
    vat_->addItem(QString::fromStdString(settings->MwStErmaessigt));
    Kasse_anz(kFirstMovementRow);
}

// "&Schließen" is not among the actions, so it is the only button left working.
void TForm_Kasse::showUnavailable(const std::string& message) {
    showError(message);
    model_->setContent({});
    buttons_->setActionsEnabled(false);
}

// Ignored during entry. The panel is reset: first kind, empty texts, VAT and gross enabled, and
// today as both document date and payment day.
void TForm_Kasse::BitBtn_newClick() {
    if (!buttons_->browsing()) return;
    kind_->setCurrentIndex(0);
    clearTypedText(description_);
    net_->clear();  // a net text that goes converts the gross amount to 0,00
    setVatAndGrossEnabled(true);
    clearVat();
    documentDate_->setDayNumber(context_.clock.today());
    payDay_->setDayNumber(context_.clock.today());
    buttons_->enterEntry(EntryMode::New, buttons_->newButton());
}

// Refills the panel from the selected movement's cells. ShownRecords counts rows from 1 and the
// model from 0, so shown row 2, the first movement, is model row 1.
void TForm_Kasse::BitBtn_changeClick() {
    if (!buttons_->browsing() || !shown_->chooseSelected()) return;
    const auto cell = [this](CashColumn column) { return model_->cell(shown_->row() - 1, cellColumn(column)); };
    // A date cell that does not parse leaves the date field unchanged.
    if (const auto day = parseDate(cell(CashColumn::Date).toStdString())) documentDate_->setDayNumber(*day);
    // A kind not found in the list gives index -1, so no kind is selected.
    kind_->setCurrentIndex(kind_->findText(cell(CashColumn::Kind), Qt::MatchExactly));
    showStoredText(description_, cell(CashColumn::Description));
    clearVat();
    vat_->setCurrentIndex(vat_->findText(cell(CashColumn::Vat), Qt::MatchExactly));
    // Every text set here converts as typing would: the net amount ends as the
    // gross amount converted back.
    gross_->clear();
    if (isFromBank()) {
        // For "from bank" the amount comes from the deposit column rather than the net column.
        net_->setText(cell(CashColumn::Deposit));
        clearVat();
        setVatAndGrossEnabled(false);
    } else {
        net_->setText(cell(CashColumn::Net));
        setVatAndGrossEnabled(true);
        vat_->setEditText(cell(CashColumn::Vat));
    }
    gross_->setText(cell(CashColumn::Gross));
    if (const auto day = parseDate(cell(CashColumn::PayDay).toStdString())) payDay_->setDayNumber(*day);
    buttons_->enterEntry(EntryMode::Change, buttons_->changeButton());
}

// Works only in entry mode. Every refusal below shows its reason and stays in entry mode, with
// focus on the field to correct.
void TForm_Kasse::BitBtn_saveClick() {
    if (buttons_->browsing()) return;
    auto book = cashBook();
    if (!book) return;
    // The payment day is checked first, before the amounts are read.
    const auto opening = book->readOpening(context_.platform.fileWait());
    if (!opening) return showError(opening.error().message);
    // The payment day must not lie before the opening record's date, read from the file just now.
    if (payDayBeforeOpening(payDay_->dayNumber(), *opening)) {
        showError(std::string(kPayDayBeforeOpeningMessage));
        payDay_->setFocus(Qt::OtherFocusReason);
        return;
    }
    fillEmptyAmount(net_);
    if (!isFromBank()) fillEmptyAmount(vat_->lineEdit());
    CashEntry entry;
    entry.documentDate = documentDate_->dayNumber();
    entry.kind = kind_->currentText().toStdString();
    entry.description = description_->text().toStdString();
    entry.amount = net_->text().toStdString();
    entry.vat = isFromBank() ? std::string() : vat_->currentText().toStdString();
    entry.payDay = payDay_->dayNumber();
    const auto movement = cashMovementFromEntry(entry);
    // An error message that mentions "MwSt" puts the focus on the VAT field; any other error puts
    // it on the net amount.
    if (!movement) {
        showError(movement.error().message);
        (movement.error().message.find("MwSt") != std::string::npos ? static_cast<QWidget*>(vat_) : net_)
            ->setFocus(Qt::OtherFocusReason);
        return;
    }
    // For a new entry the number stays empty and the shown bytes stay empty; only a change names
    // the movement and the records the grid showed.
    std::optional<std::int64_t> number;
    Bytes shown;
    if (buttons_->mode() == EntryMode::Change) {
        number = shown_->selectedNumber();
        shown = shown_->shownBytes();
    }
    auto update = book->save(number, shown, *movement, context_.platform.fileWait());
    // save can refuse for the same payment-day reason as the check above.
    if (update && update->outcome == CashUpdate::Outcome::PayDayBeforeOpening) {
        showError(std::string(kPayDayBeforeOpeningMessage));
        payDay_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!update) return showError(update.error().message);
    // Returns to browsing before the grid is refilled.
    buttons_->enterBrowse();
    showUpdate(std::move(update), book->path());
}

void TForm_Kasse::BitBtn_eraseClick() {
    if (!buttons_->browsing() || !shown_->chooseSelected()) return;
    // Nothing is deleted unless the user answers Yes.
    const MessageAnswer answer = context_.platform.showMessage(this, MessageKind::Confirmation, qt(kDeleteQuestion),
                                                               MessageButtons::YesNo, kDeleteLineHelpContext);
    if (answer != MessageAnswer::Yes) return;
    auto book = cashBook();
    if (!book) return;
    const std::int64_t number = shown_->selectedNumber();
    // The shown bytes go along with the number, and a deletion that CashBook refuses because
    // another workstation changed the movement is reported through showUpdate.
    showUpdate(book->erase(number, shown_->shownBytes(), context_.platform.fileWait()), book->path());
}

void TForm_Kasse::BitBtn_AnfangClick() {
    if (!buttons_->browsing()) return;
    // Editing the opening amount can change every balance, so the movements are sorted and
    // recomputed afterwards, keeping the current row.
    openingWindow_->exec();
    // The computation hands back the file as it left it; only a failed one reads again.
    if (auto computed = Kasse_sortieren_und_berechnen())
        shown_->showContent(std::move(*computed), shown_->row());
    else
        Kasse_anz(shown_->row());
}

void TForm_Kasse::BitBtn_PrintClick() {
    if (!buttons_->browsing()) return;
    // The monthly cash report is printed from its own window.
    if (!printWindow_) printWindow_ = new TForm_Kasse_drucken(context_, this);
    printWindow_->exec();
}

// --- files ---------------------------------------------------------------------------

std::optional<CashBook> TForm_Kasse::cashBook() {
    // The data folder is read again on every call; a failure is reported here, and callers simply
    // stop.
    auto folder = VZ_lesen(context_.programFolder);
    if (!folder) {
        showError(folder.error().message);
        return std::nullopt;
    }
    return CashBook(*folder);
}

void TForm_Kasse::showError(const std::string& message) {
    context_.platform.showMessage(this, MessageKind::Error, QString::fromStdString(message));
}

}  // namespace solvendix::ui
