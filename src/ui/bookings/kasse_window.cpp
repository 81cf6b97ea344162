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
#include <climits>

#include "core/date.h"
#include "store/settings.h"
#include "ui/app/window_registry.h"
#include "ui/bookings/grid_number.h"
#include "ui/bookings/grid_over_panel.h"
#include "ui/bookings/grid_texts.h"
#include "ui/bookings/kasse_a_bestand_window.h"
#include "ui/bookings/register_button_row.h"
#include "ui/bookings/register_layout.h"
#include "ui/platform/help_key.h"
#include "ui/widgets/grid_cell_delegate.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/focus_colour.h"
#include "ui/widgets/key_filters.h"
#include "ui/widgets/string_grid.h"

namespace solvendix::ui {
namespace {

constexpr int kBrowseHeight = 321;
constexpr int kEntryHeight = 245;
constexpr int kLastRow = INT_MAX;

enum Column { kNumber, kDate, kKind, kDescription, kDeposit, kNet, kVat, kGross, kPayDay, kBalance, kColumns };

const std::vector<GridColumn> kGridColumns = {
    {QStringLiteral("lfd.Nr."), 40}, {QStringLiteral("Datum"), 65},
    {QStringLiteral("Art"), 65},     {QStringLiteral("Ausgabe / Einlage / Beschreibung"), 300},
    {QStringLiteral("Einlage"), 50}, {QStringLiteral("Netto €"), 60},
    {QStringLiteral("MwSt %"), 50},  {QStringLiteral("Brutto €"), 60},
    {QStringLiteral("Zahltag"), 60}, {QStringLiteral("Kassenstand €"), 90},
};

int gridWidth() {
    int width = 4;
    for (const auto& column : kGridColumns) width += column.width;
    return width;
}

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QStringList rowOf(const std::vector<std::string>& texts, GridTexts& shared) {
    QStringList row;
    row.reserve(static_cast<qsizetype>(texts.size()));
    for (std::size_t c = 0; c < texts.size(); ++c)
        row << (c == kNumber || c == kDescription || c == kBalance ? QString::fromStdString(texts[c])
                                                                   : shared(texts[c]));
    return row;
}

// The opening record's row stands fixed under the titles: drawn like them and
// never shown as selected.
class FixedRowDelegate final : public GridCellDelegate {
public:
    using GridCellDelegate::GridCellDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (index.row() != 0) return GridCellDelegate::paint(painter, option, index);
        QStyleOptionViewItem fixed = option;
        fixed.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        painter->fillRect(option.rect, option.palette.button());
        painter->setPen(option.palette.mid().color());
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        fixed.backgroundBrush = Qt::NoBrush;
        GridCellDelegate::paint(painter, fixed, index);
    }
};

}  // namespace

TForm_Kasse::TForm_Kasse(const AppContext& context, QWidget* parent) : QDialog(parent), context_(context) {
    buildWindow();
    openingWindow_ = new TForm_Kasse_A_Bestand(context_, this);
    installHelpKey(this, context_.platform, QStringLiteral("Kasse"));
}

