#pragma once
// Overdue invoices: not paid, and the payment target lies before today. The
// overdue window and `solvendix-cli overdue` show the same rows through this.

#include <array>
#include <string>
#include <vector>

#include "bookings/invoice_record.h"
#include "core/expected.h"
#include "core/record_codec.h"
#include "store/file_wait.h"

namespace solvendix {

inline constexpr int kOverdueColumns = 5;
using OverdueRow = std::array<std::string, kOverdueColumns>;

// Today (a whole day) lies after the target, which carries its field's time of
// day: an invoice due today is not yet overdue. Only "bezahlt" counts as paid.
bool isOverdue(const TRechnungRec& invoice, double today);
// The same for a stored record.
bool isOverdueRecord(ByteView record, double today);

// "lfd.-Nr.", "Rech.-Datum", name, "Brutto €", "Zahlungsziel".
std::string overdueCellText(const TRechnungRec& invoice, int column);
OverdueRow overdueRow(const TRechnungRec& invoice);

// The overdue invoices of a file in file order; a missing file has none.
Expected<std::vector<OverdueRow>> readOverdueInvoices(const std::string& path, double today, FileWait& wait);

}  // namespace solvendix
