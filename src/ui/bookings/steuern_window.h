#pragma once
// The tax register TForm_Steuern ("betriebliche Steuern"): the taxes recorded by
// hand together with the generated VAT, payroll-tax and social-contribution
// rows, sorted by day of payment, over an entry panel for the recorded taxes.
// Generated rows are shown but refused for "ändern" and "löschen".

#include <QDialog>
#include <optional>
#include <string>

#include "bookings/tax_register.h"
#include "store/settings.h"
#include "ui/app/app_context.h"
#include "ui/bookings/window_opening.h"
#include "ui/widgets/row_list_model.h"

class QComboBox;
class QLineEdit;
class QShowEvent;

namespace solvendix::ui {

class DateField;
class GridOverPanel;
class RegisterButtonRow;
class StringGrid;

class TForm_Steuern final : public QDialog {
    Q_OBJECT

public:
    explicit TForm_Steuern(const AppContext& context, QWidget* parent = nullptr);

    // Opens the window modally, unless its settings or file cannot be had: then
    // the reason is shown and the window does not appear at all.
    int exec() override;
    void FormActivate();
    // Builds the list afresh and selects the given row (1 = top row).
    void SG_anzeigen(int row);
    // The recorded row selected in the grid; none for a generated row or the
    // empty display.
    const TaxRegisterRow* DS_bestimmen() const;

    void BitBtn_newClick();
    void BitBtn_changeClick();
    void BitBtn_saveClick();
    void BitBtn_eraseClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    QWidget* buildEntryPanel(QWidget* parent);
    QWidget* buildButtons(GridOverPanel& area);

    void showRows(TaxRegisterRows rows, int row);
    void selectRow(int row);
    // The highlighted row of the list (1 = top row); 0 for none or the empty display.
    int selectedRow() const;
    // Shows the refusal for a generated row; false when the row is a recorded one.
    bool refusedAsGenerated(TaxAction action);
    // After a change: the list afresh; when another workstation changed the
    // record first, the reason naming the file at `path`, and the record's row
    // selected where it still is.
    void showUpdate(const Expected<TaxUpdate>& update, int row, const std::string& path);
    Expected<TIniRec> openingSettings() const;
    std::optional<TaxRegister> taxRegister();
    void showUnavailable(const std::string& message);
    void showError(const std::string& message);

    const AppContext& context_;
    CheckedOpening<TIniRec> opening_;
    const TaxRegisterRows& rows() const;
    int row_ = 1;  // the remembered row, 1 = top row
    // The recorded row "ändern" opened, as it was shown.
    std::optional<TaxRegisterRow> editing_;

    StringGrid* grid_ = nullptr;
    RowListModel<TaxRegisterRow>* model_ = nullptr;
    QComboBox* kind_ = nullptr;
    QLineEdit* remark_ = nullptr;
    QLineEdit* amount_ = nullptr;
    DateField* payDay_ = nullptr;
    RegisterButtonRow* buttons_ = nullptr;
};

}  // namespace solvendix::ui