void TForm_Kasse::buildWindow() {
    setObjectName(QStringLiteral("TForm_Kasse"));
    setWindowTitle(QStringLiteral("Solvendix - Kasse / Barbestand"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(headingRow(this, QStringLiteral("Kasse / Bargeld"), {}, context_.platform, {}));

    auto* gridArea = new GridOverPanel(gridWidth(), kBrowseHeight, kEntryHeight, this);
    QWidget* entryPanel = buildEntryPanel(gridArea);
    grid_ = new StringGrid(kGridColumns, gridArea);
    grid_->setObjectName(QStringLiteral("StringGrid_Kasse"));
    grid_->setItemDelegate(new FixedRowDelegate(grid_));
    useCompactFont(grid_);
    QFont bold = grid_->horizontalHeader()->font();
    bold.setBold(true);
    grid_->horizontalHeader()->setFont(bold);
    gridArea->place(grid_, entryPanel, documentDate_);
    connect(grid_, &StringGrid::selectedRowChanged, this, [this](int row) {
        if (row == 0 && grid_->rowCount() > 1) {
            grid_->setCurrentRow(1);  // the opening record cannot be selected
        } else if (row > 0 && buttons_->browsing()) {
            row_ = row + 1;
        }
    });
    layout->addWidget(gridArea);
    layout->addWidget(buildButtons(*gridArea));
}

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
    for (const auto kind : cashKinds()) kind_->addItem(qt(kind));
    description_ = new QLineEdit(panel);
    description_->setObjectName(QStringLiteral("Edit_Kommentar"));
    description_->setMaxLength(80);
    vat_ = new QComboBox(panel);
    vat_->setObjectName(QStringLiteral("ComboBox_MwSt"));
    vat_->setEditable(true);
    vat_->setInsertPolicy(QComboBox::NoInsert);
    vat_->lineEdit()->setMaxLength(5);
    filterAmountKeys(vat_->lineEdit());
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
        grid->setColumnStretch(column, widget == description_ ? 4 : 1);
    }
    setTabOrder(documentDate_, kind_);
    setTabOrder(kind_, description_);
    setTabOrder(description_, vat_);
    setTabOrder(vat_, net_);
    setTabOrder(net_, gross_);
    setTabOrder(gross_, payDay_);

    connect(net_, &QLineEdit::textChanged, this, &TForm_Kasse::NettoInBrutto);
    connect(vat_, &QComboBox::editTextChanged, this, &TForm_Kasse::NettoInBrutto);
    connect(gross_, &QLineEdit::textChanged, this, &TForm_Kasse::BruttoInNetto);
    connect(kind_, &QComboBox::currentIndexChanged, this, [this] {
        if (!quiet_) ComboBox_ArtChange();
    });
    return panel;
}

QWidget* TForm_Kasse::buildButtons(GridOverPanel& area) {
    buttons_ = new RegisterButtonRow(area, this,
                                     {{QStringLiteral("BitBtn_Print"), QStringLiteral("Drucken")},
                                      {QStringLiteral("BitBtn_Anfang"), QStringLiteral("Anfangsbestand")}});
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

void TForm_Kasse::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormActivate();
}

// --- modes ---------------------------------------------------------------------------

void TForm_Kasse::enterBrowseMode() {
    buttons_->enterBrowse();
    // The print window comes with the cash report; until it exists the button stays off.
    printButton_->setEnabled(windowFactory(QStringLiteral("TForm_Kasse_drucken")) != nullptr);
}

void TForm_Kasse::setVatAndGrossEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{vat_, vatLabel_, gross_, grossLabel_}) w->setEnabled(enabled);
}

void TForm_Kasse::clearVat() {
    vat_->setCurrentIndex(-1);
    vat_->setEditText(QString());
}

bool TForm_Kasse::isFromBank() const { return kind_->currentText() == qt(kCashFromBank); }

void TForm_Kasse::setTextQuietly(QLineEdit* field, const QString& text) {
    if (field->text() != text) field->setText(text);
}

// --- grid ----------------------------------------------------------------------------

void TForm_Kasse::selectRow(int row) {
    row_ = std::clamp(row, 2, std::max(2, grid_->rowCount()));
    grid_->setCurrentRow(row_ - 1);
}

bool TForm_Kasse::movementSelected() const {
    return row_ >= 2 && row_ <= grid_->rowCount() && !grid_->cell(row_ - 1, kNumber).isEmpty();
}

std::int64_t TForm_Kasse::selectedNumber() { return runningNumber(*grid_, row_ - 1, context_.platform, this); }

