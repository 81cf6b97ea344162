#pragma once
// The register window: a grid of the register file's lines over an entry panel,
// with "neu", "ändern", "löschen", "speichern", "&Schließen" and, where the member
// has it, the sort group. Everything that differs between the registers comes
// from the member's description (bookings/register_member.h).

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "bookings/register_book.h"
#include "bookings/register_member.h"
#include "store/settings.h"
#include "ui/app/app_context.h"
#include "ui/bookings/window_opening.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QShowEvent;
class QWidget;

namespace solvendix::ui {

class DateField;
class GridOverPanel;
class RecordGridModel;
class RegisterButtonRow;
class ShownRecords;
class StringGrid;

class RegisterWindow : public QDialog {
    Q_OBJECT

public:
    RegisterWindow(const AppContext& context, const RegisterMember& member, QWidget* parent = nullptr);

    const RegisterMember& member() const { return member_; }

    // Opens the window modally, unless its settings or file cannot be had: then
    // the reason is shown and the window does not appear at all.
    int exec() override;
    // Re-initialises the window; runs on every showing.
    void FormActivate();
    // Refills the grid from the file and selects the given row (1 = first line;
    // 0 or an empty file gives the empty display).
    void fillGrid(int row);
    // Sorts the file by the current key and renumbers it; gives the file as the
    // sort left it (none when it failed, which is reported).
    std::optional<Bytes> sortFile();

    void BitBtn_newClick();
    void BitBtn_changeClick();
    void BitBtn_saveClick();
    void BitBtn_eraseClick();
    void RadioButton_RechDatClick();
    void RadioButton_ZahltagClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct EntryControl {
        const RegisterEntryField* field = nullptr;
        QWidget* widget = nullptr;
        QLineEdit* edit = nullptr;   // text and amount fields, and the edit part of editable choices
        QComboBox* combo = nullptr;  // choices
        DateField* date = nullptr;
    };

    void buildWindow();
    QWidget* buildEntryPanel(QWidget* parent);
    QWidget* buildButtons(GridOverPanel& area);
    EntryControl* control(RegisterValue value);
    QWidget* firstEntryWidget() const;

    // "ändern" and "löschen" need a line; with one, every action is offered.
    void enableLineButtons(bool hasLines);
    void sortBy(SortKey key);
    // Shows the sorted file, or reads it afresh after a failed sort.
    void showSorted(std::optional<Bytes> sorted);
    // The settings, and the file created where missing; the reason otherwise.
    Expected<TIniRec> openingSettings() const;

    void showUnavailable(const std::string& message);
    void dropForeignItems();
    void resetEntryFields();
    void loadEntryFields(int row);
    RegisterEntry readEntryFields();
    QWidget* widgetNamedIn(const std::string& message) const;

    std::optional<RegisterBook> book();
    void showError(const std::string& message);

    const AppContext& context_;
    const RegisterMember& member_;
    CheckedOpening<TIniRec> opening_;
    SortKey sortKey_ = SortKey::PayDay;

    StringGrid* grid_ = nullptr;
    RecordGridModel* model_ = nullptr;
    ShownRecords* shown_ = nullptr;  // the lines shown and the one chosen (1 = first line)
    std::vector<EntryControl> controls_;
    RegisterButtonRow* buttons_ = nullptr;
    QGroupBox* sortGroup_ = nullptr;
    QRadioButton* byDocumentDate_ = nullptr;
    QRadioButton* byPayDay_ = nullptr;
};

}  // namespace solvendix::ui
