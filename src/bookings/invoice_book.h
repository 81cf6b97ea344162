#pragma once
// The file operations of one invoice register ("Rechnung.dat" or
// "Lieferung.dat"): every call is one self-contained action (wait until the file
// is free, read or change, close). A new invoice is appended and a changed one
// rewritten in place; a delete or a sort replaces the file at once.
//
// "ändern" and "löschen" hand back the bytes of the invoice the window showed;
// nothing is written when that invoice no longer stands at its place.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bookings/invoice_record.h"
#include "bookings/invoice_register.h"
#include "bookings/invoice_rules.h"
#include "bookings/register_book.h"
#include "core/expected.h"
#include "core/record_codec.h"
#include "store/file_wait.h"

namespace solvendix {

// What the user typed and chose in the entry panel.
struct InvoiceEntry {
    double Datum = 0;
    std::string Firma;
    std::string netText;  // "Netto-Betrag"
    std::string vatText;  // "MwSt %"
    int Skonto = 0;
    double Zahlungsziel = 0;
    std::string Status;
    double Zahlungsdatum = 0;
};

inline constexpr std::string_view kNetLabel = "Netto-Betrag";
inline constexpr std::string_view kVatLabel = "MwSt %";

// B = N + (N / 100) × p, rounded to a double, then B − s × (B / 100).
double invoiceGross(double net, float vatRate, int discount);

// The record the entry describes (its running number still 0). An empty amount
// counts as 0; a text that is no number, or an amount too large to show, is
// refused with a German message naming the field.
Expected<TRechnungRec> invoiceFromEntry(const InvoiceEntry& entry);

// The order the in-file exchange sort leaves the invoices in: the original
// position of the invoice that ends at each position. Strings compare byte by
// byte on their Windows-1252 codes, a prefix before the longer text.
std::vector<std::size_t> invoiceSortOrder(ByteView content, InvoiceSortKey key);

class InvoiceBook {
public:
    // `dataFolder` as VZ_lesen gives it.
    InvoiceBook(const InvoiceRegister& invoices, const std::string& dataFolder);

    const std::string& path() const { return path_; }
    const std::string& rulesPath() const { return rulesPath_; }
    const std::string& masterPath() const { return masterPath_; }

    // Creates the invoice file empty when it does not exist.
    Status ensureFile() const;
    Expected<Bytes> readContent(FileWait& wait) const;

    // Appends the invoice as number count + 1 and selects it. A file that
    // already holds kRegisterCapacity invoices is refused with a message.
    Expected<RegisterUpdate> saveNew(const TRechnungRec& invoice, FileWait& wait) const;
    // Writes the invoice over number `number`, which must still hold `shown`,
    // keeping the number.
    Expected<RegisterUpdate> saveChanged(std::int64_t number, ByteView shown, const TRechnungRec& invoice,
                                         FileWait& wait) const;
    // Deletes number `number`, which must still hold `shown`, and renumbers; the
    // row to select is the same row, or the new last one.
    Expected<RegisterUpdate> erase(std::int64_t number, ByteView shown, FileWait& wait) const;
    // Sorts by the key of the rules file and renumbers; the row to select is
    // `row` (row 1 for files of fewer than two invoices, which stay as they are).
    // A missing rules file changes nothing and is reported.
    Expected<RegisterUpdate> sort(std::size_t row, FileWait& wait) const;

private:


    std::string path_;
    std::string rulesPath_;
    std::string masterPath_;
};

}  // namespace solvendix
