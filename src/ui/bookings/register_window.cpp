/*
 * Builds a modal register dialog from a RegisterMember description: a heading row, a record grid
 * over an entry panel, a button row and, for some members, a sort group. ShownRecords keeps the
 * 1-based row the actions use and calls back to enable buttons, check browse mode and reread the
 * file. exec checks settings and file before showing; each non-spontaneous show runs FormActivate,
 * which resets the window and sorts or reads the file. New and change open entry mode; save turns
 * the fields into a line, writes it through a RegisterBook from book() and shows what the write
 * left.
 */
#include "ui/bookings/register_window.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "bookings/booking_texts.h"
#include "core/date.h"
#include "store/settings.h"
#include "ui/bookings/grid_over_panel.h"
#include "ui/bookings/register_button_row.h"
#include "ui/bookings/register_layout.h"
#include "ui/bookings/shown_records.h"
#include "ui/bookings/window_opening.h"
#include "ui/platform/help_key.h"
#include "ui/widgets/amount_field.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/focus_colour.h"
#include "ui/widgets/key_filters.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/record_grid_model.h"
#include "ui/widgets/string_grid.h"
#include "ui/widgets/typing_limit.h"

namespace solvendix::ui {
namespace {

// Keeps the member's column order, so grid column i shows member_.columns[i], the index that
// recordModel and loadEntryFields rely on.
std::vector<GridColumn> gridColumns(const RegisterMember& member) {
    std::vector<GridColumn> columns;
    for (const auto& column : member.columns) columns.push_back({qt(column.title), column.width});
    return columns;
}

// The grid formats a cell from its record only when it is shown.
RecordGridModel* recordModel(const RegisterMember& member, QObject* parent) {
    // This RegisterBook gets a default-built second argument and is used only for its record size
    // and to split a record into a line; the lambda holds its own copy, so it stays usable after
    // this function returns.
    const RegisterBook layout(member, {});
    auto* model = new RecordGridModel(columnTitles(gridColumns(member)), layout.recordSize(),
                                      [layout](ByteView record, std::size_t, int column) {
                                          const RegisterValue value =
                                              layout.member().columns[static_cast<std::size_t>(column)].value;
                                          return cellText(layout.lineOf(record), value);
                                      },
                                      parent);
    model->setMinimumRows(1);  // an empty file shows one empty row
    return model;
}

}  // namespace

RegisterWindow::RegisterWindow(const AppContext& context, const RegisterMember& member, QWidget* parent)
    : QDialog(parent), context_(context), member_(member) {
    // The window is fully built here, but no file is read until FormActivate runs when it is
    // shown.
    buildWindow();
    installHelpKey(this, context_.platform, qt(member_.helpTopic));
}

void RegisterWindow::buildWindow() {
    setObjectName(qt(member_.windowClass));
    setWindowTitle(qt(member_.caption));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(
        headingRow(this, qt(member_.heading), qt(member_.notice), context_.platform, qt(member_.helpTopic)));

    auto* gridArea = new GridOverPanel(member_.gridWidth, member_.browseHeight, member_.entryHeight, this);
    // The entry panel is built before place() because firstEntryWidget reads controls_.front(),
    // which buildEntryPanel fills.
    QWidget* entryPanel = buildEntryPanel(gridArea);
    grid_ = new StringGrid(gridColumns(member_), gridArea);
    // The model is parented to the window; the grid only displays it.
    model_ = recordModel(member_, this);
    grid_->setGridModel(model_);
    grid_->setObjectName(qt(member_.gridName));
    // A member row height of 0 lets useCompactFont derive the height from the font.
    useCompactFont(grid_, member_.rowHeight);
    gridArea->place(grid_, entryPanel, firstEntryWidget());
    // No fixed rows, so every register row can be chosen. following holds only while browsing, so
    // moving the highlight during entry does not change the row being edited; buttons_ is read
    // only when the hooks run, because buildButtons creates it later.
    shown_ = new ShownRecords(*grid_, *model_, 0, context_.platform, this,
                              {.following = [this] { return buttons_->browsing(); },
                               .enableButtons = [this](bool hasLines) { enableLineButtons(hasLines); },
                               .reread = [this](int row) { fillGrid(row); }});
    layout->addWidget(gridArea);
    layout->addWidget(buildButtons(*gridArea));
    // Spare height goes below the buttons, so hiding the sort group in entry mode
    // does not move the heading and grid down.
    layout->addStretch(1);
    // Without a positive form width the layout alone decides the minimum width.
    if (member_.formWidth > 0) setMinimumWidth(member_.formWidth);
}

QWidget* RegisterWindow::buildEntryPanel(QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("Panel_Eingabe"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    // Each field takes one grid column in the member's field order, with its label in row 0 over
    // its control in row 1.
    int column = 0;
    for (const RegisterEntryField& field : member_.fields) {
        EntryControl control;
        control.field = &field;
        switch (field.widget) {
            case EntryWidget::DateField:
                control.date = new DateField(member_.windowClass, field.name, panel);
                control.widget = control.date;
                break;
            case EntryWidget::ListChoice:
            case EntryWidget::EditableChoice: {
                control.combo = new QComboBox(panel);
                for (const auto item : field.items) control.combo->addItem(qt(item));
                if (field.widget == EntryWidget::EditableChoice) {
                    control.combo->setEditable(true);
                    // Typed text never becomes a list item; the combo's own line edit is stored as
                    // edit so readEntryFields reads what was typed, and amount-key filtering is
                    // applied to the combo.
                    control.combo->setInsertPolicy(QComboBox::NoInsert);
                    control.edit = control.combo->lineEdit();
                    filterAmountKeys(control.combo);
                }
                control.widget = control.combo;
                break;
            }
            case EntryWidget::TextEdit:
            case EntryWidget::AmountEdit:
            case EntryWidget::SignedAmountEdit:
                control.edit = new QLineEdit(panel);
                if (field.widget == EntryWidget::AmountEdit) filterAmountKeys(control.edit);
                if (field.widget == EntryWidget::SignedAmountEdit) filterSignedAmountKeys(control.edit);
                control.widget = control.edit;
                break;
        }
        // Only controls with an edit part can get a typing limit, and a limit of 0 or less sets
        // none.
        if (control.edit && field.typingLimit > 0) limitTyping(control.edit, field.typingLimit);
        control.widget->setObjectName(qt(field.name));
        colourOnFocus(control.widget);
        auto* label = new QLabel(qt(field.label), panel);
        // The buddy lets the label's shortcut move focus to the control.
        label->setBuddy(control.widget);
        grid->addWidget(label, 0, column);
        grid->addWidget(control.widget, 1, column);
        // Text and comment fields get stretch 3 and the others 1; e.g. text, net and VAT columns
        // split spare width 3:1:1, so the text column gets three fifths.
        const bool wide = field.value == RegisterValue::Text || field.value == RegisterValue::Comment;
        grid->setColumnStretch(column, wide ? 3 : 1);
        ++column;
        controls_.push_back(control);
    }
    // Tab moves through the controls in field order, matching their columns.
    for (std::size_t i = 1; i < controls_.size(); ++i) setTabOrder(controls_[i - 1].widget, controls_[i].widget);
    return panel;
}

QWidget* RegisterWindow::buildButtons(GridOverPanel& area) {
    buttons_ = new RegisterButtonRow(area, this);
    connect(buttons_->newButton(), &QPushButton::clicked, this, &RegisterWindow::BitBtn_newClick);
    connect(buttons_->changeButton(), &QPushButton::clicked, this, &RegisterWindow::BitBtn_changeClick);
    connect(buttons_->eraseButton(), &QPushButton::clicked, this, &RegisterWindow::BitBtn_eraseClick);
    connect(buttons_->saveButton(), &QPushButton::clicked, this, &RegisterWindow::BitBtn_saveClick);

    if (member_.hasSortGroup) {
        sortGroup_ = new QGroupBox(QStringLiteral(" Sortieren nach "), buttons_);
        sortGroup_->setObjectName(QStringLiteral("GroupBox_Sort"));
        auto* sortLayout = new QHBoxLayout(sortGroup_);
        byDocumentDate_ = new QRadioButton(qt(member_.documentDateSortLabel), sortGroup_);
        byDocumentDate_->setObjectName(QStringLiteral("RadioButton_RechDat"));
        byPayDay_ = new QRadioButton(QStringLiteral("Zahltag"), sortGroup_);
        byPayDay_->setObjectName(QStringLiteral("RadioButton_Zahltag"));
        sortLayout->addWidget(byDocumentDate_);
        sortLayout->addWidget(byPayDay_);
        // toggled also fires for the button losing its check; only the one turning on sorts, so a
        // change of choice sorts once.
        connect(byDocumentDate_, &QRadioButton::toggled, this, [this](bool on) {
            if (on) RadioButton_RechDatClick();
        });
        connect(byPayDay_, &QRadioButton::toggled, this, [this](bool on) {
            if (on) RadioButton_ZahltagClick();
        });
        buttons_->addBrowseOnly(sortGroup_);
    }
    return buttons_;
}

// Returns the first control whose field carries the value, or null when the member has no such
// field.
RegisterWindow::EntryControl* RegisterWindow::control(RegisterValue value) {
    for (auto& c : controls_)
        if (c.field->value == value) return &c;
    return nullptr;
}

QWidget* RegisterWindow::firstEntryWidget() const { return controls_.front().widget; }

void RegisterWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window; only a
    // show by the program reinitialises, so restoring keeps the current row and any open entry.
    if (!event->spontaneous()) FormActivate();
}

// --- grid ----------------------------------------------------------------------------

void RegisterWindow::enableLineButtons(bool hasLines) {
    // With lines every action is enabled; without, only change and erase are switched off and the
    // other buttons keep their state.
    if (hasLines) {
        buttons_->setActionsEnabled(true);
        return;
    }
    buttons_->changeButton()->setEnabled(false);
    buttons_->eraseButton()->setEnabled(false);
}

void RegisterWindow::fillGrid(int row) {
    Bytes content;
    // When no book can be had, book() has already reported why; a failed read is reported too, and
    // either way the grid shows empty content.
    if (auto registerBook = book()) {
        auto read = registerBook->readContent(context_.platform.fileWait());
        if (read)
            content = std::move(*read);
        else
            showError(read.error().message);
    }
    // Empty content with any row gives the empty display with the line buttons off.
    shown_->showContent(std::move(content), row);
}

std::optional<Bytes> RegisterWindow::sortFile() {
    auto registerBook = book();
    // book() has already reported why there is no book.
    if (!registerBook) return std::nullopt;
    auto sorted = registerBook->sort(sortKey_, context_.platform.fileWait());
    if (!sorted) {
        showError(sorted.error().message);
        return std::nullopt;
    }
    return std::move(*sorted);
}

void RegisterWindow::showSorted(std::optional<Bytes> sorted) {
    // The sort hands back the file as it left it; only a failed sort reads again.
    if (sorted)
        shown_->showContent(std::move(*sorted), shown_->row());
    else
        fillGrid(shown_->row());
}

void RegisterWindow::sortBy(SortKey key) {
    // Ignored in entry mode, so the file is never re-sorted while a line is being entered or
    // changed.
    if (!buttons_->browsing()) return;
    // The key is stored even if the sort then fails, so later saves pass it on.
    sortKey_ = key;
    showSorted(sortFile());
}

// --- actions -------------------------------------------------------------------------

Expected<TIniRec> RegisterWindow::openingSettings() const {
    // Reads settings and data folder first, then makes sure the register file exists; the first
    // failure's error is returned as it is.
    auto read = readSettingsAndFolder(context_.programFolder);
    if (!read) return read.error();
    if (auto created = RegisterBook(member_, read->dataFolder).ensureFile(); !created) return created.error();
    return std::move(read->settings);
}

int RegisterWindow::exec() {
    // The settings checked here reach FormActivate through opening_.take, which is also handed
    // openingSettings.
    return opening_.exec(*this, context_.platform, openingSettings(), [this] { return QDialog::exec(); });
}

void RegisterWindow::FormActivate() {
    // This reset runs before the settings are read, so even a failed opening leaves browse mode,
    // the PayDay key and the first row.
    buttons_->enterBrowse();
    sortKey_ = SortKey::PayDay;
    shown_->resetRow();
    if (sortGroup_) {
        // A checked auto-exclusive radio button cannot be unchecked, so exclusivity is switched
        // off around setChecked(false); the signal blocker keeps toggled from starting a sort.
        for (QRadioButton* button : {byDocumentDate_, byPayDay_}) {
            const QSignalBlocker quiet(button);
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
    }
    auto settings = opening_.take([this] { return openingSettings(); });
    // On failure the error is shown, the grid emptied and all actions disabled.
    if (!settings) return showUnavailable(settings.error().message);
    if (member_.hasSortGroup) {
        EntryControl* vat = control(RegisterValue::Vat);
        // The VAT choice is rebuilt on each activation from MwStRegulaer, then MwStErmaessigt.
        vat->combo->clear();
        vat->combo->addItem(QString::fromStdString(settings->MwStRegulaer));
        vat->combo->addItem(QString::fromStdString(settings->MwStErmaessigt));
        // Each preselected button sorts the file as it is chosen, in this order.
        const std::vector<SortKey> keys = openingSortKeys(*settings);
        if (!keys.empty()) {
            std::optional<Bytes> sorted;
            // Keys run in the given order and each sorts the file, but only the last result is
            // shown; e.g. keys DocumentDate then PayDay sort twice, leave the PayDay button
            // checked and sortKey_ at PayDay, and a failure in the last sort makes showSorted
            // reread the file.
            for (const SortKey key : keys) {
                QRadioButton* button = key == SortKey::DocumentDate ? byDocumentDate_ : byPayDay_;
                // Blocking signals keeps setChecked from reaching sortBy; sortFile is called
                // directly instead.
                const QSignalBlocker quiet(button);
                button->setChecked(true);
                sortKey_ = key;
                sorted = sortFile();
            }
            return showSorted(std::move(sorted));
        }
    }
    // Members without a sort group, or with no preset keys, show the file as stored with the first
    // row chosen.
    fillGrid(shown_->row());
}

void RegisterWindow::showUnavailable(const std::string& message) {
    showError(message);
    // Empty content still shows one empty row, because the model keeps a minimum of one.
    model_->setContent({});
    buttons_->setActionsEnabled(false);
}

void RegisterWindow::RadioButton_RechDatClick() { sortBy(SortKey::DocumentDate); }

void RegisterWindow::RadioButton_ZahltagClick() { sortBy(SortKey::PayDay); }

void RegisterWindow::BitBtn_newClick() {
    if (!buttons_->browsing()) return;
    // Fields are reset before entry mode opens: dates to today, the status choice to the member's
    // new status, everything else empty.
    resetEntryFields();
    buttons_->enterEntry(EntryMode::New, buttons_->newButton());
}

void RegisterWindow::BitBtn_changeClick() {
    // chooseSelected fixes the chosen row first; with no record highlighted, such as the single
    // empty row of an empty file, nothing happens.
    if (!buttons_->browsing() || !shown_->chooseSelected()) return;
    loadEntryFields(shown_->row());
    buttons_->enterEntry(EntryMode::Change, buttons_->changeButton());
}

void RegisterWindow::BitBtn_saveClick() {
    if (buttons_->browsing()) return;
    // lineFromEntry checks the fields against the member; a failure leaves entry mode open with
    // the typed values.
    const auto line = lineFromEntry(member_, readEntryFields());
    if (!line) {
        showError(line.error().message);
        // A message that quotes a field label in double quotes moves focus to that field.
        if (QWidget* field = widgetNamedIn(line.error().message)) field->setFocus(Qt::OtherFocusReason);
        return;
    }
    auto registerBook = book();
    if (!registerBook) return;
    FileWait& wait = context_.platform.fileWait();
    // New passes only the line and the sort key; Change also passes the running number and the
    // bytes the grid showed, so the book can tell whether the record was changed elsewhere.
    if (buttons_->mode() == EntryMode::New) {
        auto update = registerBook->saveNew(*line, sortKey_, wait);
        if (!update) return showError(update.error().message);
        // Browse mode returns only after a successful write; on failure the entry stays open.
        buttons_->enterBrowse();
        shown_->showUpdate(std::move(update), registerBook->path());
    } else {
        const std::int64_t number = shown_->selectedNumber();
        auto update = registerBook->saveChanged(number, shown_->shownBytes(), *line, sortKey_, wait);
        if (!update) return showError(update.error().message);
        buttons_->enterBrowse();
        shown_->showUpdate(std::move(update), registerBook->path());
    }
}

void RegisterWindow::BitBtn_eraseClick() {
    if (!buttons_->browsing() || !shown_->chooseSelected()) return;
    const MessageAnswer answer = context_.platform.showMessage(
        this, MessageKind::Confirmation, qt(member_.deleteQuestion), MessageButtons::YesNo, kDeleteLineHelpContext);
    // Any answer but Yes cancels the erase.
    if (answer != MessageAnswer::Yes) return;
    auto registerBook = book();
    if (!registerBook) return;
    const std::int64_t number = shown_->selectedNumber();
    // The erase result goes to showUpdate unchecked; it reports a failure and rereads the file.
    shown_->showUpdate(registerBook->erase(number, shown_->shownBytes(), context_.platform.fileWait()),
                       registerBook->path());
}

// --- entry fields --------------------------------------------------------------------

void RegisterWindow::dropForeignItems() {
    // Non-editable choices lose items beyond the member's list, which loadEntryFields appends for
    // stored texts outside it; e.g. a 3-item list with a foreign item at index 3 is cut back to 3
    // items.
    for (EntryControl& c : controls_)
        if (c.combo && !c.combo->isEditable())
            while (c.combo->count() > static_cast<int>(c.field->items.size()))
                c.combo->removeItem(c.combo->count() - 1);
}

void RegisterWindow::resetEntryFields() {
    dropForeignItems();
    // today is a day number, the unit that DateField stores.
    const double today = context_.clock.today();
    for (EntryControl& c : controls_) {
        if (c.date) {
            c.date->setDayNumber(today);
        } else if (c.combo) {
            // Status starts at the member's new status, or at nothing if that text is not listed;
            // other choices start unselected.
            c.combo->setCurrentIndex(c.field->value == RegisterValue::Status
                                         ? c.combo->findText(qt(member_.newStatus), Qt::MatchExactly)
                                         : -1);
            if (c.combo->isEditable()) c.combo->setEditText(QString());
        } else {
            clearTypedText(c.edit);
        }
    }
}

void RegisterWindow::loadEntryFields(int row) {
    dropForeignItems();
    // Walks the member's columns rather than the controls, so each field gets the cell of the
    // column that shows its value; columns without a field are skipped.
    for (std::size_t column = 0; column < member_.columns.size(); ++column) {
        EntryControl* c = control(member_.columns[column].value);
        if (!c) continue;
        // row is 1-based and model rows are 0-based, so row 1 reads model row 0.
        const QString cell = model_->cell(row - 1, static_cast<int>(column));
        if (c->date) {
            // A cell that does not parse as a date leaves the field's previous day.
            if (const auto day = parseDate(cell.toStdString())) c->date->setDayNumber(*day);
        } else if (c->combo) {
            // An empty cell selects nothing; e.g. a cell text missing from a 3-item list is
            // appended as index 3 and selected.
            int index = cell.isEmpty() ? -1 : c->combo->findText(cell, Qt::MatchExactly);
            if (index < 0 && !cell.isEmpty() && !c->combo->isEditable()) {
                // A stored text that is not in the list (from an older list or
                // another program) stays selectable, so a change does not erase it.
                c->combo->addItem(cell);
                index = c->combo->count() - 1;
            }
            c->combo->setCurrentIndex(index);
            // Editable choices show the cell text whether or not it matched an item.
            if (c->combo->isEditable()) c->combo->setEditText(cell);
        } else {
            showStoredText(c->edit, cell);
        }
    }
}

RegisterEntry RegisterWindow::readEntryFields() {
    RegisterEntry entry;
    for (EntryControl& c : controls_) {
        const RegisterValue value = c.field->value;
        if (c.date) {
            (value == RegisterValue::DocumentDate ? entry.documentDate : entry.payDay) = c.date->dayNumber();
            continue;
        }
        const bool amount =
            value == RegisterValue::Net || value == RegisterValue::Vat || value == RegisterValue::Discount;
        // fillEmptyAmount runs first, so an empty amount field is read as whatever it fills in.
        if (amount) fillEmptyAmount(c.edit);
        // A fixed choice with nothing selected gives empty text; editable choices and plain edits
        // give their edit's text.
        const QString text = c.combo && !c.combo->isEditable()
                                 ? (c.combo->currentIndex() >= 0 ? c.combo->currentText() : QString())
                                 : c.edit->text();
        std::string* target = nullptr;
        switch (value) {
            case RegisterValue::Text:
                target = &entry.text;
                break;
            case RegisterValue::Comment:
                target = &entry.comment;
                break;
            case RegisterValue::Net:
                target = &entry.net;
                break;
            case RegisterValue::Vat:
                target = &entry.vat;
                break;
            case RegisterValue::Discount:
                target = &entry.discount;
                break;
            case RegisterValue::Status:
                target = &entry.status;
                break;
            // Other values are not taken into the entry.
            default:
                break;
        }
        if (target) *target = text.toStdString();
    }
    return entry;
}

QWidget* RegisterWindow::widgetNamedIn(const std::string& message) const {
    for (const EntryControl& c : controls_)
        if (message.find("\"" + std::string(c.field->label) + "\"") != std::string::npos) return c.widget;
    return nullptr;
}

// --- files ---------------------------------------------------------------------------

std::optional<RegisterBook> RegisterWindow::book() {
    // The folder is read through VZ_lesen on every file access; a failure is shown and gives no
    // book.
    auto folder = VZ_lesen(context_.programFolder);
    if (!folder) {
        showError(folder.error().message);
        return std::nullopt;
    }
    return RegisterBook(member_, *folder);
}

void RegisterWindow::showError(const std::string& message) {
    context_.platform.showMessage(this, MessageKind::Error, QString::fromStdString(message));
}

}  // namespace solvendix::ui
