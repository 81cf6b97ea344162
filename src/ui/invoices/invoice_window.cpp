/*
 * Shared window for the customer and supplier invoice registers, with texts, file names and field
 * names taken from an InvoiceRegister. A grid of raw TRechnungRec records (RecordGridModel) sits
 * over an entry panel in a GridOverPanel. ShownRecords tracks the selected row and re-reads the
 * file, and RegisterButtonRow switches between browse and entry mode. On each program-initiated
 * show, FormActivate checks the data folder and the master file of partners, fills the partner
 * list, makes sure the invoice file exists and loads the grid. New and change fill the panel and
 * enter entry mode; save validates through invoiceFromEntry and writes through an InvoiceBook.
 * Every file action builds that book from freshly read settings.
 */
#include "ui/invoices/invoice_window.h"

#include <QCalendarWidget>
#include <QCollator>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "bookings/booking_texts.h"
#include "bookings/invoice_cells.h"
#include "bookings/invoice_partners.h"
#include "bookings/invoice_rules.h"
#include "core/date.h"
#include "printing/invoice_list_pages.h"
#include "store/record_file.h"
#include "store/settings.h"
#include "ui/app/window_registry.h"
#include "ui/bookings/grid_over_panel.h"
#include "ui/bookings/register_button_row.h"
#include "ui/bookings/register_layout.h"
#include "ui/bookings/shown_records.h"
#include "ui/bookings/window_opening.h"
#include "ui/invoices/invoice_rules_window.h"
#include "ui/platform/help_context.h"
#include "ui/platform/help_key.h"
#include "ui/printing/print_actions.h"
#include "ui/widgets/amount_field.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/enter_moves_on.h"
#include "ui/widgets/focus_colour.h"
#include "ui/widgets/key_filters.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/record_grid_model.h"
#include "ui/widgets/string_grid.h"
#include "ui/widgets/typing_limit.h"