void TForm_Kasse::Kasse_anz(int row) {
    grid_->setRows({});  // the old rows go before the new ones are made
    std::vector<TKasseRec> records;
    if (auto book = cashBook()) {
        auto read = book->read(context_.platform.fileWait());
        if (read)
            records = std::move(*read);
        else
            showError(read.error().message);
    }
    std::vector<QStringList> rows;
    rows.reserve(records.size() + 1);
    GridTexts shared;
    rows.push_back(records.empty() ? QStringList(kColumns, QString()) : rowOf(cashRowTexts(records[0], true), shared));
    for (std::size_t k = 1; k < records.size(); ++k)
        if (isCashKind(records[k].Art)) rows.push_back(rowOf(cashRowTexts(records[k], false), shared));
    records.clear();
    records.shrink_to_fit();
    const bool movements = rows.size() > 1;
    if (!movements) rows.push_back(QStringList(kColumns, QString()));
    grid_->setRows(std::move(rows));
    if (!movements) {
        buttons_->changeButton()->setEnabled(false);
        buttons_->eraseButton()->setEnabled(false);
        printButton_->setEnabled(false);
    }
    selectRow(row);
}

void TForm_Kasse::Kasse_sortieren_und_berechnen() {
    auto book = cashBook();
    if (!book) return;
    const auto done = book->sortAndCompute(context_.platform.fileWait());
    if (!done) showError(done.error().message);
}

// --- live conversions ----------------------------------------------------------------

void TForm_Kasse::NettoInBrutto() { convert(net_, gross_, solvendix::NettoInBrutto); }

void TForm_Kasse::BruttoInNetto() { convert(gross_, net_, solvendix::BruttoInNetto); }

void TForm_Kasse::convert(QLineEdit* source, QLineEdit* target, Conversion conversion) {
    if (quiet_ || isFromBank() || target->hasFocus()) return;
    const auto converted = conversion(source->text().toStdString(), vat_->currentText().toStdString());
    if (!converted) return showError(converted.error().message);
    quiet_ = true;
    if (vat_->currentText() != QString::fromStdString(converted->vat))
        vat_->setEditText(QString::fromStdString(converted->vat));
    setTextQuietly(target, QString::fromStdString(converted->result));
    quiet_ = false;
}

void TForm_Kasse::ComboBox_ArtChange() {
    if (isFromBank()) {
        quiet_ = true;
        clearVat();
        gross_->clear();
        quiet_ = false;
        setVatAndGrossEnabled(false);
        return;
    }
    setVatAndGrossEnabled(true);
    NettoInBrutto();
}

// --- actions -------------------------------------------------------------------------

void TForm_Kasse::FormActivate() {
    enterBrowseMode();
    auto settings = readSettings(context_.programFolder);
    if (!settings) return showUnavailable(settings.error().message);
    quiet_ = true;
    vat_->clear();
    vat_->addItem(QString::fromStdString(settings->MwStRegulaer));
    vat_->addItem(QString::fromStdString(settings->MwStErmaessigt));
    quiet_ = false;
    if (auto created = CashBook(dataFolderOf(*settings)).ensureFile(context_.clock.today(), context_.platform.fileWait()); !created)
        return showUnavailable(created.error().message);
    Kasse_anz(2);
}

void TForm_Kasse::showUnavailable(const std::string& message) {
    showError(message);
    std::vector<QStringList> rows(2, QStringList(kColumns, QString()));
    grid_->setRows(std::move(rows));
    buttons_->setActionsEnabled(false);
}

void TForm_Kasse::BitBtn_newClick() {
    if (!buttons_->browsing()) return;
    quiet_ = true;
    kind_->setCurrentIndex(0);
    description_->clear();
    if (!net_->text().isEmpty()) {
        net_->clear();
        gross_->setText(QStringLiteral("0,00"));
    }
    setVatAndGrossEnabled(true);
    clearVat();
    documentDate_->setDayNumber(context_.clock.today());
    payDay_->setDayNumber(context_.clock.today());
    quiet_ = false;
    buttons_->enterEntry(EntryMode::New, buttons_->newButton());
}

