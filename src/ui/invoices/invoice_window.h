#pragma once
// The invoice window: a grid of the invoice file over an entry panel, with "neu",
// "ändern", "löschen", "speichern", "sortieren", "drucken" (with "Vorschau" and
// "als PDF speichern" beside it), "Regeln" and "&Schließen". One design for customer invoices (TForm_Rech) and supplier
// invoices (TForm_Lieferungen); what differs comes from the register's
// description (bookings/invoice_register.h).

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "bookings/invoice_book.h"
#include "bookings/invoice_register.h"
#include "printing/printed_page.h"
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
class RecordGridModel;
class RegisterButtonRow;
class ShownRecords;
class StringGrid;

class InvoiceWindow : public QDialog {
    Q_OBJECT

public:
    InvoiceWindow(const AppContext& context, const InvoiceRegister& invoices, QWidget* parent = nullptr);

    const InvoiceRegister& invoices() const { return invoices_; }

    // Opens the window modally unless the data folder cannot be had.
    int exec() override;
    // Re-initialises the window; runs on every showing.
    void FormActivate();
    // Shows the file with the given row selected (1 = first invoice; 0 or an
    // empty file gives the empty display).
    void Rech_anz(int row);

    void BitBtn_newClick();
    void BitBtn_changeClick();
    void BitBtn_saveClick();
    void BitBtn_eraseClick();
    void BitBtn_sortClick();
    // Prints the list as the grid shows it.
    void BitBtn_printClick();
    void BitBtn_PreviewClick();
    void BitBtn_PdfClick();
    void BitBtn_RegelnClick();
    void ComboBox_StatusCloseUp();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    QWidget* buildEntryPanel(QWidget* parent);

    void setBrowseButtons(bool hasInvoices);
    // The printed pages of the grid as shown, every cell text taken from the grid.
    printing::PrintedDocument shownList() const;
    bool mayPrint() const;

    void fillPartnerList(const std::vector<std::string>& names);
    void dropForeignNames();
    void selectName(const QString& name);
    void showPayment(bool shown);
    // The invoice book and the settings naming its data folder, read together.
    struct BookAndSettings {
        InvoiceBook book;
        TIniRec settings;
    };
    // The VAT field as the rules say; false when the rules could not be read.
    bool applyVatRules(const BookAndSettings& opened, bool keepTyped);
    InvoiceEntry readEntry();
    QWidget* fieldNamedIn(const std::string& message) const;

    std::optional<InvoiceBook> book();
    // As book(), with the settings it was read from; for an action that needs both.
    std::optional<BookAndSettings> bookAndSettings();
    void showError(const std::string& message);

    const AppContext& context_;
    const InvoiceRegister& invoices_;
    CheckedOpening<std::string> opening_;  // the data folder
    bool masterMissing_ = false;
    int partnerCount_ = 0;  // list items from the master file; later ones are kept stored names

    StringGrid* grid_ = nullptr;
    RecordGridModel* model_ = nullptr;
    ShownRecords* shown_ = nullptr;  // the invoices shown and the one chosen (1 = first invoice)
    RegisterButtonRow* buttons_ = nullptr;
    QPushButton* sortButton_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* previewButton_ = nullptr;
    QPushButton* pdfButton_ = nullptr;
    QPushButton* rulesButton_ = nullptr;
    DateField* invoiceDate_ = nullptr;
    QComboBox* partner_ = nullptr;
    QLineEdit* net_ = nullptr;
    QLineEdit* vat_ = nullptr;
    QComboBox* discount_ = nullptr;
    DateField* target_ = nullptr;
    QComboBox* status_ = nullptr;
    QLabel* paymentLabel_ = nullptr;
    DateField* payment_ = nullptr;
    QDialog* rulesWindow_ = nullptr;
};

class TForm_Rech final : public InvoiceWindow {
public:
    explicit TForm_Rech(const AppContext& context, QWidget* parent = nullptr)
        : InvoiceWindow(context, customerInvoices(), parent) {}
};

class TForm_Lieferungen final : public InvoiceWindow {
public:
    explicit TForm_Lieferungen(const AppContext& context, QWidget* parent = nullptr)
        : InvoiceWindow(context, supplierInvoices(), parent) {}
};

}  // namespace solvendix::ui