namespace solvendix::ui {
namespace {

constexpr int kGridWidth = 810;
constexpr int kBrowseHeight = 473;
// Passed to GridOverPanel with the grid width as its height while browsing and its height during
// entry.
constexpr int kEntryHeight = 393;

std::vector<GridColumn> gridColumns(const InvoiceRegister& invoices) {
    // Column order matters: BitBtn_changeClick reads the date from column 1, the partner from 2,
    // net from 3, VAT from 4, discount from 5, the target date from 7, the status from 8 and the
    // payment date from 9.
    return {{QStringLiteral("lfd. Nr."), 50},     {QStringLiteral("Datum"), 80},
            {qt(invoices.partnerTitle), 170},     {QStringLiteral("Netto-Betr."), 75},
            {QStringLiteral("MwSt.%"), 50},       {QStringLiteral("Skonto %"), 50},
            {QStringLiteral("Brutto-Betr."), 75}, {QStringLiteral("Zahlungsziel"), 80},
            {QStringLiteral("Status"), 75},       {qt(invoices.paymentTitle), 80}};
}

QLabel* fieldLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

InvoiceWindow::InvoiceWindow(const AppContext& context, const InvoiceRegister& invoices, QWidget* parent)
    : QDialog(parent), context_(context), invoices_(invoices) {
    buildWindow();
    installHelpKey(this, context_.platform, qt(invoices_.helpTopic));
}

void InvoiceWindow::buildWindow() {
    setObjectName(qt(invoices_.windowClass));
    setWindowTitle(qt(invoices_.caption));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(headingRow(this, qt(invoices_.heading), {}, context_.platform, qt(invoices_.helpTopic)));

    auto* gridArea = new GridOverPanel(kGridWidth, kBrowseHeight, kEntryHeight, this);
    // The panel is built first because it creates invoiceDate_, which place() needs below.
    QWidget* panel = buildEntryPanel(gridArea);
    grid_ = new StringGrid(gridColumns(invoices_), gridArea);
    grid_->setObjectName(QStringLiteral("StringGrid_Rech"));
    model_ = new RecordGridModel(columnTitles(gridColumns(invoices_)), TRechnungRec::kSize,
                                 [](ByteView record, std::size_t, int column) {
                                     // Each cell is decoded from the record's raw bytes
                                     // (TRechnungRec::kSize of them); the record's index is not
                                     // used.
                                     return invoiceCellText(decodeRecord<TRechnungRec>(record), column);
                                 },
                                 this);
    model_->setRowTexts([](ByteView record, std::size_t) {
        return invoiceRowTexts(decodeRecord<TRechnungRec>(record));
    });
    // The grid shows at least one row even with no records; printing counts only recordRows, so
    // this empty row is never printed.
    model_->setMinimumRows(1);
    grid_->setGridModel(model_);
    useCompactFont(grid_);
    gridArea->place(grid_, panel, invoiceDate_);
    // The lambdas capture this, so buttons_ is read when they are called, not now, even though it
    // is created only below; reread reloads the file through Rech_anz.
    shown_ = new ShownRecords(*grid_, *model_, 0, context_.platform, this,
                              {.following = [this] { return buttons_->browsing(); },
                               .enableButtons = [this](bool hasInvoices) { setBrowseButtons(hasInvoices); },
                               .reread = [this](int row) { Rech_anz(row); }});
    layout->addWidget(gridArea);

    buttons_ = new RegisterButtonRow(*gridArea, this,
                                     {{QStringLiteral("BitBtn_sort"), QStringLiteral("sortieren")},
                                      {QStringLiteral("BitBtn_print"), QStringLiteral("drucken")},
                                      {QStringLiteral("BitBtn_Preview"), QStringLiteral("Vorschau")},
                                      {QStringLiteral("BitBtn_Pdf"), QStringLiteral("als PDF speichern")},
                                      {QStringLiteral("BitBtn_Regeln"), QStringLiteral("Regeln")}});
    // Indices follow the order of the side-button list just above.
    sortButton_ = buttons_->sideButtons()[0];
    printButton_ = buttons_->sideButtons()[1];
    previewButton_ = buttons_->sideButtons()[2];
    pdfButton_ = buttons_->sideButtons()[3];
    rulesButton_ = buttons_->sideButtons()[4];
    connect(buttons_->newButton(), &QPushButton::clicked, this, &InvoiceWindow::BitBtn_newClick);
    connect(buttons_->changeButton(), &QPushButton::clicked, this, &InvoiceWindow::BitBtn_changeClick);
    connect(buttons_->eraseButton(), &QPushButton::clicked, this, &InvoiceWindow::BitBtn_eraseClick);
    connect(buttons_->saveButton(), &QPushButton::clicked, this, &InvoiceWindow::BitBtn_saveClick);
    connect(sortButton_, &QPushButton::clicked, this, &InvoiceWindow::BitBtn_sortClick);
    connect(printButton_, &QPushButton::clicked, this, &InvoiceWindow::BitBtn_printClick);
    connect(previewButton_, &QPushButton::clicked, this, &InvoiceWindow::BitBtn_PreviewClick);
    connect(pdfButton_, &QPushButton::clicked, this, &InvoiceWindow::BitBtn_PdfClick);
    connect(rulesButton_, &QPushButton::clicked, this, &InvoiceWindow::BitBtn_RegelnClick);
    layout->addWidget(buttons_);
    layout->addStretch(1);

    // Enter moves from field to field in this order and ends on the save button.
    enterMovesOn({invoiceDate_, partner_, net_, vat_, discount_, target_, status_}, buttons_->saveButton());
    enterMovesOn({payment_}, buttons_->saveButton());
    if (invoices_.calendarCloseMovesToSave)
        connect(payment_->calendarWidget(), &QCalendarWidget::clicked, this, [this] {
            // After the popup has closed and handed the focus back to the picker.
            QTimer::singleShot(0, this, [this] {
                // Focus moves only while the save button is visible.
                if (buttons_->saveButton()->isVisible()) buttons_->saveButton()->setFocus(Qt::OtherFocusReason);
            });
        });
}

QWidget* InvoiceWindow::buildEntryPanel(QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("Panel_Eingabe"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);

    const std::string window(invoices_.windowClass);
    invoiceDate_ = new DateField(window, "DTP_RD", panel);
    invoiceDate_->setObjectName(QStringLiteral("DTP_RD"));
    partner_ = new QComboBox(panel);
    partner_->setObjectName(QStringLiteral("ComboBox_Firma"));
    partner_->setMaxVisibleItems(10);
    net_ = new QLineEdit(panel);
    net_->setObjectName(QStringLiteral("Edit_Netto"));
    filterAmountKeys(net_);
    vat_ = new QLineEdit(panel);
    vat_->setObjectName(QStringLiteral("Edit_MwSt"));
    filterAmountKeys(vat_);
    discount_ = new QComboBox(panel);
    discount_->setObjectName(QStringLiteral("ComboBox_Skonto"));
    // Item index equals the percentage, for example index 3 is "3", which readEntry relies on when
    // it stores the index as Skonto.
    for (int percent = 0; percent <= 20; ++percent) discount_->addItem(QString::number(percent));
    target_ = new DateField(window, "DTP_ZZ", panel);
    target_->setObjectName(QStringLiteral("DTP_ZZ"));
    status_ = new QComboBox(panel);
    status_->setObjectName(QStringLiteral("ComboBox_Status"));
    // The three statuses always come first; dropForeignNames removes anything after them.
    for (const std::string_view status : {kStatusPaid, kStatusOpen, kStatusExpected}) status_->addItem(qt(status));
    // activated fires only on a user's choice, so the programmatic setCurrentIndex calls in new
    // and change do not trigger the close-up logic.
    connect(status_, &QComboBox::activated, this, [this] { ComboBox_StatusCloseUp(); });
    payment_ = new DateField(window, invoices_.paymentField, panel);
    payment_->setObjectName(qt(invoices_.paymentField));

    struct Column {
        QString label;
        QWidget* field;
        int stretch;
    };
    const std::vector<Column> columns = {
        {QStringLiteral("Datum:"), invoiceDate_, 2},    {qt(invoices_.choiceLabel), partner_, 4},
        {QStringLiteral("Netto-Betrag"), net_, 2},      {QStringLiteral("MwSt %"), vat_, 1},
        {QStringLiteral("Skonto %"), discount_, 1},     {QStringLiteral("Zahlungsziel"), target_, 2},
        {QStringLiteral("Status"), status_, 2},         {qt(invoices_.paymentLabel), payment_, 2},
    };
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int column = static_cast<int>(i);
        QLabel* label = fieldLabel(columns[i].label, columns[i].field, panel);
        // Kept so that showPayment hides and shows the label together with its field.
        if (columns[i].field == payment_) {
            paymentLabel_ = label;
            paymentLabel_->setObjectName(QStringLiteral("Label_Zahlung"));
        }
        grid->addWidget(label, 0, column);
        grid->addWidget(columns[i].field, 1, column);
        grid->setColumnStretch(column, columns[i].stretch);
        colourOnFocus(columns[i].field);
        // Tab order follows the columns from left to right.
        if (i > 0) setTabOrder(columns[i - 1].field, columns[i].field);
    }
    return panel;
}

void InvoiceWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormActivate();
}

