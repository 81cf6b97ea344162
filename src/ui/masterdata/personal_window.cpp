/*
 * Runs the modal staff dialog: a person panel with the employee fields and navigation, a grid of
 * that employee's salary periods, and a period panel that slides open over the list. exec() reads
 * the settings and ensures the staff files. The showing then runs FormActivate, which resets state
 * and calls Person_anz. Person_anz loads the employee at currentPerson_ and hands over to
 * Gehalt_anz, which fills the grid. personMode_ and periodMode_ gate every button handler. Each
 * write opens a fresh StaffRegister and passes the bytes read for the record, then reloads the
 * display.
 */
#include "ui/masterdata/personal_window.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "bookings/booking_texts.h"
#include "core/amount.h"
#include "core/date.h"
#include "masterdata/salary_derivations.h"
#include "masterdata/salary_period_dates.h"
#include "store/settings.h"
#include "ui/bookings/register_layout.h"
#include "ui/bookings/window_opening.h"
#include "ui/masterdata/period_area.h"
#include "ui/platform/help_key.h"
#include "ui/platform/hourglass_cursor.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/focus_colour.h"
#include "ui/widgets/key_filters.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/string_grid.h"
#include "ui/widgets/typing_limit.h"

namespace solvendix::ui {
namespace {

const QString kHelpTopic = QStringLiteral("Personal-Daten");
constexpr int kWindowWidth = 760;
constexpr int kListAreaHeight = 336;

// Columns follow the headings built in buildListPanel: two dates, then six amounts, several of
// them derived from the record. Any column past 6 falls to the employer costs.
std::string gridCell(const TGehaltRec& p, int column) {
    switch (column) {
        case 0: return formatDate(wholeDay(p.Gueltig_von));
        case 1: return formatDate(wholeDay(p.Gueltig_bis));
        case 2: return formatAmount(monthlyGross(p));
        case 3: return formatAmount(netPay(p));
        case 4: return formatAmount(p.SozVers_AG);
        case 5: return formatAmount(p.SozVers_AN);
        case 6: return formatAmount(monthlyPayrollTax(p));
        default: return formatAmount(p.Kosten_AG);
    }
}

}  // namespace

TForm_Personal::TForm_Personal(const AppContext& context, QWidget* parent) : QDialog(parent), context_(context) {
    buildWindow();
    installHelpKey(this, context_.platform, kHelpTopic);
}

void TForm_Personal::buildWindow() {
    setObjectName(QStringLiteral("TForm_Personal"));
    setWindowTitle(QStringLiteral("Solvendix - Personal"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);
    layout->addWidget(buildPersonPanel());

    auto* area = new PeriodArea(this);
    lowerArea_ = area;
    listPanel_ = buildListPanel(area);
    area->setList(listPanel_);
    periodPanel_ = new PeriodPanel(area);
    QFont small = periodPanel_->font();
    small.setPixelSize(11);
    periodPanel_->setFont(small);
    area->setPanel(periodPanel_, PeriodPanel::kOpenHeight);
    area->place();
    layout->addWidget(area, 1);
    // The layout's top and bottom margins are 4 each, hence the 8. The window holds exactly the
    // full person panel plus the list area of 336.
    setFixedSize(kWindowWidth, 8 + kPersonPanelHeight + kListAreaHeight);

    connect(periodPanel_->cancelButton(), &QPushButton::clicked, this, &TForm_Personal::BitBtn_AbbrechenClick);
    connect(periodPanel_->saveButton(), &QPushButton::clicked, this, &TForm_Personal::BitBtn_G_saveClick);
}

QFrame* TForm_Personal::buildPersonPanel() {
    auto* frame = new QFrame(this);
    personPanel_ = frame;
    frame->setObjectName(QStringLiteral("Panel_Person"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFixedHeight(kPersonPanelHeight);
    frame->setFocusPolicy(Qt::ClickFocus);
    // The fields keep their places at the full height: when the period panel
    // opens, the frame gets lower and covers the last of them, without laying
    // them out anew at every step.
    auto* panel = new QWidget(frame);
    // 760 - 8 = 752, the dialog's width inside its side margins of 4.
    panel->setGeometry(0, 0, kWindowWidth - 8, kPersonPanelHeight);
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(6, 2, 6, 2);
    outer->setSpacing(2);
    auto* heading = new QLabel(QStringLiteral("Personal-Daten neu / anzeigen / ändern / löschen"), panel);
    heading->setObjectName(QStringLiteral("Label_Ueberschrift"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    outer->addWidget(heading);

    auto* body = new QHBoxLayout;
    auto* fields = new QGridLayout;
    fields->setVerticalSpacing(1);
    struct Spec {
        const char* name;
        const char* label;
        int length;
        std::string TPersonRec::*text;
    };
    // The number entry has no member pointer. It is filled from P_Nr and parsed by
    // parsePersonNumber, while the other entries copy text through their TPersonRec member.
    const Spec specs[] = {
        {"Edit_P_Nr", "Personal-Nr.", 0, nullptr},
        {"Edit_Name", "Vor- und Zuname:", 70, &TPersonRec::P_Name},
        {"Edit_Adr", "Adresse:", 65, &TPersonRec::P_Adr},
        {"Edit_Ort", "PLZ Ort:", 70, &TPersonRec::P_Ort},
        {"Edit_Tel", "Telefon:", 50, &TPersonRec::P_Tel},
        {"Edit_KV", "KV - Name:", 65, &TPersonRec::P_KV},
        {"Edit_Bank", "Bank-Name:", 70, &TPersonRec::Bank},
        {"Edit_BLZ", "BLZ:", 15, &TPersonRec::BLZ},
        {"Edit_Konto", "Konto-Nr.:", 20, &TPersonRec::Konto},
    };
    int index = 0;
    for (const Spec& spec : specs) {
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(QString::fromUtf8(spec.name));
        if (spec.length > 0) limitTyping(edit, spec.length);
        auto* label = new QLabel(QString::fromUtf8(spec.label), panel);
        label->setBuddy(edit);
        // The first five fields fill columns 0 and 1. The rest start again at row 0 in columns 2
        // and 3. For example, index 6 ("Bank-Name:") goes to row 1, column 2.
        const int row = index < 5 ? index : index - 5;
        const int column = index < 5 ? 0 : 2;
        fields->addWidget(label, row, column);
        fields->addWidget(edit, row, column + 1);
        personFields_.push_back({edit, spec.text});
        ++index;
    }
    // This relies on the number entry being the first spec.
    number_ = personFields_.front().edit;
    filterDigitKeys(number_);
    fields->setColumnStretch(1, 3);
    fields->setColumnStretch(3, 2);
    body->addLayout(fields, 1);

    auto* buttons = new QGridLayout;
    personButtons_ = buttons;
    buttons->setSpacing(2);
    new_ = registerButton(panel, QStringLiteral("BitBtn_new"), QStringLiteral("neu"));
    change_ = registerButton(panel, QStringLiteral("BitBtn_change"), QStringLiteral("ändern"));
    erase_ = registerButton(panel, QStringLiteral("BitBtn_erase"), QStringLiteral("löschen"));
    next_ = registerButton(panel, QStringLiteral("BitBtn_next"), QStringLiteral("nächster"));
    back_ = registerButton(panel, QStringLiteral("BitBtn_back"), QStringLiteral("zurück"));
    save_ = registerButton(panel, QStringLiteral("BitBtn_save"), QStringLiteral("speichern"));
    buttons->addWidget(new_, 0, 0);
    buttons->addWidget(change_, 1, 0);
    buttons->addWidget(erase_, 2, 0);
    buttons->addWidget(next_, 3, 0);
    buttons->addWidget(back_, 4, 0);
    // save_ has no cell yet; setPersonEditing puts it into the cell of the button it replaces.
    save_->hide();
    body->addLayout(buttons);
    outer->addLayout(body);

    for (const PersonField& field : personFields_) colourOnFocusInEntryState(field.edit, save_, panel);
    connect(new_, &QPushButton::clicked, this, &TForm_Personal::BitBtn_newClick);
    connect(change_, &QPushButton::clicked, this, &TForm_Personal::BitBtn_changeClick);
    connect(erase_, &QPushButton::clicked, this, &TForm_Personal::BitBtn_eraseClick);
    connect(next_, &QPushButton::clicked, this, &TForm_Personal::BitBtn_nextClick);
    connect(back_, &QPushButton::clicked, this, &TForm_Personal::BitBtn_backClick);
    connect(save_, &QPushButton::clicked, this, &TForm_Personal::BitBtn_saveClick);
    return frame;
}

QWidget* TForm_Personal::buildListPanel(QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("Panel_Liste"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 4, 0, 0);
    grid_ = new StringGrid({{QStringLiteral("gültig von"), 70},
                            {QStringLiteral("gültig bis"), 70},
                            {QStringLiteral("Brutto mtl."), 90},
                            {QStringLiteral("Netto"), 90},
                            {QStringLiteral("Soz.Vers. AG"), 90},
                            {QStringLiteral("Soz.Vers. AN"), 90},
                            {QStringLiteral("Steuern"), 90},
                            {QStringLiteral("mon. Kosten AG"), 110}},
                           panel);
    grid_->setObjectName(QStringLiteral("StringGrid_Gehalt"));
    useCompactFont(grid_);
    layout->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    close_ = registerButton(panel, QStringLiteral("BitBtn_close"), QStringLiteral("&Schließen"));
    add_ = registerButton(panel, QStringLiteral("BitBtn_add"), QStringLiteral("hinzufügen"));
    periodChange_ = registerButton(panel, QStringLiteral("BitBtn_G_change"), QStringLiteral("ändern"));
    periodErase_ = registerButton(panel, QStringLiteral("BitBtn_G_erase"), QStringLiteral("löschen"));
    details_ = registerButton(panel, QStringLiteral("BitBtn_details"), QStringLiteral("Details anzeigen"));
    buttons->addWidget(close_);
    buttons->addStretch(1);
    for (QPushButton* b : {add_, periodChange_, periodErase_, details_}) buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    connect(add_, &QPushButton::clicked, this, &TForm_Personal::BitBtn_addClick);
    connect(periodChange_, &QPushButton::clicked, this, &TForm_Personal::BitBtn_G_changeClick);
    connect(periodErase_, &QPushButton::clicked, this, &TForm_Personal::BitBtn_G_eraseClick);
    connect(details_, &QPushButton::clicked, this, &TForm_Personal::BitBtn_detailsClick);
    return panel;
}

// Only a show requested by the program runs FormActivate. A spontaneous show coming from the
// window system leaves the current state as it is.
void TForm_Personal::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormActivate();
}

void TForm_Personal::reject() {
    // Like "&Schließen": not while an employee or a period is being edited.
    if (close_->isEnabled() && periodMode_ == PeriodMode::Closed) QDialog::reject();
}

// Fails with the first error, either from reading the settings and data folder or from ensuring
// the staff files.
Expected<TIniRec> TForm_Personal::openingSettings() const {
    auto read = readSettingsAndFolder(context_.programFolder);
    if (!read) return read.error();
    if (auto created = StaffRegister(read->dataFolder).ensureFiles(); !created) return created.error();
    return std::move(read->settings);
}

// The settings are put in openedWith_ before QDialog::exec shows the window. That showing runs
// FormActivate, which takes them from there instead of reading them again. *settings is used only
// after mayOpen let the opening go ahead.
int TForm_Personal::exec() {
    auto settings = openingSettings();
    if (!mayOpen(*this, context_.platform, settings)) return QDialog::Rejected;
    openedWith_ = std::move(*settings);
    return QDialog::exec();
}

// --- activation and showing ------------------------------------------------------------

void TForm_Personal::FormActivate() {
    // rememberedRow_ holds a 1-based grid row, with 0 meaning none; Gehalt_anz turns 0 into row 1.
    rememberedRow_ = 0;
    periodMode_ = PeriodMode::Closed;
    lowerArea_->showLiveWidgets();
    // The period panel starts closed at height 0 and the person panel at full height, undoing what
    // an earlier showing left.
    lowerArea_->setPanelHeight(0);
    lowerArea_->place();
    personPanel_->setFixedHeight(kPersonPanelHeight);
    personPanel_->raise();
    setPersonEditing(PersonMode::View);
    // Opened by exec(): the settings it read, with both files there.
    Expected<TIniRec> settings = openedWith_ ? Expected<TIniRec>(std::move(*openedWith_)) : openingSettings();
    // Reset at once, so a later showing that was not started by exec() reads the settings anew.
    openedWith_.reset();
    std::optional<StaffRegister> reg;
    if (settings) {
        regularRate_ = QString::fromStdString(settings->MwStRegulaer);
        reducedRate_ = QString::fromStdString(settings->MwStErmaessigt);
        reg.emplace(dataFolderOf(*settings));
    } else {
        // Without settings, reg stays empty and Person_anz only clears the display.
        showError(settings.error().message);
    }
    currentPerson_ = 0;
    Person_anz(reg);
}

void TForm_Personal::clearPersonFields() {
    for (const PersonField& field : personFields_) clearTypedText(field.edit);
}

// Reads the employee at currentPerson_ and takes over the index the register reports. Without a
// register, shown holds an empty error and no second message is shown. The "no staff" information
// appears only when the read succeeded with a count of zero.
void TForm_Personal::Person_anz(const std::optional<StaffRegister>& reg) {
    clearPersonFields();
    shownPerson_ = {};
    Expected<ShownPerson> shown = reg ? reg->personAt(currentPerson_, context_.platform.fileWait())
                                      : Expected<ShownPerson>(Error{});
    if (reg && !shown) showError(shown.error().message);
    if (shown) shownPerson_ = std::move(*shown);
    const bool any = shownPerson_.count > 0;
    change_->setEnabled(any);
    erase_->setEnabled(any);
    if (any) {
        currentPerson_ = shownPerson_.index;
        number_->setText(QString::number(shownPerson_.person.P_Nr));
        for (const PersonField& field : personFields_)
            if (field.text) showStoredText(field.edit, QString::fromStdString(shownPerson_.person.*field.text));
    }
    // Navigation is bounded by the count: with 3 employees at index 2, "nächster" is disabled and
    // "zurück" enabled.
    next_->setEnabled(any && currentPerson_ + 1 < shownPerson_.count);
    back_->setEnabled(any && currentPerson_ > 0);
    if (any) {
        add_->setEnabled(true);
        Gehalt_anz(reg);
        return;
    }
    setPeriodButtonsEnabled(false);
    shownPeriods_.clear();
    grid_->setRows({});
    if (shown)
        context_.platform.showMessage(this, MessageKind::Information, qt(kNoStaffMessage));
}

// The grid and its row buttons are cleared before reading, so a failed read leaves an empty list.
// add_ is left as Person_anz set it.
void TForm_Personal::Gehalt_anz(const std::optional<StaffRegister>& reg) {
    grid_->setRows({});
    shownPeriods_.clear();
    for (QPushButton* b : {periodErase_, periodChange_, details_}) b->setEnabled(false);
    if (!reg) return;
    auto periods = reg->periodsOf(shownPerson_.person.P_Nr, context_.platform.fileWait());
    if (!periods) return showError(periods.error().message);
    shownPeriods_ = std::move(*periods);
    std::vector<QStringList> rows;
    rows.reserve(shownPeriods_.size());
    for (const ShownPeriod& shown : shownPeriods_) {
        QStringList row;
        for (int column = 0; column < 8; ++column) row << QString::fromStdString(gridCell(shown.period, column));
        rows.push_back(std::move(row));
    }
    grid_->setRows(std::move(rows));
    if (!shownPeriods_.empty()) setPeriodButtonsEnabled(true);
    if (rememberedRow_ == 0) rememberedRow_ = 1;
    // A remembered row past the end falls back to row 1. For example, with 3 periods a remembered
    // 4 selects the first row. selectRow converts to the grid's 0-based row.
    selectRow(rememberedRow_ <= static_cast<int>(shownPeriods_.size()) ? rememberedRow_ : 1);
}

void TForm_Personal::selectRow(int row) { grid_->setCurrentRow(row - 1); }

// Returns a 0-based index into shownPeriods_. It returns nothing when no row is selected or the
// grid row lies outside the loaded periods.
std::optional<std::size_t> TForm_Personal::chosenRow() const {
    const int row = grid_->selectedRow();
    if (row < 0 || row >= static_cast<int>(shownPeriods_.size())) return std::nullopt;
    return static_cast<std::size_t>(row);
}

// add_ is included, so no period can be added while a person is edited.
void TForm_Personal::setPeriodButtonsEnabled(bool enabled) {
    for (QPushButton* b : {add_, periodChange_, periodErase_, details_}) b->setEnabled(enabled);
}

// --- the person panel -------------------------------------------------------------------

void TForm_Personal::setPersonEditing(PersonMode mode) {
    personMode_ = mode;
    const bool editing = mode != PersonMode::View;
    for (const PersonField& field : personFields_) field.edit->setReadOnly(!editing);
    if (mode == PersonMode::View) {
        save_->hide();
        new_->show();
        change_->show();
    } else {
        QPushButton* replaced = mode == PersonMode::New ? new_ : change_;
        // save_ takes the cell of the button it replaces, row 0 for new and row 1 for change, and
        // that button is hidden.
        personButtons_->addWidget(save_, mode == PersonMode::New ? 0 : 1, 0);
        replaced->hide();
        save_->show();
    }
    new_->setEnabled(!editing);
    // Disabling close_ also keeps reject() from closing the dialog during the edit.
    close_->setEnabled(!editing);
    erase_->setEnabled(!editing && shownPerson_.count > 0);
    change_->setEnabled(!editing && shownPerson_.count > 0);
    // Leaving the edit does not re-enable navigation or the period buttons here; Person_anz and
    // Gehalt_anz set them from the reloaded data.
    if (editing) {
        next_->setEnabled(false);
        back_->setEnabled(false);
        setPeriodButtonsEnabled(false);
    }
}

void TForm_Personal::BitBtn_newClick() {
    if (personMode_ != PersonMode::View || periodMode_ != PeriodMode::Closed) return;
    // The grid is emptied because the listed periods belong to the employee shown before.
    grid_->setRows({});
    shownPeriods_.clear();
    clearPersonFields();
    setPersonEditing(PersonMode::New);
    number_->setFocus(Qt::OtherFocusReason);
}

void TForm_Personal::BitBtn_changeClick() {
    if (personMode_ != PersonMode::View || periodMode_ != PeriodMode::Closed || shownPerson_.count == 0) return;
    setPersonEditing(PersonMode::Change);
    // personFields_[1] is the name field.
    personFields_[1].edit->setFocus(Qt::OtherFocusReason);
}

// Entries without a member pointer, that is the number, are skipped; the number arrives already
// parsed.
TPersonRec TForm_Personal::personFromFields(std::uint16_t number) const {
    TPersonRec person;
    person.P_Nr = number;
    for (const PersonField& field : personFields_)
        if (field.text) person.*field.text = field.edit->text().toStdString();
    return person;
}

void TForm_Personal::BitBtn_saveClick() {
    if (personMode_ == PersonMode::View) return;
    const auto number = parsePersonNumber(number_->text().toStdString());
    if (!number) {
        showError(number.error().message);
        number_->setFocus(Qt::OtherFocusReason);
        return;
    }
    auto reg = staffRegister();
    if (!reg) {
        close_->setEnabled(true);  // the typed data stay; the window may still be left
        return;
    }
    const HourglassCursor hourglass;
    const TPersonRec person = personFromFields(*number);
    FileWait& wait = context_.platform.fileWait();
    // A change passes the shown index and the bytes read with that record, beside the new data.
    auto saved = personMode_ == PersonMode::New
                     ? reg->addPerson(person, wait)
                     : reg->changePerson(currentPerson_, shownPerson_.bytes, person, wait);
    if (!saved) {
        showError(saved.error().message);
        close_->setEnabled(true);
        return;
    }
    // A duplicate number keeps the edit open with the other fields as typed; only the number is
    // cleared for another try.
    if (saved->outcome == ChangeOutcome::DuplicateNumber) {
        showError(std::string(kDuplicateNumberMessage));
        number_->clear();
        number_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // After a change made elsewhere, currentPerson_ stays. Otherwise it follows the index the
    // register reports for the saved person. Both paths end in view mode and a reload.
    if (saved->outcome == ChangeOutcome::ChangedElsewhere) showFileChangedElsewhere(reg->staffPath());
    else currentPerson_ = saved->index;
    setPersonEditing(PersonMode::View);
    Person_anz(reg);
}

void TForm_Personal::BitBtn_eraseClick() {
    if (personMode_ != PersonMode::View || periodMode_ != PeriodMode::Closed || shownPerson_.count == 0) return;
    if (context_.platform.showMessage(this, MessageKind::Warning, qt(kDeleteEmployeeQuestion),
                                      MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    auto reg = staffRegister();
    if (!reg) return;
    const HourglassCursor hourglass;
    auto erased = reg->erasePerson(currentPerson_, shownPerson_.bytes, context_.platform.fileWait());
    if (!erased) showError(erased.error().message);
    else if (erased->outcome == ChangeOutcome::ChangedElsewhere) showFileChangedElsewhere(reg->staffPath());
    else currentPerson_ = erased->index;
    // Runs in every case, including after an error, so the panel is read anew from the register.
    Person_anz(reg);
}

void TForm_Personal::BitBtn_nextClick() {
    if (personMode_ != PersonMode::View || currentPerson_ + 1 >= shownPerson_.count) return;
    ++currentPerson_;
    // If the data folder cannot be read, reg is empty and Person_anz only clears the display.
    Person_anz(staffRegister());
}

void TForm_Personal::BitBtn_backClick() {
    if (personMode_ != PersonMode::View || currentPerson_ == 0) return;
    --currentPerson_;
    Person_anz(staffRegister());
}

// --- the period panel -------------------------------------------------------------------

void TForm_Personal::animatePanels(bool open) {
    // Opening grows the period panel by 8 pixels a step up to kOpenHeight. In the same steps the
    // person panel shrinks by 2 until kPersonPanelSmallHeight. After that, only the period panel
    // moves; if the panel is open first, the person panel finishes alone. From 0 the panel needs
    // 376 / 8 = 47 steps. Closing first shrinks the panel to 0 by 8, then grows the person panel
    // back by 2.
    PeriodArea* area = lowerArea_;
    // Each step is painted at once. A person step moves the whole lower area
    // and repaints it live; while only the period panel slides, the area paints
    // the band it uncovers from still pictures.
    const auto personStep = [&](int height) {
        area->showLiveWidgets();
        personPanel_->setFixedHeight(height);
        // activate() applies the new fixed height at once, so place() works from the new geometry.
        // repaint() draws each step without waiting for the event loop.
        layout()->activate();
        area->place();
        personPanel_->repaint();
        area->repaint();
    };
    const auto panelStep = [&](int height) {
        area->showStillPictures();
        area->slidePanelTo(height);
    };
    if (open) {
        int person = personPanel_->height();
        for (int height = area->panelHeight(); height < PeriodPanel::kOpenHeight;) {
            height = std::min(height + 8, PeriodPanel::kOpenHeight);
            if (person > kPersonPanelSmallHeight) {
                person = std::max(person - 2, kPersonPanelSmallHeight);
                // The panel height is set before personStep, so its place() lays out the panel
                // together with the moved area.
                area->setPanelHeight(height);
                personStep(person);
            } else {
                panelStep(height);
            }
        }
        while (person > kPersonPanelSmallHeight) {
            person = std::max(person - 2, kPersonPanelSmallHeight);
            personStep(person);
        }
    } else {
        while (area->panelHeight() > 0) panelStep(std::max(area->panelHeight() - 8, 0));
        for (int person = personPanel_->height(); person < kPersonPanelHeight;)
            personStep(person = std::min(person + 2, kPersonPanelHeight));
    }
    // The still pictures are dropped at the end, so the panel's widgets are live again.
    area->showLiveWidgets();
}

void TForm_Personal::openPeriodPanel(PeriodMode mode) {
    periodMode_ = mode;
    // setMode runs before the animation, so the panel slides in already in its mode. The list
    // stays disabled and the person buttons hidden until closePeriodPanel restores them.
    periodPanel_->setMode(mode, regularRate_, reducedRate_);
    listPanel_->setEnabled(false);
    for (QPushButton* b : {new_, change_, erase_, next_, back_}) b->setVisible(false);
    animatePanels(true);
    // In view mode nothing is editable, so the panel itself takes the focus.
    if (mode == PeriodMode::View) periodPanel_->setFocus(Qt::OtherFocusReason);
    else periodPanel_->from()->setFocus(Qt::OtherFocusReason);
}

void TForm_Personal::closePeriodPanel() {
    periodMode_ = PeriodMode::Closed;
    changedRow_.reset();
    periodPanel_->clearFields();
    animatePanels(false);
    listPanel_->setEnabled(true);
    for (QPushButton* b : {new_, change_, erase_, next_, back_}) b->setVisible(true);
}

void TForm_Personal::BitBtn_detailsClick() {
    const auto row = chosenRow();
    if (periodMode_ != PeriodMode::Closed || personMode_ != PersonMode::View || !row) return;
    // Stored 1-based, one above the grid row, so the same row is selected again after a reload.
    rememberedRow_ = static_cast<int>(*row) + 1;
    periodPanel_->showPeriod(shownPeriods_[*row].period);
    openPeriodPanel(PeriodMode::View);
}

void TForm_Personal::BitBtn_addClick() {
    if (periodMode_ != PeriodMode::Closed || personMode_ != PersonMode::View || shownPerson_.count == 0) return;
    if (const auto row = chosenRow()) rememberedRow_ = static_cast<int>(*row) + 1;
    clearTypedText(periodPanel_->vatRate()->lineEdit());
    const double today = context_.clock.today();
    periodPanel_->from()->setDayNumber(today);
    // Defaults are today and one month later; correctMonthBoundaries moves them to month
    // boundaries only when saving.
    periodPanel_->to()->setDayNumber(addMonths(today, 1));
    openPeriodPanel(PeriodMode::New);
}

void TForm_Personal::BitBtn_G_changeClick() {
    const auto row = chosenRow();
    if (periodMode_ != PeriodMode::Closed || personMode_ != PersonMode::View || !row) return;
    rememberedRow_ = static_cast<int>(*row) + 1;
    // Tells datesValid which listed period to leave out of the overlap check, and G_saveClick
    // which stored period to replace.
    changedRow_ = *row;
    periodPanel_->showPeriod(shownPeriods_[*row].period);
    openPeriodPanel(PeriodMode::Change);  // the mode keeps the VAT rate shown
}

void TForm_Personal::BitBtn_AbbrechenClick() {
    if (periodMode_ == PeriodMode::Closed) return;
    // The list is read again before closing, and Gehalt_anz reselects rememberedRow_.
    Gehalt_anz(staffRegister());
    closePeriodPanel();
}

// Snaps the from date to the first day and the to date to the last day of its month, each with a
// message. For example, a from date on the 15th becomes the 1st of that month.
void TForm_Personal::correctMonthBoundaries() {
    DateField* from = periodPanel_->from();
    DateField* to = periodPanel_->to();
    const int fromDay = wholeDay(from->dayNumber());
    if (fromDay != firstDayOfMonth(fromDay)) {
        context_.platform.showMessage(this, MessageKind::Information, qt(kFromNotFirstDayMessage));
        from->setDayNumber(firstDayOfMonth(fromDay));
    }
    const int toDay = wholeDay(to->dayNumber());
    if (toDay != lastDayOfMonth(toDay)) {
        context_.platform.showMessage(this, MessageKind::Information, qt(kToNotLastDayMessage));
        to->setDayNumber(lastDayOfMonth(toDay));
    }
}

bool TForm_Personal::datesValid() {
    const PeriodDays period{wholeDay(periodPanel_->from()->dayNumber()), wholeDay(periodPanel_->to()->dayNumber())};
    std::vector<PeriodDays> listed;
    listed.reserve(shownPeriods_.size());
    for (const ShownPeriod& shown : shownPeriods_)
        listed.push_back({wholeDay(shown.period.Gueltig_von), wholeDay(shown.period.Gueltig_bis)});
    // In change mode the edited period's index is passed, so it is not compared with itself.
    // Reversed gets its own message; any other failing verdict gets the overlap message.
    const DateVerdict verdict =
        Date_verify(period, listed, periodMode_ == PeriodMode::Change ? changedRow_ : std::nullopt);
    if (verdict == DateVerdict::Valid) return true;
    showError(std::string(verdict == DateVerdict::Reversed ? kReversedDatesMessage : kOverlappingDatesMessage));
    periodPanel_->from()->setFocus(Qt::OtherFocusReason);
    return false;
}

void TForm_Personal::BitBtn_G_saveClick() {
    // Dates are snapped and empty amounts set to "0" before validation and before texts() is read,
    // so the panel shows the values that are saved.
    if (periodMode_ != PeriodMode::New && periodMode_ != PeriodMode::Change) return;
    correctMonthBoundaries();
    periodPanel_->fillEmptyAmounts();
    if (!datesValid()) return;
    const auto record = periodToSave(periodPanel_->texts(), shownPerson_.person.P_Nr,
                                     periodPanel_->from()->dayNumber(), periodPanel_->to()->dayNumber());
    if (!record) {
        showError(record.error().message);
        // The message may quote a field label; that field then takes the focus.
        if (QWidget* field = periodPanel_->fieldNamedIn(record.error().message))
            field->setFocus(Qt::OtherFocusReason);
        return;
    }
    auto reg = staffRegister();
    if (!reg) return;
    FileWait& wait = context_.platform.fileWait();
    const bool isNew = periodMode_ == PeriodMode::New;
    Expected<ChangeOutcome> saved =
        isNew ? reg->addPeriod(*record, wait)
              : reg->changePeriod(shownPeriods_[*changedRow_].position, shownPeriods_[*changedRow_].bytes, *record,
                                  wait);
    if (!saved) return showError(saved.error().message);  // the panel stays open with the input
    if (*saved == ChangeOutcome::ChangedElsewhere) showFileChangedElsewhere(reg->periodPath());
    // Points one past the rows listed before saving. With 3 listed it becomes 4, which Gehalt_anz
    // selects if the reloaded list has at least 4 rows and otherwise replaces by 1.
    if (isNew && *saved == ChangeOutcome::Done) rememberedRow_ = static_cast<int>(shownPeriods_.size()) + 1;
    Gehalt_anz(reg);
    closePeriodPanel();
}

void TForm_Personal::BitBtn_G_eraseClick() {
    const auto row = chosenRow();
    if (periodMode_ != PeriodMode::Closed || personMode_ != PersonMode::View || !row) return;
    if (context_.platform.showMessage(this, MessageKind::Confirmation, qt(kDeletePeriodQuestion),
                                      MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    auto reg = staffRegister();
    if (!reg) return;
    const ShownPeriod& shown = shownPeriods_[*row];
    auto erased = reg->erasePeriod(shown.position, shown.bytes, context_.platform.fileWait());
    if (!erased) showError(erased.error().message);
    else if (*erased == ChangeOutcome::ChangedElsewhere) showFileChangedElsewhere(reg->periodPath());
    // 0 makes Gehalt_anz select the first row; Person_anz reloads the employee, then its periods.
    rememberedRow_ = 0;
    Person_anz(reg);
}

// --- files and messages ------------------------------------------------------------------

std::optional<StaffRegister> TForm_Personal::staffRegister() {
    // The data folder is read anew on each call rather than kept from the opening.
    auto folder = VZ_lesen(context_.programFolder);
    if (!folder) {
        showError(folder.error().message);
        return std::nullopt;
    }
    return StaffRegister(*folder);
}

void TForm_Personal::showError(const std::string& message) {
    context_.platform.showMessage(this, MessageKind::Error, QString::fromStdString(message));
}

void TForm_Personal::showFileChangedElsewhere(const std::string& path) { showError(changedElsewhereMessage(path)); }

}  // namespace solvendix::ui
