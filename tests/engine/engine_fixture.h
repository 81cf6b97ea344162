/*
 * Helpers that build day numbers, salary periods, record files and settings records for the engine
 * tests.
 */
#pragma once
// Small data folders for the engine tests.

#include <string>
#include <vector>

#include "core/date.h"
#include "core/date_field_times.h"
#include "masterdata/staff_records.h"
#include "store/record_store.h"
#include "store/settings.h"
#include "support/temp_folder.h"

namespace solvendix::engine_test {

// Arguments come in the order day, month, year, the reverse of dayNumberOf.
inline double day(int d, int m, int y) { return dayNumberOf(y, m, d); }

// periodStart is the first of the month with the fixed time of the "DTP_von" field. periodEnd is
// the month's last day with the time of "DTP_bis".
inline double periodStart(int m, int y) {
    return dateFieldValue(day(1, m, y), *dateFieldTimeOfDay("TForm_Personal", "DTP_von"));
}
inline double periodEnd(int m, int y) {
    return dateFieldValue(day(daysInMonth(y, m), m, y), *dateFieldTimeOfDay("TForm_Personal", "DTP_bis"));
}

template <class R>
void writeFile(const testing::TempFolder& folder, std::string_view name, const std::vector<R>& records) {
    folder.write(std::string(name), encodeRecords(records));
}

// Only the number and the validity range are set; all other fields keep their defaults.
inline TGehaltRec period(std::uint16_t number, double from, double to) {
    TGehaltRec p;
    p.P_Nr = number;
    p.Gueltig_von = from;
    p.Gueltig_bis = to;
    return p;
}

struct VatChoice {
    bool quarterly = false;
    bool extension = false;
    bool cashBasis = false;
    int state = 0;
};

// Each pair of flags is set as opposites, so exactly one of UStMonatlich/UStQuartal and one of
// Bilanzrecht/EUeR is true. The cast keeps the low 8 bits, so a state of -1 would become 255.
inline TIniRec settingsWith(const VatChoice& choice) {
    TIniRec s;
    s.UStMonatlich = !choice.quarterly;
    s.UStQuartal = choice.quarterly;
    s.Dauerfrist = choice.extension;
    s.Bilanzrecht = !choice.cashBasis;
    s.EUeR = choice.cashBasis;
    s.Bundesland = static_cast<std::uint8_t>(choice.state);
    return s;
}

}  // namespace solvendix::engine_test
