/*
 * Decides which invoices are overdue and turns them into five display texts. The file reader walks
 * the stored records in fixed-size steps and tests each record's raw bytes, using field offsets
 * looked up by name. Only records that pass are decoded into a full invoice for their row texts.
 * The decoded and the raw test share one rule.
 */
#include "evaluations/overdue_invoices.h"

#include <string_view>

#include "bookings/invoice_register.h"
#include "core/amount.h"
#include "core/date.h"
#include "store/record_file.h"
#include "store/record_store.h"

namespace solvendix {
namespace {

struct OverdueFields {
    FieldInfo ziel;
    FieldInfo status;
};

// The field positions are looked up by name once, on first use, and then reused for every record
// tested.
const OverdueFields& overdueFields() {
    static const OverdueFields kFields{fieldNamed<TRechnungRec>("Zahlungsziel"), fieldNamed<TRechnungRec>("Status")};
    return kFields;
}

// The rule, on the two fields it looks at. "bezahlt" is plain ASCII, so the
// stored Windows-1252 text and the decoded text compare alike.
bool overdue(double target, std::string_view status, double today) { return today > target && status != kStatusPaid; }

}  // namespace

bool isOverdue(const TRechnungRec& invoice, double today) {
    return overdue(invoice.Zahlungsziel, invoice.Status, today);
}

bool isOverdueRecord(ByteView record, double today) {
    const OverdueFields& fields = overdueFields();
    // Takes the target date and the status straight from the bytes at the looked-up offsets, so
    // records that stay are never fully decoded.
    return overdue(loadScalar<double>(record, fields.ziel.offset), storedChars(record, fields.status), today);
}

std::string overdueCellText(const TRechnungRec& invoice, int column) {
    switch (column) {
        case 0: return std::to_string(invoice.lfd_Nr);
        case 1: return formatDate(invoice.Datum);
        case 2: return invoice.Firma;
        case 3: return formatAmount(invoice.Brutto);
        case 4: return formatDate(invoice.Zahlungsziel);
        default: return {};
    }
}

OverdueRow overdueRow(const TRechnungRec& invoice) {
    OverdueRow row;
    for (int column = 0; column < kOverdueColumns; ++column)
        row[static_cast<std::size_t>(column)] = overdueCellText(invoice, column);
    return row;
}

Expected<std::vector<OverdueRow>> readOverdueInvoices(const std::string& path, double today, FileWait& wait) {
    std::vector<OverdueRow> rows;
    // A missing file gives an empty list, not an error, while a read failure passes on the
    // reader's error.
    if (!fileExists(path)) return rows;
    auto content = readContent(path, TRechnungRec::kSize, wait);
    if (!content) return content.error();
    const ByteView bytes(*content);
    // Only whole records are visited: with two and a half records' worth of bytes, two are tested
    // and the remainder is skipped.
    for (std::size_t offset = 0; offset + TRechnungRec::kSize <= bytes.size(); offset += TRechnungRec::kSize) {
        const ByteView record = bytes.subspan(offset, TRechnungRec::kSize);
        if (isOverdueRecord(record, today)) rows.push_back(overdueRow(decodeRecord<TRechnungRec>(record)));
    }
    return rows;
}

}  // namespace solvendix
