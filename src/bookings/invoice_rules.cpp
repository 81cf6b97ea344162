/*
 * Reads and writes the single rules record and turns its flags into a sort key and a VAT source.
 * Creating and writing go through RecordFile::createIfMissing first and then changeRecordFile.
 * Reading refuses a missing or empty file with the same message text.
 */
#include "bookings/invoice_rules.h"

#include "bookings/invoice_register.h"
#include "core/amount.h"
#include "store/record_changes.h"
#include "store/record_file.h"
#include "store/record_store.h"

namespace solvendix {
namespace {

// A settings text that does not parse gives 0.
double rateOf(std::string_view settingsRate) {
    const auto value = parseAmount(settingsRate);
    return value ? *value : 0.0;
}

}  // namespace

// The flags are tested in a fixed order, so the first one set wins. With none set the result is
// Status.
InvoiceSortKey sortKeyOf(const TRegelnRec& rules) {
    if (rules.SortDatum) return InvoiceSortKey::Datum;
    if (rules.SortName) return InvoiceSortKey::Name;
    if (rules.SortNetto) return InvoiceSortKey::Netto;
    if (rules.SortZiel) return InvoiceSortKey::Ziel;
    if (rules.SortZahlung) return InvoiceSortKey::Zahlung;
    return InvoiceSortKey::Status;
}

// With none of the three flags set, the result falls back to the regular rate.
VatSource vatSourceOf(const TRegelnRec& rules) {
    if (rules.MwSt1) return VatSource::Regular;
    if (rules.MwSt2) return VatSource::Reduced;
    if (rules.MwStManuell) return VatSource::Manual;
    return VatSource::Regular;
}

Status ensureInvoiceRules(const std::string& path, FileWait& wait) {
    if (auto created = RecordFile::createIfMissing(path); !created) return created;
    // A file shorter than one record is cleared and given the default record. The clear drops any
    // partial bytes first.
    auto written = changeRecordFile(path, TRegelnRec::kSize, wait, [](Bytes& content, ChangedRecords& changed) {
        if (content.size() < TRegelnRec::kSize) {
            content.clear();
            appendRecord(content, encodeRecord(TRegelnRec{}), changed);
        }
        return Status{};
    });
    if (!written) return written.error();
    return {};
}

Expected<TRegelnRec> readInvoiceRules(const std::string& path, FileWait& wait) {
    // Existence is checked first, so a missing file gives the rules message and not the read's own
    // error.
    if (!fileExists(path)) return Error{missingRulesMessage(path)};
    auto content = readContent(path, TRegelnRec::kSize, wait);
    if (!content) return content.error();
    if (content->size() < TRegelnRec::kSize) return Error{missingRulesMessage(path)};
    // Only the first record is decoded, and any later bytes are ignored.
    return decodeRecord<TRegelnRec>(ByteView(*content).first(TRegelnRec::kSize));
}

Status writeInvoiceRules(const std::string& path, const TRegelnRec& rules, FileWait& wait) {
    if (auto created = RecordFile::createIfMissing(path); !created) return created;
    auto written = changeRecordFile(path, TRegelnRec::kSize, wait, [&](Bytes& content, ChangedRecords& changed) {
        const Bytes record = encodeRecord(rules);
        // A file without a whole record gets this one appended. Otherwise record 0 is overwritten.
        if (content.size() < TRegelnRec::kSize)
            appendRecord(content, record, changed);
        else
            overwriteRecord(content, 0, record, changed);
        return Status{};
    });
    if (!written) return written.error();
    return {};
}

std::string missingRulesMessage(const std::string& path) {
    // The parts of the message are separated by "\r" line breaks, as in the file's other messages.
    return "Die Anzeige-Regeln fehlen (Datei " + path + ").\rEs wurde nichts geändert.\r" +
           std::string(kRulesMissingMessage);
}

// A text that is no number is shown as formatAmount(0) inside the parentheses.
std::string rateLabel(std::string_view settingsRate) { return "( " + formatAmount(rateOf(settingsRate)) + " % )"; }

std::string rateFieldText(std::string_view settingsRate) { return formatAmount(rateOf(settingsRate)); }

}  // namespace solvendix