// --- grid ----------------------------------------------------------------------------

void InvoiceWindow::setBrowseButtons(bool hasInvoices) {
    // New is blocked only by a missing master file; rules stay reachable even with no invoices.
    buttons_->newButton()->setEnabled(!masterMissing_);
    buttons_->changeButton()->setEnabled(hasInvoices);
    buttons_->eraseButton()->setEnabled(hasInvoices);
    sortButton_->setEnabled(hasInvoices);
    for (QPushButton* button : {printButton_, previewButton_, pdfButton_}) button->setEnabled(hasInvoices);
    rulesButton_->setEnabled(true);
}

// An unavailable book or an unreadable file leaves the content empty, so the grid is cleared
// rather than left stale; `row` goes to showContent unchanged.
void InvoiceWindow::Rech_anz(int row) {
    Bytes content;
    if (auto invoiceBook = book()) {
        auto read = invoiceBook->readContent(context_.platform.fileWait());
        if (read)
            content = std::move(*read);
        else
            showError(read.error().message);
    }
    shown_->showContent(std::move(content), row);
}

// --- activation ----------------------------------------------------------------------

int InvoiceWindow::exec() {
    // The dialog opens only when opening_ accepts the result of VZ_lesen.
    return opening_.exec(*this, context_.platform, VZ_lesen(context_.programFolder),
                         [this] { return QDialog::exec(); });
}

