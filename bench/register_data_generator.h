/*
 * Builds in-memory register and cash-book files for the benchmarks from one line generator, so
 * both file kinds share the same days and amounts. lineNumber derives every field from the line's
 * index alone. registerFile maps each line to a record type, renumbers the records and encodes
 * them. cashFile puts an opening record first and then passes the encoded file through
 * Kasse_sortieren_und_berechnen.
 */
#pragma once
// Full registers for the speed and memory measurements: 65,000 lines, about
// twenty on every day, in payment-day order as a long-kept register is.

#include <string>
#include <vector>

#include "bookings/cash_book.h"
#include "bookings/register_line.h"
#include "bookings/register_records.h"
#include "core/date.h"
#include "store/record_store.h"

namespace solvendix::bench {

inline constexpr std::size_t kLines = 65000;
inline const double kFirstDay = dayNumberOf(2000, 1, 1);

inline RegisterLine lineNumber(std::size_t i) {
    RegisterLine line;
    line.text = "Sonstiger Ertrag " + std::to_string(i % 97);
    line.comment = "Kommentar zur Buchung Nummer " + std::to_string(i);
    line.net = 100 + static_cast<double>(i % 1000);
    line.vat = 19;
    line.gross = line.net * 1.19;
    line.status = i % 3 == 0 ? "offen" : "bezahlt";
    line.documentDate = kFirstDay + static_cast<double>(i / 20) + 0.8875;
    line.payDay = line.documentDate + 14;
    return line;
}

template <class R, class ToRecord>
Bytes registerFile(ToRecord toRecord) {
    std::vector<R> records;
    records.reserve(kLines);
    for (std::size_t i = 0; i < kLines; ++i) records.push_back(toRecord(lineNumber(i)));
    // The records are renumbered before encoding, so numbers follow the order of the generated
    // lines.
    renumber(records);
    return encodeRecords(records);
}

inline Bytes otherRevenueFile() {
    return registerFile<TSonstRec>([](const RegisterLine& l) {
        TSonstRec r;
        r.Datum = l.documentDate;
        r.Kostenart = l.text;
        r.Kommentar = l.comment;
        r.Netto = static_cast<float>(l.net);
        r.MwSt = static_cast<float>(l.vat);
        r.Brutto = static_cast<float>(l.gross);
        r.Status = l.status;
        r.Tag_der_Zahlung = l.payDay;
        return r;
    });
}

inline Bytes cashFile() {
    std::vector<TKasseRec> records;
    // One extra slot for the opening record.
    records.reserve(kLines + 1);
    records.push_back(openingRecord(kFirstDay));
    for (std::size_t i = 0; i < kLines; ++i) {
        const RegisterLine l = lineNumber(i);
        TKasseRec r;
        r.Datum = l.documentDate;
        // Even indices are incomes and odd indices are expenses.
        r.Art = i % 2 ? "Abgang" : "Zugang";
        r.Beschreibung = l.comment;
        r.Netto = static_cast<float>(l.net);
        r.MwSt = 19;
        r.Brutto = static_cast<float>(l.gross);
        r.Zahltag = l.payDay;
        records.push_back(r);
    }
    Bytes content = encodeRecords(records);
    ChangedRecords changed(content.size() / TKasseRec::kSize);
    // The content returned is what this call has left in it.
    Kasse_sortieren_und_berechnen(content, changed);
    return content;
}

}  // namespace solvendix::bench
