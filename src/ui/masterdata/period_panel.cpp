/*
 * Builds the salary-period panel from the table returned by periodAmountFields(). Each amount edit
 * is registered by its field name in edits_, and so is the VAT list's line edit. All later calls
 * work over that map: setMode switches read-only state, showPeriod and texts move values in and
 * out by name, clearFields and fillEmptyAmounts touch every entry, and fieldNamedIn maps a message
 * back to a widget. The payment text edit stays outside the map, and each of these calls handles
 * it separately.
 */
#include "ui/masterdata/period_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/bookings/register_layout.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/focus_colour.h"
#include "ui/widgets/key_filters.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/typing_limit.h"

namespace solvendix::ui {
namespace {

// Each carriage return in a hint becomes a newline, so the tooltip breaks its line there.
QString hintText(std::string_view hint) { return qt(hint).replace(QLatin1Char('\r'), QLatin1Char('\n')); }

}  // namespace

PeriodPanel::PeriodPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Panel_Gehalt"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::ClickFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(3);

    auto* dates = new QHBoxLayout;
    from_ = new DateField("TForm_Personal", "DTP_von", this);
    from_->setObjectName(QStringLiteral("DTP_von"));
    to_ = new DateField("TForm_Personal", "DTP_bis", this);
    to_->setObjectName(QStringLiteral("DTP_bis"));
    dates->addWidget(new QLabel(QStringLiteral("Lohn / Gehalt / Steuern und Sozialversicherungs-Sätze gültig von:"), this));
    dates->addWidget(from_);
    dates->addWidget(new QLabel(QStringLiteral("bis:"), this));
    dates->addWidget(to_);
    dates->addStretch(1);
    layout->addLayout(dates);

    auto* groups = new QGridLayout;
    groups->setSpacing(4);
    // The groups fill edits_ and create vat_ and paymentText_, so they must exist before the focus
    // colouring below. The social-insurance group is laid out by hand rather than from the group
    // filter.
    groups->addWidget(buildGroup(PeriodGroup::Pay, QStringLiteral(" Lohn und Gehalt ")), 0, 0);
    groups->addWidget(buildSocialInsuranceGroup(), 0, 1);
    groups->addWidget(buildGroup(PeriodGroup::Taxes, QStringLiteral(" Steuern ")), 1, 0);
    groups->addWidget(buildGroup(PeriodGroup::NetChanges, QStringLiteral(" Netto-Abzüge / Bezüge ")), 1, 1);
    layout->addLayout(groups);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cancel_ = registerButton(this, QStringLiteral("BitBtn_Abbrechen"), QStringLiteral("Abbrechen"));
    save_ = registerButton(this, QStringLiteral("BitBtn_G_save"), QStringLiteral("speichern"));
    buttons->addWidget(cancel_);
    buttons->addWidget(save_);
    layout->addLayout(buttons);
    layout->addStretch(1);

    // Colouring is wired last because it needs save_ and every field created above.
    for (QWidget* field : std::initializer_list<QWidget*>{from_, to_, vat_, paymentText_})
        colourOnFocusInEntryState(field, save_, this);
    // The VAT list's line edit is in edits_ too, but the combo box itself is already coloured in
    // the first loop, so its edit is skipped here.
    for (auto& [name, edit] : edits_)
        if (edit != vat_->lineEdit()) colourOnFocusInEntryState(edit, save_, this);
}

// A typing limit of zero or less means no limit, and an empty hint means no tooltip. emplace keeps
// the first edit if a name occurs twice in the table.
QLineEdit* PeriodPanel::amountEdit(const PeriodAmountField& field, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(qt(field.name));
    filterAmountKeys(edit);
    if (field.typingLimit > 0) limitTyping(edit, field.typingLimit);
    if (!field.hint.empty()) edit->setToolTip(hintText(field.hint));
    edits_.emplace(std::string(field.name), edit);
    return edit;
}

// Walks the whole field table in order and lays out, one row each, only the fields whose group
// matches.
QWidget* PeriodPanel::buildGroup(PeriodGroup group, const QString& title) {
    auto* box = new QGroupBox(title, this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(1);
    int row = 0;
    for (const PeriodAmountField& field : periodAmountFields()) {
        if (field.group != group) continue;
        QWidget* control = nullptr;
        // The VAT field is an editable combo box. NoInsert keeps typed rates out of the item list.
        // Its line edit goes into edits_, so clearing, read-only switching and texts() treat it
        // like an amount edit.
        if (field.name == "ComboBox_USt") {
            vat_ = new QComboBox(box);
            vat_->setObjectName(qt(field.name));
            vat_->setEditable(true);
            vat_->setInsertPolicy(QComboBox::NoInsert);
            filterAmountKeys(vat_);
            vat_->setToolTip(hintText(field.hint));
            edits_.emplace(std::string(field.name), vat_->lineEdit());
            control = vat_;
        } else {
            control = amountEdit(field, box);
        }
        auto* label = new QLabel(qt(field.label), box);
        label->setBuddy(control);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row, 1);
        ++row;
        // The payment text gets the row right under the payment field. It stays outside edits_, so
        // fillEmptyAmounts never writes "0" into it.
        if (field.name == "Edit_Zahlanw") {
            paymentText_ = new QLineEdit(box);
            paymentText_->setObjectName(qt(kPaymentTextName));
            limitTyping(paymentText_, kPaymentTextLength);
            paymentText_->setToolTip(hintText(kPaymentTextHint));
            auto* textLabel = new QLabel(qt(kPaymentTextLabel), box);
            textLabel->setBuddy(paymentText_);
            grid->addWidget(textLabel, row, 0);
            grid->addWidget(paymentText_, row, 1);
            ++row;
        }
    }
    return box;
}

