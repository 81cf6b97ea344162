#pragma once
// The cash book TForm_Kasse: the opening record in a fixed row under the column
// titles, the movements below it with the running cash balance, and an entry
// panel that converts between net and gross amounts while the user types.

#include <QDialog>
#include <optional>
#include <string>
#include <string_view>

#include "bookings/cash_book.h"
#include "store/settings.h"
#include "ui/app/app_context.h"
#include "ui/bookings/window_opening.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace solvendix::ui {

class DateField;
class GridOverPanel;
class RecordGridModel;
class RegisterButtonRow;
class ShownRecords;
class StringGrid;
class TForm_Kasse_A_Bestand;
class TForm_Kasse_drucken;

class TForm_Kasse final : public QDialog {
    Q_OBJECT

public:
    explicit TForm_Kasse(const AppContext& context, QWidget* parent = nullptr);

    // Opens the window modally, unless its settings or file cannot be had: then
    // the reason is shown and the window does not appear at all.
    int exec() override;
    void FormActivate();
    // Refills the grid and selects the given row (1 is the opening record, the
    // movements start at 2; rows past the end select the last one).
    void Kasse_anz(int row);
    // Sorts the movements and computes the balances; gives the file as it left
    // it (none when that failed, which is reported).
    std::optional<Bytes> Kasse_sortieren_und_berechnen();
    void NettoInBrutto();
    void BruttoInNetto();
    void ComboBox_ArtChange();
    void BitBtn_newClick();
    void BitBtn_changeClick();
    void BitBtn_saveClick();
    void BitBtn_eraseClick();
    void BitBtn_AnfangClick();
    void BitBtn_PrintClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    QWidget* buildEntryPanel(QWidget* parent);
    QWidget* buildButtons(GridOverPanel& area);
    void setVatAndGrossEnabled(bool enabled);
    void clearVat();
    bool isFromBank() const;
    // The live conversion both ways: `target` follows `source` and the VAT rate.
    // Setting the target's text runs the conversion back, as typing would.
    using Conversion = Expected<CashConversion> (*)(std::string_view, std::string_view);
    void convert(QLineEdit* source, QLineEdit* target, Conversion conversion);
    // Switches the buttons that need a movement (in browse mode only).
    void enableMovementButtons(bool movements);
    // A change refused because another workstation changed the movement first
    // is reported, naming the cash book at `path`.
    void showUpdate(Expected<CashUpdate> update, const std::string& path);
    Expected<TIniRec> openingSettings() const;

    std::optional<CashBook> cashBook();
    // Shows why the cash book cannot be used and leaves only "&Schließen".
    void showUnavailable(const std::string& message);
    void showError(const std::string& message);

    const AppContext& context_;
    CheckedOpening<TIniRec> opening_;
    int conversionDepth_ = 0;  // conversions started by conversions


    StringGrid* grid_ = nullptr;
    RecordGridModel* model_ = nullptr;
    ShownRecords* shown_ = nullptr;  // the records shown and the movement chosen (2 = first movement)
    DateField* documentDate_ = nullptr;
    QComboBox* kind_ = nullptr;
    QLineEdit* description_ = nullptr;
    QComboBox* vat_ = nullptr;
    QLabel* vatLabel_ = nullptr;
    QLineEdit* net_ = nullptr;
    QLineEdit* gross_ = nullptr;
    QLabel* grossLabel_ = nullptr;
    DateField* payDay_ = nullptr;

    RegisterButtonRow* buttons_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* openingButton_ = nullptr;

    TForm_Kasse_A_Bestand* openingWindow_ = nullptr;
    TForm_Kasse_drucken* printWindow_ = nullptr;
};

}  // namespace solvendix::ui
