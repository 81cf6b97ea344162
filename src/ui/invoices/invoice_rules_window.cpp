/*
 * Builds the display-rules dialog of an invoice register: nine radio buttons, three for the VAT
 * source and six for the sort key, held in flags_ in the record's field order. Because flagFields
 * uses the same order, index i names the same TRegelnRec flag both when the stored rules are shown
 * and when the chosen ones are written. exec runs the dialog through opening_ with settings whose
 * data folder has been checked. FormActivate then takes those settings, shows the two rates, makes
 * sure the rules file exists and checks the stored flags. OK reads the settings again, writes the
 * flags and closes only on success.
 */
#include "ui/invoices/invoice_rules_window.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "bookings/invoice_rules.h"
#include "store/settings.h"
#include "ui/bookings/window_opening.h"
#include "ui/platform/help_key.h"
#include "ui/widgets/ok_cancel_buttons.h"
#include "ui/widgets/qt_text.h"

namespace solvendix::ui {
namespace {

QRadioButton* radio(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// The record's flags in field order, as pointers into a record.
std::array<bool TRegelnRec::*, 9> flagFields() {
    // Order must match the flags_ indices set in the constructor: 0 to 5 are the sort keys, 6 to 8
    // the VAT sources.
    return {&TRegelnRec::SortDatum, &TRegelnRec::SortName,   &TRegelnRec::SortNetto,
            &TRegelnRec::SortZiel,  &TRegelnRec::SortZahlung, &TRegelnRec::SortStatus,
            &TRegelnRec::MwSt1,     &TRegelnRec::MwSt2,       &TRegelnRec::MwStManuell};
}

}  // namespace

InvoiceRulesWindow::InvoiceRulesWindow(const AppContext& context, const InvoiceRegister& invoices, QWidget* parent)
    : QDialog(parent), context_(context), invoices_(invoices) {
    setObjectName(qt(invoices_.rulesWindowClass));
    setWindowTitle(qt(invoices_.rulesCaption));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(qt(invoices_.rulesHeading), this);
    heading->setObjectName(QStringLiteral("Label_Ueberschrift"));
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    layout->addWidget(heading);

    auto* vat = new QGroupBox(QStringLiteral(" MwSt-Satz "), this);
    vat->setObjectName(QStringLiteral("GroupBox_MwSt"));
    auto* vatLayout = new QGridLayout(vat);
    // Each group box is the buttons' parent, so the radio buttons are exclusive only within their
    // group: one VAT source and one sort key.
    flags_[6] = radio(vat, "RadioButton_MwSt1", QStringLiteral("MwSt-Satz 1"));
    flags_[7] = radio(vat, "RadioButton_MwSt2", QStringLiteral("MwSt-Satz 2"));
    flags_[8] = radio(vat, "RadioButton_MwStManuell", QStringLiteral("manuelle Eingabe"));
    regularRate_ = new QLabel(vat);
    regularRate_->setObjectName(QStringLiteral("Label_MwSt1"));
    reducedRate_ = new QLabel(vat);
    reducedRate_->setObjectName(QStringLiteral("Label_MwSt2"));
    vatLayout->addWidget(flags_[6], 0, 0);
    vatLayout->addWidget(regularRate_, 0, 1);
    vatLayout->addWidget(flags_[7], 1, 0);
    vatLayout->addWidget(reducedRate_, 1, 1);
    vatLayout->addWidget(flags_[8], 2, 0);
    layout->addWidget(vat);

    auto* sort = new QGroupBox(QStringLiteral(" sortieren nach "), this);
    sort->setObjectName(QStringLiteral("GroupBox_Sort"));
    auto* sortLayout = new QVBoxLayout(sort);
    flags_[0] = radio(sort, "RadioButton_Datum", QStringLiteral("Einbuchungs-Datum"));
    flags_[1] = radio(sort, "RadioButton_Name", qt(invoices_.nameSortLabel));
    flags_[2] = radio(sort, "RadioButton_Netto", QStringLiteral("Netto-Betrag"));
    flags_[3] = radio(sort, "RadioButton_Ziel", QStringLiteral("Zahlungsziel"));
    flags_[4] = radio(sort, "RadioButton_Zahlung", qt(invoices_.paymentSortLabel));
    flags_[5] = radio(sort, "RadioButton_Status", QStringLiteral("Status (bezahlt / offen / voraussichtl.)"));
    // Only the first six, the sort keys, go into this group; 6 to 8 were placed in the VAT grid
    // above.
    for (int i = 0; i < 6; ++i) sortLayout->addWidget(flags_[static_cast<std::size_t>(i)]);
    layout->addWidget(sort);

    // OK goes to BitBtnOKClick rather than straight to accept, so the window closes only after the
    // write succeeds.
    const OkCancelButtons buttons = createOkCancelButtons(this);
    connect(buttons.ok, &QPushButton::clicked, this, &InvoiceRulesWindow::BitBtnOKClick);
    layout->addWidget(buttons.box);
    installHelpKey(this, context_.platform, qt(invoices_.rulesHelpTopic));
}

Expected<TIniRec> InvoiceRulesWindow::openingSettings() const {
    auto settings = readSettings(context_.programFolder);
    if (!settings) return settings;
    // The folder is only checked here; on success the settings are returned, and on failure the
    // folder's error replaces them.
    if (auto folder = checkedDataFolder(*settings, context_.programFolder); !folder) return folder.error();
    return settings;
}

int InvoiceRulesWindow::exec() {
    // The base QDialog::exec is passed as the callable, so it runs only when opening_ lets the
    // window open and does not re-enter this override.
    return opening_.exec(*this, context_.platform, openingSettings(), [this] { return QDialog::exec(); });
}

void InvoiceRulesWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormActivate();
}

std::optional<std::string> InvoiceRulesWindow::showRates(const Expected<TIniRec>& settings) {
    // Default values are used when the settings are unreadable, so both rate labels still get
    // text.
    const TIniRec values = settings ? *settings : TIniRec{};
    if (!settings) showError(settings.error().message);
    regularRate_->setText(QString::fromStdString(rateLabel(values.MwStRegulaer)));
    reducedRate_->setText(QString::fromStdString(rateLabel(values.MwStErmaessigt)));
    const Expected<std::string> folder =
        settings ? checkedDataFolder(*settings, context_.programFolder) : Expected<std::string>(settings.error());
    if (!folder) {
        showError(folder.error().message);
        return std::nullopt;
    }
    return *folder;
}

void InvoiceRulesWindow::FormActivate() {
    // opening_ supplies the settings that exec checked; the lambda reads them again when it needs
    // a fresh copy.
    const auto folder = showRates(opening_.take([this] { return readSettings(context_.programFolder); }));
    if (!folder) return;
    const std::string path = *folder + std::string(invoices_.rulesFileName);
    FileWait& wait = context_.platform.fileWait();
    // Creates the file with the default rules when it is missing; on failure the buttons stay as
    // they were.
    if (auto created = ensureInvoiceRules(path, wait); !created) return showError(created.error().message);
    auto rules = readInvoiceRules(path, wait);
    if (!rules) return showError(rules.error().message);
    showRules(*rules);
}

void InvoiceRulesWindow::showRules(const TRegelnRec& rules) {
    const auto fields = flagFields();
    // A damaged record may set several flags of a group: the last one shows.
    for (std::size_t i = 0; i < flags_.size(); ++i)
        if (rules.*fields[i]) flags_[i]->setChecked(true);
}

TRegelnRec InvoiceRulesWindow::chosenRules() const {
    TRegelnRec rules;
    const auto fields = flagFields();
    // Each flag is copied from its button; the exclusivity within each group means at most one
    // flag per group is true.
    for (std::size_t i = 0; i < flags_.size(); ++i) rules.*fields[i] = flags_[i]->isChecked();
    return rules;
}

void InvoiceRulesWindow::BitBtnOKClick() {
    // Reads the settings again instead of using opening_, so the file goes into the current data
    // folder; the rate labels are refreshed as a side effect.
    const auto folder = showRates(readSettings(context_.programFolder));
    if (!folder) return;
    const std::string path = *folder + std::string(invoices_.rulesFileName);
    if (auto written = writeInvoiceRules(path, chosenRules(), context_.platform.fileWait()); !written)
        return showError(written.error().message);
    // Reached only after a successful write.
    accept();
}

void InvoiceRulesWindow::showError(const std::string& message) {
    context_.platform.showMessage(this, MessageKind::Error, QString::fromStdString(message));
}

}  // namespace solvendix::ui
