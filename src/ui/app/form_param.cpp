/*
 * Lets the user edit the stored business settings in one dialog of framed panels. The constructor
 * only builds the widgets. Each show runs FormActivate, which reads the record through
 * readSettings from the program folder and copies it into the widgets. OK runs BitBtnOKClick,
 * which reads the record again, overwrites only the fields shown here and writes the record back
 * with writeSettings before accepting. All amount fields are checked before anything is stored,
 * and the deadline-extension box follows the quarterly radio button through
 * updateDeadlineExtension.
 */
#include "ui/app/form_param.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/amount.h"
#include "store/settings.h"
#include "ui/platform/help_key.h"
#include "ui/widgets/focus_colour.h"
#include "ui/widgets/key_filters.h"
#include "ui/widgets/ok_cancel_buttons.h"
#include "ui/widgets/qt_text.h"

namespace solvendix::ui {
namespace {

// Raised, framed panel that groups one setting row.
QFrame* panel(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    return frame;
}

// Right-aligned amount input limited to maxLength characters, with the amount key filter and focus
// colouring.
QLineEdit* amountField(const QString& name, int maxLength, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(maxLength);
    field->setAlignment(Qt::AlignRight);
    filterAmountKeys(field);
    colourOnFocus(field);
    return field;
}

// Non-editable combo box, so only listed entries can be chosen and currentIndex maps straight to a
// stored index.
QComboBox* dropDownList(const QString& name, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(false);
    colourOnFocus(list);
    return list;
}

// Creates a captioned button of any type that takes (caption, parent) and gives it an object name.
template <class Button>
Button* button(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new Button(caption, parent);
    b->setObjectName(name);
    return b;
}

// A stored amount text shown again as "#0.00"; a text that is no number is shown as it is.
QString amountShown(const std::string& stored) {
    const auto value = parseAmount(stored);
    return qt(value ? formatAmount(*value) : stored);
}

// Sets the buttons of an exclusive group as stored, even when none of them is on.
void setGroupState(QButtonGroup& group, std::initializer_list<std::pair<QAbstractButton*, bool>> states) {
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while the
    // states are set; this lets a record with every flag false show no button checked.
    group.setExclusive(false);
    for (const auto& [b, on] : states) b->setChecked(on);
    // Exclusivity is restored afterwards, so the user's clicks again switch between the buttons.
    group.setExclusive(true);
}

}  // namespace

TForm_Param::TForm_Param(const AppContext& context, QWidget* parent) : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("TForm_Param"));
    setWindowTitle(QStringLiteral("Solvendix - Parameter"));

    auto* heading = new QLabel(QStringLiteral("Parameter / Einstellungen"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    heading->setFont(headingFont);

    QFrame* weekPanel = panel(this);
    ComboBox_Wo = dropDownList(QStringLiteral("ComboBox_Wo"), weekPanel);
    for (const auto day : kWeekdays) ComboBox_Wo->addItem(qt(day));
    auto* weekLayout = new QHBoxLayout(weekPanel);
    weekLayout->addWidget(new QLabel(QStringLiteral("Wochentag, mit dem die Woche beginnt:"), weekPanel));
    weekLayout->addStretch();
    weekLayout->addWidget(ComboBox_Wo);

    QFrame* statePanel = panel(this);
    ComboBox_Land = dropDownList(QStringLiteral("ComboBox_Land"), statePanel);
    for (const auto state : kFederalStates) ComboBox_Land->addItem(qt(state));
    // Up to 16 entries are visible at once without scrolling.
    ComboBox_Land->setMaxVisibleItems(16);
    auto* stateLayout = new QHBoxLayout(statePanel);
    stateLayout->addWidget(new QLabel(QStringLiteral("Bundesland:"), statePanel));
    stateLayout->addStretch();
    stateLayout->addWidget(ComboBox_Land);

    QFrame* overdraftPanel = panel(this);
    // The overdraft field takes 12 characters and each rate field below takes 5.
    Edit_Dispo = amountField(QStringLiteral("Edit_Dispo"), 12, overdraftPanel);
    auto* overdraftLayout = new QHBoxLayout(overdraftPanel);
    overdraftLayout->addWidget(new QLabel(QStringLiteral("Dispositionskredit:"), overdraftPanel));
    overdraftLayout->addStretch();
    overdraftLayout->addWidget(Edit_Dispo);
    overdraftLayout->addWidget(new QLabel(QStringLiteral("Euro"), overdraftPanel));

    QFrame* ratePanel = panel(this);
    Edit_MwSt1 = amountField(QStringLiteral("Edit_MwSt1"), 5, ratePanel);
    Edit_MwSt2 = amountField(QStringLiteral("Edit_MwSt2"), 5, ratePanel);
    auto* rateLayout = new QGridLayout(ratePanel);
    rateLayout->addWidget(new QLabel(QStringLiteral("regulärer MwSt-Satz:"), ratePanel), 0, 0);
    rateLayout->addWidget(Edit_MwSt1, 0, 1);
    rateLayout->addWidget(new QLabel(QStringLiteral("%"), ratePanel), 0, 2);
    rateLayout->addWidget(new QLabel(QStringLiteral("ermässigter MwSt-Satz:"), ratePanel), 1, 0);
    rateLayout->addWidget(Edit_MwSt2, 1, 1);
    rateLayout->addWidget(new QLabel(QStringLiteral("%"), ratePanel), 1, 2);
    rateLayout->setColumnStretch(0, 1);

    QFrame* vatPanel = panel(this);
    RadioButton_monatlich = button<QRadioButton>(QStringLiteral("monatlich"), QStringLiteral("RadioButton_monatlich"), vatPanel);
    RadioButton_Quartal = button<QRadioButton>(QStringLiteral("quartalsmässig"), QStringLiteral("RadioButton_Quartal"), vatPanel);
    RadioButton_jaehrlich = button<QRadioButton>(QStringLiteral("jährlich"), QStringLiteral("RadioButton_jaehrlich"), vatPanel);
    // The yearly option is disabled for the user, but FormActivate can still check it from a
    // stored record.
    RadioButton_jaehrlich->setEnabled(false);
    auto* periodGroup = new QButtonGroup(this);
    // The three period buttons share one group, and the two method buttons get their own group
    // below, so a choice in one group does not clear the other.
    for (QRadioButton* b : {RadioButton_monatlich, RadioButton_Quartal, RadioButton_jaehrlich}) periodGroup->addButton(b);
    CheckBox_Dauerfrist = button<QCheckBox>(QStringLiteral("Dauerfristverlängerung"), QStringLiteral("CheckBox_Dauerfrist"), vatPanel);
    auto* methodBox = new QGroupBox(QStringLiteral("Umsatzsteuer-Berechnung  durchführen nach:"), vatPanel);
    RadioButton_Bilanz = button<QRadioButton>(QStringLiteral("Bilanzrecht"), QStringLiteral("RadioButton_Bilanz"), methodBox);
    RadioButton_EUeR = button<QRadioButton>(QStringLiteral("Einnahme-Überschuss-Regelung"), QStringLiteral("RadioButton_EUeR"), methodBox);
    auto* methodGroup = new QButtonGroup(this);
    methodGroup->addButton(RadioButton_Bilanz);
    methodGroup->addButton(RadioButton_EUeR);
    auto* methodLayout = new QVBoxLayout(methodBox);
    methodLayout->addWidget(RadioButton_Bilanz);
    methodLayout->addWidget(RadioButton_EUeR);
    auto* vatLayout = new QGridLayout(vatPanel);
    vatLayout->addWidget(new QLabel(QStringLiteral("Zahlungsweise Umsatzsteuer:"), vatPanel), 0, 0, 1, 2);
    vatLayout->addWidget(RadioButton_monatlich, 1, 0);
    vatLayout->addWidget(RadioButton_Quartal, 2, 0);
    vatLayout->addWidget(RadioButton_jaehrlich, 3, 0);
    vatLayout->addWidget(CheckBox_Dauerfrist, 1, 1);
    vatLayout->addWidget(methodBox, 2, 1, 2, 1);
    // toggled fires both when Quartal becomes checked and when it loses its check, so the deadline
    // box follows every period change.
    connect(RadioButton_Quartal, &QRadioButton::toggled, this, &TForm_Param::updateDeadlineExtension);

    QFrame* printPanel = panel(this);
    CheckBox_Druck = button<QCheckBox>(QStringLiteral("Druck - Dialog vor jedem Ausdruck anzeigen"), QStringLiteral("CheckBox_Druck"), printPanel);
    auto* printLayout = new QHBoxLayout(printPanel);
    printLayout->addWidget(CheckBox_Druck);

    const OkCancelButtons buttons = createOkCancelButtons(this);
    // OK goes through validation in BitBtnOKClick instead of accepting directly.
    connect(buttons.ok, &QPushButton::clicked, this, &TForm_Param::BitBtnOKClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    for (QFrame* p : {weekPanel, statePanel, overdraftPanel, ratePanel, vatPanel, printPanel}) layout->addWidget(p);
    layout->addWidget(buttons.box);
    installHelpKey(this, context_.platform, QStringLiteral("Parameter"));
}

void TForm_Param::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TForm_Param::FormActivate() {
    const auto settings = readSettings(context_.programFolder);
    if (!settings) {
        context_.platform.showMessage(this, MessageKind::Error, qt(settings.error().message));
        // The reject is queued, so the dialog closes after showEvent has returned and the message
        // has been dismissed, not while the dialog is still being shown.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    // A stored index past the end of the list selects nothing (index -1); for example, with 7
    // entries a stored 9 shows an empty box.
    ComboBox_Wo->setCurrentIndex(settings->Wochenbeginn < ComboBox_Wo->count() ? settings->Wochenbeginn : -1);
    ComboBox_Land->setCurrentIndex(settings->Bundesland < ComboBox_Land->count() ? settings->Bundesland : -1);
    Edit_Dispo->setText(amountShown(settings->Dispositionskredit));
    Edit_MwSt1->setText(amountShown(settings->MwStRegulaer));
    Edit_MwSt2->setText(amountShown(settings->MwStErmaessigt));
    setGroupState(*RadioButton_monatlich->group(), {{RadioButton_monatlich, settings->UStMonatlich},
                                                    {RadioButton_Quartal, settings->UStQuartal},
                                                    {RadioButton_jaehrlich, settings->UStJaehrlich}});
    setGroupState(*RadioButton_Bilanz->group(),
                  {{RadioButton_Bilanz, settings->Bilanzrecht}, {RadioButton_EUeR, settings->EUeR}});
    CheckBox_Dauerfrist->setChecked(settings->Dauerfrist);
    CheckBox_Druck->setChecked(settings->DruckDialog);
    // Called directly because setChecked emits toggled only when a state changes, so a record that
    // leaves Quartal as it was would not update the box otherwise.
    updateDeadlineExtension();
    ComboBox_Wo->setFocus();
}

void TForm_Param::updateDeadlineExtension() { CheckBox_Dauerfrist->setEnabled(!RadioButton_Quartal->isChecked()); }

void TForm_Param::BitBtnOKClick() {
    // Read again instead of kept from FormActivate, so fields this dialog does not edit are
    // written back as they are on disk now.
    auto settings = readSettings(context_.programFolder);
    if (!settings) {
        context_.platform.showMessage(this, MessageKind::Error, qt(settings.error().message));
        return;
    }
    // Each entry pairs a field, the record member it fills and its converted text; all three texts
    // are converted before any of them is checked.
    const struct {
        QLineEdit* field;
        std::string* stored;
        Expected<std::string> text;
    } amounts[] = {
        {Edit_Dispo, &settings->Dispositionskredit, overdraftText(Edit_Dispo->text().toStdString())},
        {Edit_MwSt1, &settings->MwStRegulaer, settingsAmountText(Edit_MwSt1->text().toStdString(), 5)},
        {Edit_MwSt2, &settings->MwStErmaessigt, settingsAmountText(Edit_MwSt2->text().toStdString(), 5)},
    };
    // All texts are checked before any is stored, so a bad rate leaves the record untouched; the
    // first failing field, in Dispo, MwSt1, MwSt2 order, gets the focus with its text selected.
    for (const auto& amount : amounts) {
        if (!amount.text) {
            context_.platform.showMessage(this, MessageKind::Error, qt(amount.text.error().message));
            amount.field->setFocus();
            amount.field->selectAll();
            return;
        }
    }
    for (const auto& amount : amounts) *amount.stored = amount.text.value();

    // An index of -1 (no selection, see FormActivate) keeps the stored value; casting -1 to
    // std::uint8_t would give 255.
    if (ComboBox_Wo->currentIndex() >= 0) settings->Wochenbeginn = static_cast<std::uint8_t>(ComboBox_Wo->currentIndex());
    if (ComboBox_Land->currentIndex() >= 0) settings->Bundesland = static_cast<std::uint8_t>(ComboBox_Land->currentIndex());
    // Every period and method flag is written from its button, so a record shown with none checked
    // stays that way if the user leaves it alone.
    settings->UStMonatlich = RadioButton_monatlich->isChecked();
    settings->UStQuartal = RadioButton_Quartal->isChecked();
    settings->UStJaehrlich = RadioButton_jaehrlich->isChecked();
    settings->Dauerfrist = CheckBox_Dauerfrist->isChecked();
    settings->Bilanzrecht = RadioButton_Bilanz->isChecked();
    settings->EUeR = RadioButton_EUeR->isChecked();
    settings->DruckDialog = CheckBox_Druck->isChecked();

    // When the write fails, the dialog stays open with the user's entries.
    if (const Status written = writeSettings(context_.programFolder, *settings); !written) {
        context_.platform.showMessage(this, MessageKind::Error, qt(written.error().message));
        return;
    }
    accept();
}

}  // namespace solvendix::ui
