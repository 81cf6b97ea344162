#pragma once
// The display rules of an invoice register ("RRegeln.dat", "LRegeln.dat"): one
// record of nine flags that names the key "sortieren" sorts by and where the VAT
// percentage of a new or changed invoice comes from.

#include <string>
#include <string_view>

#include "bookings/invoice_record.h"
#include "core/expected.h"
#include "store/file_wait.h"

namespace solvendix {

enum class InvoiceSortKey { Datum, Name, Netto, Ziel, Zahlung, Status };
enum class VatSource { Regular, Reduced, Manual };

// The key whose flag is set, the first one when a damaged record sets several;
// the status when none is set (the default record's choice).
InvoiceSortKey sortKeyOf(const TRegelnRec& rules);
VatSource vatSourceOf(const TRegelnRec& rules);

// Creates the file with the default record (sort by status, regular rate) when
// it does not exist; a file without a record gets the default record too.
Status ensureInvoiceRules(const std::string& path, FileWait& wait);
// The record of an existing file. A missing or empty file is refused with
// missingRulesMessage.
Expected<TRegelnRec> readInvoiceRules(const std::string& path, FileWait& wait);
// Writes the record over the file's single record.
Status writeInvoiceRules(const std::string& path, const TRegelnRec& rules, FileWait& wait);

// The rules file is gone (or holds no record) although invoices were entered:
// the action changed nothing.
std::string missingRulesMessage(const std::string& path);

// A VAT rate of the settings (stored as text) as the rules window shows it:
// "( 19,00 % )". A text that is no number counts as 0.
std::string rateLabel(std::string_view settingsRate);
// The rate as the "MwSt %" field shows it: "#0.00".
std::string rateFieldText(std::string_view settingsRate);

}  // namespace solvendix
