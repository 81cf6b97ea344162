#pragma once
// The texts an invoice shows in the grid of its window (and in the printout):
// ten columns in grid order.

#include <string>
#include <vector>

#include "bookings/invoice_record.h"

namespace solvendix {

inline constexpr int kInvoiceColumns = 10;

// "lfd. Nr.", "Datum", name, "Netto-Betr.", "MwSt.%", "Skonto %",
// "Brutto-Betr.", "Zahlungsziel", "Status", payment date (only when paid).
std::string invoiceCellText(const TRechnungRec& invoice, int column);
// All ten texts of an invoice's row.
std::vector<std::string> invoiceRowTexts(const TRechnungRec& invoice);

}  // namespace solvendix
