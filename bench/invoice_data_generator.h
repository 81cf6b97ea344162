#pragma once
// A full invoice file for the speed measurements: invoices over about four
// years around `today`, 3,000 names, random amounts, discounts and states.

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bookings/invoice_book.h"
#include "bookings/invoice_record.h"
#include "store/record_store.h"

namespace solvendix::bench {

inline Bytes randomInvoices(std::size_t count, double today, unsigned seed, std::string_view nameSuffix = {}) {
    const char* statuses[] = {"bezahlt", "offen", "voraussichtlich"};
    std::mt19937 random(seed);
    std::vector<TRechnungRec> records(count);
    for (TRechnungRec& r : records) {
        r.Datum = today - 1000 + static_cast<double>(random() % 1400) + 0.941049;
        r.Firma = "Kunde " + std::to_string(random() % 3000) + std::string(nameSuffix);
        r.Netto = static_cast<double>(random() % 1000000) / 100.0;
        r.MwStSatz = 19;
        r.Skonto = static_cast<std::uint8_t>(random() % 3);
        r.Brutto = invoiceGross(r.Netto, r.MwStSatz, r.Skonto);
        r.Zahlungsziel = r.Datum + 30;
        r.Status = statuses[random() % 3];
        r.Zahlungsdatum = r.Zahlungsziel;
    }
    renumber(records);
    return encodeRecords(records);
}

}  // namespace solvendix::bench