// Row 0 holds the column headings, rows 1 to 4 hold one insurance each with employer and employee
// edits, and row 5 holds the two levy edits spanning both columns.
QWidget* PeriodPanel::buildSocialInsuranceGroup() {
    auto* box = new QGroupBox(QStringLiteral(" Sozialversicherungs-Kosten "), this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(1);
    grid->addWidget(new QLabel(QStringLiteral("Arbeitgeber"), box), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Arbeitnehmer"), box), 0, 2);
    const char* insurances[] = {"Krankenversicherung", "Rentenversicherung", "Arbeitslosenversicherung",
                                "Pflegeversicherung"};
    const char* shorts[] = {"KV", "RV", "AV", "PV"};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(QString::fromUtf8(insurances[i]), box), i + 1, 0);
        for (int side = 0; side < 2; ++side) {
            // For example, i = 1 and side = 1 give "Edit_RV_AN". The result of periodAmountField
            // is dereferenced unchecked, so each composed name must be in the field table.
            const std::string name = std::string("Edit_") + shorts[i] + (side == 0 ? "_AG" : "_AN");
            grid->addWidget(amountEdit(*periodAmountField(name), box), i + 1, side + 1);
        }
    }
    grid->addWidget(new QLabel(QStringLiteral("Ausgleichskassen"), box), 5, 0);
    auto* levies = new QHBoxLayout;
    for (const char* name : {"U1", "U2"}) {
        levies->addWidget(new QLabel(QString::fromUtf8(name), box));
        levies->addWidget(amountEdit(*periodAmountField(std::string("Edit_") + name), box));
    }
    grid->addLayout(levies, 5, 1, 1, 2);
    return box;
}

// The transparent comparator lets a string_view be looked up without building a std::string. An
// unknown name yields nullptr.
QLineEdit* PeriodPanel::editOf(std::string_view name) const {
    const auto found = edits_.find(name);
    return found == edits_.end() ? nullptr : found->second;
}

// clear() drops the rate items and would also blank the editable text, so the typed rate is kept
// and put back. Outside editing the list stays empty and offers no rates.
void PeriodPanel::setMode(PeriodMode mode, const QString& regularRate, const QString& reducedRate) {
    const bool editing = mode == PeriodMode::New || mode == PeriodMode::Change;
    save_->setVisible(editing);
    const QString kept = vat_->lineEdit()->text();
    vat_->clear();
    if (editing) vat_->addItems({regularRate, reducedRate});
    vat_->setEditText(kept);
    for (auto& [name, edit] : edits_) edit->setReadOnly(!editing);
    paymentText_->setReadOnly(!editing);
    from_->setReadOnly(!editing);
    to_->setReadOnly(!editing);
}

void PeriodPanel::clearFields() {
    for (auto& [name, edit] : edits_) clearTypedText(edit);
    clearTypedText(paymentText_);
}

// The payment text's name is routed to paymentText_ because it is not in edits_. Names without an
// edit are skipped.
void PeriodPanel::showPeriod(const TGehaltRec& period) {
    from_->setDayNumber(period.Gueltig_von);
    to_->setDayNumber(period.Gueltig_bis);
    for (const auto& [name, text] : textsOfPeriod(period)) {
        QLineEdit* edit = name == kPaymentTextName ? paymentText_ : editOf(name);
        if (edit) showStoredText(edit, QString::fromStdString(text));
    }
}

// Covers every entry of edits_, including the VAT edit, but not the payment text.
void PeriodPanel::fillEmptyAmounts() {
    for (auto& [name, edit] : edits_)
        if (edit->text().isEmpty()) edit->setText(QStringLiteral("0"));
}

// The keys are the field names, plus kPaymentTextName for the payment text.
PeriodTexts PeriodPanel::texts() const {
    PeriodTexts texts;
    for (const auto& [name, edit] : edits_) texts[name] = edit->text().toStdString();
    texts[std::string(kPaymentTextName)] = paymentText_->text().toStdString();
    return texts;
}

// Matches a field label written in double quotes. The first field in table order whose quoted
// label occurs wins. For the VAT field the combo box is returned, not its line edit.
QWidget* PeriodPanel::fieldNamedIn(const std::string& message) const {
    for (const PeriodAmountField& field : periodAmountFields())
        if (message.find("\"" + std::string(field.label) + "\"") != std::string::npos)
            return field.name == "ComboBox_USt" ? static_cast<QWidget*>(vat_) : editOf(field.name);
    return nullptr;
}

}  // namespace solvendix::ui