void InvoiceWindow::FormActivate() {
    // Resets the payment date, mode, row and master flag before any check, so an early return
    // leaves a consistent browse state.
    payment_->setDayNumber(context_.clock.today());
    buttons_->enterBrowse();
    shown_->resetRow();
    masterMissing_ = false;
    const auto folder = opening_.take([this] { return VZ_lesen(context_.programFolder); });
    // With no data folder, the grid is emptied and the register actions are disabled.
    if (!folder) {
        showError(folder.error().message);
        model_->setContent({});
        buttons_->setActionsEnabled(false);
        return;
    }
    const InvoiceBook invoiceBook(invoices_, *folder);
    // A missing master file disables New through masterMissing_, and setBrowseButtons(false)
    // leaves only the rules button enabled.
    if (!fileExists(invoiceBook.masterPath())) {
        masterMissing_ = true;
        model_->setContent({});
        context_.platform.showMessage(this, MessageKind::Error, qt(invoices_.masterMissing));
        setBrowseButtons(false);
        return;
    }
    auto names = readPartnerNames(invoiceBook.masterPath(), context_.platform.fileWait());
    if (!names) {
        showError(names.error().message);
        // An unreadable master file is treated like one with no partners.
        names = std::vector<std::string>{};
    }
    fillPartnerList(*names);
    // An empty master list is reported, but loading continues, so existing invoices still appear
    // below.
    if (names->empty()) {
        model_->setContent({});
        context_.platform.showMessage(this, MessageKind::Information, qt(invoices_.masterEmpty));
    }
    if (auto created = invoiceBook.ensureFile(); !created) showError(created.error().message);
    // Rows count from 1 here; BitBtn_changeClick subtracts 1 to address the model.
    Rech_anz(1);
}

