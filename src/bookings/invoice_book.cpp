/*
 * Carries out the invoice register's file actions and the helpers they need: a record built from
 * the entry texts, the gross amount, and the order a sort leaves the invoices in. Each action
 * hands a lambda to changeRecordFile or changeShownLine. The lambda edits the whole content in
 * memory and notes in `changed` the records it touched, and the call gives back the content for a
 * RegisterUpdate with the grid row to select. New invoices take the number count + 1 and changed
 * ones keep theirs, while erase and sort renumber from the first record they moved.
 */
#include "bookings/invoice_book.h"

#include <string_view>
#include <utility>

#include "bookings/booking_texts.h"
#include "bookings/register_amounts.h"
#include "core/amount.h"
#include "core/exchange_sort.h"
#include "store/record_changes.h"
#include "store/record_file.h"
#include "store/record_store.h"

namespace solvendix {
namespace {

// Every count below is content.size() / kSize, so bytes after the last whole record are not
// counted.
constexpr std::size_t kSize = TRechnungRec::kSize;

// Gives the TRechnungRec field name that fieldNamed looks up. Status, and any value outside the
// listed keys, falls through to "Status".
std::string_view fieldOf(InvoiceSortKey key) {
    switch (key) {
        case InvoiceSortKey::Datum: return "Datum";
        case InvoiceSortKey::Name: return "Firma";
        case InvoiceSortKey::Netto: return "Netto";
        case InvoiceSortKey::Ziel: return "Zahlungsziel";
        case InvoiceSortKey::Zahlung: return "Zahlungsdatum";
        case InvoiceSortKey::Status: break;
    }
    return "Status";
}

}  // namespace

// Example: net 100, rate 19, discount 2 gives 100 + 1 × 19 = 119 with VAT, then 119 − 2 × 1,19 =
// 116,62 (up to binary rounding).
double invoiceGross(double net, float vatRate, int discount) {
    const long double n = net;
    // The sum is rounded to a double before the discount is taken from it.
    const double withVat = static_cast<double>(n + (n / 100.0L) * static_cast<long double>(vatRate));
    const long double b = withVat;
    return static_cast<double>(b - static_cast<long double>(discount) * (b / 100.0L));
}

// The net text is checked before the VAT text, so only the first bad field is reported.
Expected<TRechnungRec> invoiceFromEntry(const InvoiceEntry& entry) {
    auto net = parseEntryAmount(kNetLabel, entry.netText);
    if (!net) return net.error();
    auto vat = parseSingleEntryAmount(kVatLabel, entry.vatText);
    if (!vat) return vat.error();
    TRechnungRec invoice;
    invoice.Datum = entry.Datum;
    invoice.Firma = entry.Firma;
    invoice.Netto = *net;
    invoice.MwStSatz = *vat;
    // A discount outside 0..20 is clamped before it is narrowed to a byte: 25 becomes 20 and −3
    // becomes 0.
    invoice.Skonto = static_cast<std::uint8_t>(std::clamp(entry.Skonto, 0, 20));
    invoice.Brutto = invoiceGross(invoice.Netto, invoice.MwStSatz, invoice.Skonto);
    // The gross amount comes from the net amount, so an amount too large to show is reported
    // against the net field and its text.
    if (!fitsAmountDisplay(invoice.Brutto)) return Error{amountTooLargeInField(kNetLabel, entry.netText)};
    invoice.Zahlungsziel = entry.Zahlungsziel;
    invoice.Status = entry.Status;
    invoice.Zahlungsdatum = entry.Zahlungsdatum;
    return invoice;
}

// Texts are compared as string_views. Every other key here (Datum, Netto, Zahlungsziel,
// Zahlungsdatum) is stored as an 8-byte double and is read as one at its offset.
std::vector<std::size_t> invoiceSortOrder(ByteView content, InvoiceSortKey key) {
    const std::size_t count = content.size() / kSize;
    const FieldInfo field = fieldNamed<TRechnungRec>(fieldOf(key));
    if (field.kind == FieldKind::String) {
        std::vector<std::string_view> texts;
        texts.reserve(count);
        for (std::size_t i = 0; i < count; ++i) texts.push_back(storedChars(recordAt(content, kSize, i), field));
        // char_traits<char> compares as unsigned char: the byte order of the codes.
        return exchangeSortOrder(count, [&](std::size_t a, std::size_t b) { return texts[a] < texts[b]; });
    }
    std::vector<double> keys;
    keys.reserve(count);
    for (std::size_t i = 0; i < count; ++i) keys.push_back(loadScalar<double>(recordAt(content, kSize, i), field.offset));
    return exchangeSortOrderByKey(keys);
}

// The folder and the file names are joined with no separator added.
InvoiceBook::InvoiceBook(const InvoiceRegister& invoices, const std::string& dataFolder)
    : path_(dataFolder + std::string(invoices.fileName)),
      rulesPath_(dataFolder + std::string(invoices.rulesFileName)),
      masterPath_(dataFolder + std::string(invoices.masterFileName)) {}

Status InvoiceBook::ensureFile() const {
    if (fileExists(path_)) return {};
    return RecordFile::createIfMissing(path_);
}

Expected<Bytes> InvoiceBook::readContent(FileWait& wait) const { return solvendix::readContent(path_, kSize, wait); }

// The capacity is checked inside the change, on the content read while the file is held. A full
// file returns an error and nothing is appended.
Expected<RegisterUpdate> InvoiceBook::saveNew(const TRechnungRec& invoice, FileWait& wait) const {
    auto content = changeRecordFile(path_, kSize, wait, [&](Bytes& content, ChangedRecords& changed) -> Status {
        const std::size_t count = content.size() / kSize;
        if (count >= kRegisterCapacity) return Error{fileFullMessage(path_, kRegisterCapacity)};
        TRechnungRec numbered = invoice;
        numbered.lfd_Nr = static_cast<std::int32_t>(count + 1);
        appendRecord(content, encodeRecord(numbered), changed);
        return {};
    });
    if (!content) return content.error();
    RegisterUpdate update{std::move(*content)};
    // Rows count from 1, so the new size divided by kSize is the appended invoice's row. Example:
    // 4 invoices give number 5 and row 5.
    update.rowToSelect = update.content.size() / kSize;
    return update;
}

// changeShownLine finds record `number` and compares it with `shown` before the lambda runs. The
// returned row equals the kept number.
Expected<RegisterUpdate> InvoiceBook::saveChanged(std::int64_t number, ByteView shown, const TRechnungRec& invoice,
                                                  FileWait& wait) const {
    return changeShownLine(path_, kSize, number, shown, wait, [&](Bytes& content, std::size_t index, ChangedRecords& changed) {
        TRechnungRec numbered = invoice;
        numbered.lfd_Nr = static_cast<std::int32_t>(number);
        overwriteRecord(content, index, encodeRecord(numbered), changed);
        return static_cast<std::size_t>(number);
    });
}

// The row is worked out from the count before the removal. Renumbering starts at the removed
// index, so every later invoice moves down by one number.
Expected<RegisterUpdate> InvoiceBook::erase(std::int64_t number, ByteView shown, FileWait& wait) const {
    return changeShownLine(path_, kSize, number, shown, wait, [&](Bytes& content, std::size_t index, ChangedRecords& changed) {
        const std::size_t row = rowAfterDeleting(index, content.size() / kSize);
        removeRecord(content, kSize, index, changed);
        renumberRecords<TRechnungRec>(content, index, changed);
        return row;
    });
}

// The rules are read before the invoice file is opened, so a missing rules file returns its error
// with the invoices untouched.
Expected<RegisterUpdate> InvoiceBook::sort(std::size_t row, FileWait& wait) const {
    auto rules = readInvoiceRules(rulesPath_, wait);
    if (!rules) return rules.error();
    const InvoiceSortKey key = sortKeyOf(*rules);
    bool sorted = false;
    auto content = changeRecordFile(path_, kSize, wait, [&](Bytes& content, ChangedRecords& changed) -> Status {
        // With fewer than two invoices nothing changes, `sorted` stays false and row 1 is
        // selected.
        if (content.size() / kSize < 2) return {};
        // The whole content is reordered from record 0, and then every record is renumbered to
        // match its new position.
        reorderContent(content, kSize, 0, invoiceSortOrder(content, key), changed);
        renumberRecords<TRechnungRec>(content, 0, changed);
        sorted = true;
        return {};
    });
    if (!content) return content.error();
    RegisterUpdate update{std::move(*content)};
    update.rowToSelect = sorted ? row : 1;
    return update;
}


}  // namespace solvendix
