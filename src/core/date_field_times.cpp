/*
 * Looks up the fixed time of day of a window's date field and puts it on a chosen day. The table
 * pairs a window name and a field name with an hour, minute, second and centisecond, and the same
 * field name can have different times in different windows. dateFieldTimeOfDay scans the table in
 * order and gives the first matching entry's fraction, or nothing for an unlisted pair.
 * dateFieldValue then adds that fraction to a whole day.
 */
#include "core/date_field_times.h"

#include <array>
#include <cmath>

#include "core/date.h"

namespace solvendix {
namespace {

constexpr std::array<DateFieldTime, 33> kDateFieldTimes = {{
    {"TForm_Rech", "DTP_RD", 22, 35, 6, 63},
    {"TForm_Lieferungen", "DTP_RD", 22, 35, 6, 63},
    {"TForm_Rech", "DTP_ZZ", 12, 25, 14, 21},
    {"TForm_Lieferungen", "DTP_ZZ", 12, 25, 14, 21},
    {"TForm_Rech", "DTP_ZE", 12, 0, 0, 0},
    {"TForm_Lieferungen", "DTP_ZA", 12, 0, 0, 0},
    {"TForm_Personal", "DTP_von", 23, 16, 46, 61},
    {"TForm_Personal", "DTP_bis", 23, 16, 53, 1},
    {"TForm_Raumkosten", "DTP_Datum", 19, 44, 53, 87},
    {"TForm_Versicherung", "DTP_Datum", 19, 44, 53, 87},
    {"TForm_Kfz", "DTP_Datum", 19, 44, 53, 87},
    {"TForm_WerbeReise", "DTP_Datum", 19, 44, 53, 87},
    {"TForm_Rep", "DTP_Datum", 19, 44, 53, 87},
    {"TForm_sonst_Kosten", "DTP_Datum", 19, 44, 53, 87},
    {"TForm_sonst_Erlos", "DTP_Datum", 19, 44, 53, 87},
    {"TForm_K_Werte", "DTP_Datum", 19, 44, 53, 87},
    {"TForm_Kasse", "DTP_Datum", 19, 44, 53, 87},
    {"TForm_Raumkosten", "DTP_Date", 22, 24, 50, 93},
    {"TForm_Versicherung", "DTP_Date", 13, 15, 36, 70},
    {"TForm_Kfz", "DTP_Date", 22, 8, 7, 77},
    {"TForm_WerbeReise", "DTP_Date", 21, 22, 2, 62},
    {"TForm_Rep", "DTP_Date", 22, 47, 15, 13},
    {"TForm_sonst_Kosten", "DTP_Date", 15, 14, 7, 78},
    {"TForm_sonst_Erlos", "DTP_Date", 21, 20, 39, 97},
    {"TForm_K_Werte", "DTP_Date", 10, 48, 11, 99},
    {"TForm_Kasse", "DTP_Date", 21, 51, 11, 56},
    {"TForm_Kasse_A_Bestand", "DTP_Datum", 19, 53, 41, 11},
    {"TForm_Knt_Stand_ber", "DTP_Datum", 23, 21, 40, 40},
    {"TForm_Zinsertrag", "DTP_Dat", 22, 16, 59, 10},
    {"TForm_Zinsaufwand", "DTP_Dat", 22, 16, 59, 10},
    {"TForm_Kredit", "DTP_Dat", 22, 16, 59, 10},
    {"TForm_Steuern", "DTP_Zahltag", 22, 2, 11, 85},
    {"TForm_alte_Daten", "DTP_Datum", 0, 12, 54, 8},
}};

}  // namespace

// Centiseconds become milliseconds for timeOfDay; an entry of 12:00:00.00 gives 0.5.
double DateFieldTime::fraction() const { return timeOfDay(hour, minute, second, centisecond * 10); }

std::optional<double> dateFieldTimeOfDay(std::string_view window, std::string_view field) {
    for (const auto& entry : kDateFieldTimes)
        if (entry.window == window && entry.field == field) return entry.fraction();
    return std::nullopt;
}

// Floors first, so a time already on the day is dropped: day 45000.3 with fraction 0.5 gives
// 45000.5.
double dateFieldValue(double day, double timeOfDayFraction) { return std::floor(day) + timeOfDayFraction; }

}  // namespace solvendix