void TForm_Kasse::BitBtn_changeClick() {
    if (!buttons_->browsing() || !movementSelected()) return;
    const auto cell = [this](int column) { return grid_->cell(row_ - 1, column); };
    quiet_ = true;
    if (const auto day = parseDate(cell(kDate).toStdString())) documentDate_->setDayNumber(*day);
    kind_->setCurrentIndex(kind_->findText(cell(kKind), Qt::MatchExactly));
    description_->setText(cell(kDescription));
    clearVat();
    vat_->setCurrentIndex(vat_->findText(cell(kVat), Qt::MatchExactly));
    gross_->clear();
    if (isFromBank()) {
        net_->setText(cell(kDeposit));
        clearVat();
        setVatAndGrossEnabled(false);
        gross_->setText(cell(kGross));
    } else {
        net_->setText(cell(kNet));
        setVatAndGrossEnabled(true);
        vat_->setEditText(cell(kVat));
        gross_->setText(cell(kGross));
        // As typed into the gross field: the net amount follows from the gross one.
        if (const auto back = solvendix::BruttoInNetto(cell(kGross).toStdString(), cell(kVat).toStdString()))
            net_->setText(QString::fromStdString(back->result));
    }
    if (const auto day = parseDate(cell(kPayDay).toStdString())) payDay_->setDayNumber(*day);
    quiet_ = false;
    buttons_->enterEntry(EntryMode::Change, buttons_->changeButton());
}

void TForm_Kasse::BitBtn_saveClick() {
    if (buttons_->browsing()) return;
    quiet_ = true;
    if (net_->text().isEmpty()) net_->setText(QStringLiteral("0,00"));
    if (!isFromBank() && vat_->currentText().isEmpty()) vat_->setEditText(QStringLiteral("0,00"));
    quiet_ = false;
    CashEntry entry;
    entry.documentDate = documentDate_->dayNumber();
    entry.kind = kind_->currentText().toStdString();
    entry.description = description_->text().toStdString();
    entry.amount = net_->text().toStdString();
    entry.vat = isFromBank() ? std::string() : vat_->currentText().toStdString();
    entry.payDay = payDay_->dayNumber();
    const auto movement = cashMovementFromEntry(entry);
    if (!movement) {
        showError(movement.error().message);
        (movement.error().message.find("MwSt") != std::string::npos ? static_cast<QWidget*>(vat_) : net_)
            ->setFocus(Qt::OtherFocusReason);
        return;
    }
    auto book = cashBook();
    if (!book) return;
    std::optional<std::int64_t> number;
    if (buttons_->mode() == EntryMode::Change) number = selectedNumber();
    const auto outcome = book->save(number, *movement, context_.platform.fileWait());
    if (!outcome) return showError(outcome.error().message);
    if (*outcome == CashBook::SaveOutcome::PayDayBeforeOpening) {
        showError(std::string(kPayDayBeforeOpeningMessage));
        payDay_->setFocus(Qt::OtherFocusReason);
        return;
    }
    const bool wasNew = buttons_->mode() == EntryMode::New;
    enterBrowseMode();
    Kasse_anz(wasNew ? kLastRow : row_);
}

void TForm_Kasse::BitBtn_eraseClick() {
    if (!buttons_->browsing() || !movementSelected()) return;
    const MessageAnswer answer = context_.platform.showMessage(
        this, MessageKind::Confirmation, QStringLiteral("ausgewählte Kostenstelle löschen ?"), MessageButtons::YesNo);
    if (answer != MessageAnswer::Yes) return;
    auto book = cashBook();
    if (!book) return;
    const std::int64_t number = selectedNumber();
    const auto row = book->erase(number, context_.platform.fileWait());
    if (!row) showError(row.error().message);
    Kasse_anz(row ? static_cast<int>(*row) : row_);
}

void TForm_Kasse::BitBtn_AnfangClick() {
    if (!buttons_->browsing()) return;
    openingWindow_->exec();
    Kasse_sortieren_und_berechnen();
    Kasse_anz(row_);
}

void TForm_Kasse::BitBtn_PrintClick() {
    if (!buttons_->browsing()) return;
    if (!printWindow_) {
        const WindowFactory factory = windowFactory(QStringLiteral("TForm_Kasse_drucken"));
        if (!factory) return;
        printWindow_ = factory(context_, this);
    }
    printWindow_->exec();
}

// --- files ---------------------------------------------------------------------------

std::optional<CashBook> TForm_Kasse::cashBook() {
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