void InvoiceWindow::fillPartnerList(const std::vector<std::string>& names) {
    QStringList items;
    items.reserve(static_cast<qsizetype>(names.size()));
    for (const std::string& name : names) items << QString::fromStdString(name);
    // The list keeps itself sorted as a German reader expects: umlauts beside
    // their letters, capitals beside small letters.
    QCollator collator(QLocale(QLocale::German, QLocale::Germany));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // A stable sort keeps names the collator finds equal in their file order.
    std::stable_sort(items.begin(), items.end(),
                     [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    partner_->clear();
    partner_->addItems(items);
    // Records how many names came from the master file, so dropForeignNames can tell them apart
    // from names added later.
    partnerCount_ = static_cast<int>(items.size());
}

// Removes items that selectName and BitBtn_changeClick appended past the master names and past the
// three standard statuses.
void InvoiceWindow::dropForeignNames() {
    while (partner_->count() > partnerCount_) partner_->removeItem(partner_->count() - 1);
    while (status_->count() > 3) status_->removeItem(status_->count() - 1);
}

void InvoiceWindow::selectName(const QString& name) {
    // Matches exactly and case-sensitively; an empty name leaves no partner chosen.
    int index = name.isEmpty() ? -1 : partner_->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0 && !name.isEmpty()) {
        // A name no longer among the master records stays the invoice's name
        // unless the user chooses another one.
        partner_->addItem(name);
        index = partner_->count() - 1;
    }
    partner_->setCurrentIndex(index);
}

// --- actions -------------------------------------------------------------------------

void InvoiceWindow::showPayment(bool shown) {
    payment_->setVisible(shown);
    paymentLabel_->setVisible(shown);
}

// Returns false when the rules cannot be read, and callers then stay in browse mode; `keepTyped`
// decides whether a manual VAT field keeps its current text.
bool InvoiceWindow::applyVatRules(const BookAndSettings& opened, bool keepTyped) {
    auto rules = readInvoiceRules(opened.book.rulesPath(), context_.platform.fileWait());
    if (!rules) {
        showError(rules.error().message);
        return false;
    }
    switch (vatSourceOf(*rules)) {
        case VatSource::Regular:
            // A fixed rate replaces the field's text even when an existing invoice is being
            // changed, and the field is locked.
            showStoredText(vat_, QString::fromStdString(rateFieldText(opened.settings.MwStRegulaer)));
            vat_->setEnabled(false);
            break;
        case VatSource::Reduced:
            showStoredText(vat_, QString::fromStdString(rateFieldText(opened.settings.MwStErmaessigt)));
            vat_->setEnabled(false);
            break;
        case VatSource::Manual:
            if (!keepTyped) clearTypedText(vat_);
            vat_->setEnabled(true);
            break;
    }
    return true;
}

void InvoiceWindow::BitBtn_newClick() {
    // Runs only in browse mode and only when the master file exists.
    if (!buttons_->browsing() || masterMissing_) return;
    const auto opened = bookAndSettings();
    if (!opened) return;
    // The rules file must already exist; this path only informs and stays in browse mode.
    if (!fileExists(opened->book.rulesPath())) {
        context_.platform.showMessage(this, MessageKind::Information, qt(kRulesMissingMessage));
        return;
    }
    // Clears names and statuses added by an earlier change.
    dropForeignNames();
    const double today = context_.clock.today();
    invoiceDate_->setDayNumber(today);
    target_->setDayNumber(today);
    partner_->setCurrentIndex(-1);
    clearTypedText(net_);
    discount_->setCurrentIndex(0);
    // A new invoice starts as expected, with the payment date hidden.
    status_->setCurrentIndex(status_->findText(qt(kStatusExpected)));
    showPayment(false);
    if (!applyVatRules(*opened, false)) return;
    // Entry mode starts only after every step above has succeeded.
    buttons_->enterEntry(EntryMode::New, buttons_->newButton());
}

void InvoiceWindow::BitBtn_changeClick() {
    if (!buttons_->browsing() || !shown_->chooseSelected()) return;
    const auto opened = bookAndSettings();
    if (!opened) return;
    // shown_->row() counts from 1, while the model's cells count from 0.
    const int r = shown_->row() - 1;
    dropForeignNames();
    // A date that fails to parse leaves the field's previous date.
    if (const auto day = parseDate(model_->cell(r, 1).toStdString())) invoiceDate_->setDayNumber(*day);
    selectName(model_->cell(r, 2));
    showStoredText(net_, model_->cell(r, 3));
    showStoredText(vat_, model_->cell(r, 4));
    // A discount text not in the list gives -1, which clamps to index 0, meaning 0 percent.
    discount_->setCurrentIndex(std::max(0, discount_->findText(model_->cell(r, 5))));
    if (const auto day = parseDate(model_->cell(r, 7).toStdString())) target_->setDayNumber(*day);
    const QString status = model_->cell(r, 8);
    int statusIndex = status_->findText(status, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (statusIndex < 0) {
        status_->addItem(status);  // a stored status of another spelling stays as it is
        statusIndex = status_->count() - 1;
    }
    status_->setCurrentIndex(statusIndex);
    // Only a paid invoice loads its payment date; otherwise the field keeps the date it already
    // had.
    const bool paid = status == qt(kStatusPaid);
    if (paid)
        if (const auto day = parseDate(model_->cell(r, 9).toStdString())) payment_->setDayNumber(*day);
    showPayment(paid);
    // true keeps the stored VAT percentage when the rules say manual entry.
    if (!applyVatRules(*opened, true)) return;
    buttons_->enterEntry(EntryMode::Change, buttons_->changeButton());
}

void InvoiceWindow::ComboBox_StatusCloseUp() {
    // Paid shows the payment field; any other status resets it to today, hides it and moves the
    // focus to save.
    if (status_->currentText() == qt(kStatusPaid)) {
        showPayment(true);
        return;
    }
    payment_->setDayNumber(context_.clock.today());
    showPayment(false);
    if (buttons_->saveButton()->isVisible()) buttons_->saveButton()->setFocus(Qt::OtherFocusReason);
}

InvoiceEntry InvoiceWindow::readEntry() {
    // Runs before the texts are read, so the entry gets whatever these calls leave in the fields.
    fillEmptyAmount(net_);
    fillEmptyAmount(vat_);
    InvoiceEntry entry;
    entry.Datum = invoiceDate_->dayNumber();
    // With no partner chosen the name is empty, and invoiceFromEntry decides whether that is
    // accepted.
    entry.Firma = partner_->currentIndex() >= 0 ? partner_->currentText().toStdString() : std::string();
    entry.netText = net_->text().toStdString();
    entry.vatText = vat_->text().toStdString();
    // The index is the percentage, as the list holds 0 to 20 in order.
    entry.Skonto = std::max(0, discount_->currentIndex());
    entry.Zahlungsziel = target_->dayNumber();
    entry.Status = status_->currentText().toStdString();
    entry.Zahlungsdatum = payment_->dayNumber();
    return entry;
}

QWidget* InvoiceWindow::fieldNamedIn(const std::string& message) const {
    // Looks for the field's label in double quotes inside the error message; the VAT label is
    // checked before the net label.
    if (message.find("\"" + std::string(kVatLabel) + "\"") != std::string::npos) return vat_;
    if (message.find("\"" + std::string(kNetLabel) + "\"") != std::string::npos) return net_;
    return nullptr;
}

void InvoiceWindow::BitBtn_saveClick() {
    if (buttons_->browsing()) return;
    // Validation runs before any file access, so an invalid entry never touches the book.
    const auto invoice = invoiceFromEntry(readEntry());
    if (!invoice) {
        showError(invoice.error().message);
        if (QWidget* field = fieldNamedIn(invoice.error().message)) field->setFocus(Qt::OtherFocusReason);
        return;
    }
    auto invoiceBook = book();
    if (!invoiceBook) return;
    FileWait& wait = context_.platform.fileWait();
    // Placeholder only; both branches below assign it.
    Expected<RegisterUpdate> update = Error{};
    if (buttons_->mode() == EntryMode::New) {
        update = invoiceBook->saveNew(*invoice, wait);
    } else {
        // A change is identified by the selected record number, together with the bytes the grid
        // currently shows.
        const std::int64_t number = shown_->selectedNumber();
        update = invoiceBook->saveChanged(number, shown_->shownBytes(), *invoice, wait);
    }
    // On failure the window stays in entry mode with the typed values intact.
    if (!update) return showError(update.error().message);
    buttons_->enterBrowse();
    shown_->showUpdate(std::move(update), invoiceBook->path());
    grid_->setFocus(Qt::OtherFocusReason);
}

void InvoiceWindow::BitBtn_eraseClick() {
    if (!buttons_->browsing() || !shown_->chooseSelected()) return;
    // Nothing is erased unless the answer is Yes.
    const MessageAnswer answer = context_.platform.showMessage(
        this, MessageKind::Confirmation, qt(kDeleteInvoiceQuestion), MessageButtons::YesNo, kDeleteLineHelpContext);
    if (answer != MessageAnswer::Yes) return;
    auto invoiceBook = book();
    if (!invoiceBook) return;
    const std::int64_t number = shown_->selectedNumber();
    // The erase result goes to showUpdate whether it succeeded or not.
    shown_->showUpdate(invoiceBook->erase(number, shown_->shownBytes(), context_.platform.fileWait()),
                       invoiceBook->path());
}

void InvoiceWindow::BitBtn_sortClick() {
    if (!buttons_->browsing()) return;
    auto invoiceBook = book();
    if (!invoiceBook) return;
    // No selection (row 0) sorts from 1; otherwise the selected record's number is used, and max
    // clamps a number below 1 to 1.
    const int row = shown_->selectedRow() == 0 ? 1 : static_cast<int>(shown_->selectedNumber());
    auto update = invoiceBook->sort(static_cast<std::size_t>(std::max(row, 1)), context_.platform.fileWait());
    // A failed sort only reports the error and leaves the grid unchanged.
    if (!update) return showError(update.error().message);  // nothing changed: the grid stays
    shown_->showUpdate(std::move(update), invoiceBook->path());
}

// --- printing ------------------------------------------------------------------------

bool InvoiceWindow::mayPrint() const { return buttons_->browsing() && model_->recordRows() > 0; }

// Prints what the model shows: the header titles and the record rows through rowTexts, never the
// placeholder empty row.
printing::PrintedDocument InvoiceWindow::shownList() const {
    printing::ShownGrid grid;
    for (int column = 0; column < model_->columnCount(); ++column)
        grid.titles.push_back(model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
    grid.rows = model_->recordRows();
    grid.rowTexts = [this](int row) { return model_->rowTexts(row); };
    return printing::invoiceListPages({invoices_.printTitle, invoices_.printHeading, invoices_.printFileName}, grid,
                                      context_.clock.today());
}

void InvoiceWindow::BitBtn_printClick() {
    if (mayPrint()) printDocument(context_, this, shownList());
}

void InvoiceWindow::BitBtn_PreviewClick() {
    if (mayPrint()) previewDocument(context_, this, shownList());
}

void InvoiceWindow::BitBtn_PdfClick() {
    if (mayPrint()) saveDocumentAsPdf(context_, this, shownList());
}

void InvoiceWindow::BitBtn_RegelnClick() {
    if (!buttons_->browsing()) return;
    // Created once, parented to this window and reused; its own exec decides whether it opens.
    if (!rulesWindow_) rulesWindow_ = new InvoiceRulesWindow(context_, invoices_, this);
    rulesWindow_->exec();
}

// --- files ---------------------------------------------------------------------------

std::optional<InvoiceBook> InvoiceWindow::book() {
    // Drops the settings when only the book is needed.
    if (auto opened = bookAndSettings()) return std::move(opened->book);
    return std::nullopt;
}

std::optional<InvoiceWindow::BookAndSettings> InvoiceWindow::bookAndSettings() {
    auto read = readSettingsAndFolder(context_.programFolder);
    if (!read) {
        showError(read.error().message);
        return std::nullopt;
    }
    // A new book is built on each call from freshly read settings, so a changed data folder is
    // picked up.
    return BookAndSettings{InvoiceBook(invoices_, read->dataFolder), std::move(read->settings)};
}

void InvoiceWindow::showError(const std::string& message) {
    context_.platform.showMessage(this, MessageKind::Error, QString::fromStdString(message));
}

}  // namespace solvendix::ui
