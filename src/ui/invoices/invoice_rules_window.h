#pragma once
// The display rules window of an invoice register: which key "sortieren" uses
// and where the VAT percentage of an invoice comes from. One design for the
// customer rules (TForm_R_Regeln) and the supplier rules (TForm_L_Regeln).

#include <QDialog>
#include <array>
#include <optional>
#include <string>

#include "bookings/invoice_record.h"
#include "bookings/invoice_register.h"
#include "store/settings.h"
#include "ui/app/app_context.h"
#include "ui/bookings/window_opening.h"

class QLabel;
class QRadioButton;
class QShowEvent;

namespace solvendix::ui {

class InvoiceRulesWindow : public QDialog {
    Q_OBJECT

public:
    InvoiceRulesWindow(const AppContext& context, const InvoiceRegister& invoices, QWidget* parent = nullptr);

    // Opens the window modally unless the data folder cannot be had.
    int exec() override;
    // Shows the rates and the stored rules; creates the file with the default
    // rules when it is missing. Runs on every showing.
    void FormActivate();
    // Writes the nine flags over the file's record and closes the window.
    void BitBtnOKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The settings with a usable data folder; the reason otherwise.
    Expected<TIniRec> openingSettings() const;
    // Shows the rates of `settings` (the defaults when they could not be read) and
    // gives the data folder they name; none when it cannot be had (reported).
    std::optional<std::string> showRates(const Expected<TIniRec>& settings);
    void showRules(const TRegelnRec& rules);
    TRegelnRec chosenRules() const;
    void showError(const std::string& message);

    const AppContext& context_;
    const InvoiceRegister& invoices_;
    CheckedOpening<TIniRec> opening_;
    // In the order of the record's flags.
    std::array<QRadioButton*, 9> flags_{};
    QLabel* regularRate_ = nullptr;
    QLabel* reducedRate_ = nullptr;
};

class TForm_R_Regeln final : public InvoiceRulesWindow {
public:
    explicit TForm_R_Regeln(const AppContext& context, QWidget* parent = nullptr)
        : InvoiceRulesWindow(context, customerInvoices(), parent) {}
};

class TForm_L_Regeln final : public InvoiceRulesWindow {
public:
    explicit TForm_L_Regeln(const AppContext& context, QWidget* parent = nullptr)
        : InvoiceRulesWindow(context, supplierInvoices(), parent) {}
};

}  // namespace solvendix::ui
