/*
 * Builds, per year and federal state, a table of day codes from fixed dates and from dates counted
 * from Easter, Christmas and October Sundays, and answers holiday and due-date questions from it.
 * Feiertage_aufbauen writes the codes through TableWriter; HolidayCalendar caches each table under
 * its year and state and looks codes up by day of the year. holidayName turns a code into text:
 * positive codes are public holidays, negative ones named days.
 */
#include "engine/holiday_calendar.h"

#include <cmath>

#include "core/date.h"

namespace solvendix {
namespace {

// Indexed by a positive day code; entry 0 is never returned because holidayName sends code 0 to
// kNoHolidayName.
constexpr std::array<std::string_view, 20> kHolidayNames = {
    "",
    "Neujahr",
    "Maifeiertag",
    "Tag der deutschen Einheit",
    "Allerheiligen",
    "Totensonntag",
    "Volkstrauertag",
    "1. Weihnachtstag",
    "2. Weihnachtstag",
    "Karfreitag",
    "Ostersonntag",
    "Ostermontag",
    "Christi Himmelfahrt",
    "Pfingstsonntag",
    "Pfingstmontag",
    "Fronleichnam",
    "Heilige 3 Könige",
    "Mariä Himmelfahrt",
    "Reformationstag",
    "Buß- und Bettag",
};

constexpr std::array<std::string_view, 25> kObservanceNames = {
    "",
    "Mariä Lichtmeß",
    "Valentinstag",
    "Weiberfastnacht",
    "Rosenmontag",
    "Fastnacht",
    "Aschermittwoch",
    "Mariä Verkündigung",
    "Palmsonntag",
    "Gründonnerstag",
    "Muttertag",
    "Peter und Paul",
    "Mariä Geburt",
    "Erntedankfest",
    "Mariä Empfängnis",
    "Silvester",
    "1. Advent",
    "2. Advent",
    "3. Advent",
    "4. Advent",
    "Heiligabend",
    "Frühlingsanfang",
    "Sommmeranfang",
    "Herbstanfang",
    "Winteranfang",
};

// The years the table builder and date lookups accept at all, wider than the 1900..2099 span in
// which the Easter rule holds.
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

bool knownState(int state) { return state >= 0 && state <= 15; }

// Out-of-range states all share one table.
int stateKey(int state) { return knownState(state) ? state : -1; }

bool inCalendarRange(double date) {
    return std::isfinite(date) && date >= dayNumberOf(kFirstYear, 1, 1) && date < dayNumberOf(kLastYear, 12, 31) + 1;
}

bool isWeekend(int day) { return isoWeekday(day) >= 6; }

bool stateIn(int state, std::initializer_list<int> states) {
    for (const int s : states)
        if (s == state) return true;
    return false;
}

// Slot = day number minus 1 January plus 1, so 1 February gives slot 32; a day that falls outside
// slots 1..366 is dropped.
class TableWriter {
public:
    TableWriter(YearTable& table, int year) : table_(table), january1_(dayNumberOf(year, 1, 1)), year_(year) {}

    void set(int day, int code) {
        const int slot = day - january1_ + 1;
        if (slot >= 1 && slot <= 366) table_.slots[static_cast<std::size_t>(slot)] = static_cast<std::int8_t>(code);
    }
    void set(int month, int dayOfMonth, int code) { set(dayNumberOf(year_, month, dayOfMonth), code); }

private:
    YearTable& table_;
    int january1_;
    int year_;
};

}  // namespace

int holidayCalendarFirstDay() { return dayNumberOf(kHolidayCalendarFirstYear, 1, 1); }
int holidayCalendarLastDay() { return dayNumberOf(kHolidayCalendarLastYear, 12, 31); }

bool inHolidayCalendarYears(double dayNumber) {
    return std::isfinite(dayNumber) && dayNumber >= holidayCalendarFirstDay() &&
           dayNumber < holidayCalendarLastDay() + 1;
}

std::string_view holidayName(int code) {
    if (code > 0 && code < static_cast<int>(kHolidayNames.size())) return kHolidayNames[static_cast<std::size_t>(code)];
    if (code < 0 && -code < static_cast<int>(kObservanceNames.size()))
        return kObservanceNames[static_cast<std::size_t>(-code)];
    return kNoHolidayName;
}

int Jahrestag(double date) {
    if (!inCalendarRange(date)) return 0;
    const int day = wholeDay(date);
    return day - dayNumberOf(civilDateOf(day).year, 1, 1) + 1;
}

double Ostern_berechnen(int year) {
    if (year < kFirstYear || year > kLastYear) return 0;
    // The terms of Gauss's rule: 22 + d + e is Easter's day counted in March, and past 31 it
    // becomes day d + e - 9 of April.
    const int a = year % 19;
    const int b = year % 4;
    const int c = year % 7;
    const int d = (19 * a + 24) % 30;
    const int e = (2 * b + 4 * c + 6 * d + 5) % 7;
    int month = 3;
    int day = 22 + d + e;
    if (day > 31) {
        month = 4;
        day = d + e - 9;
    }
    // The rule's two exceptions: 26 April becomes 19 April, and 25 April becomes 18 April under
    // the stated d, e and a, so the result stays on or before 25 April.
    if (month == 4 && day == 26) day = 19;
    if (month == 4 && day == 25 && d == 28 && e == 6 && a > 10) day = 18;
    return dayNumberOf(year, month, day);
}

YearTable Feiertage_aufbauen(int year, int state) {
    YearTable table;
    if (year < kFirstYear || year > kLastYear) return table;
    TableWriter w(table, year);

    const int easter = static_cast<int>(Ostern_berechnen(year));
    const int christmas = dayNumberOf(year, 12, 25);
    // isoWeekday runs 1 (Monday) to 7 (Sunday), so a Sunday Christmas gives 18 December and a
    // Monday one 24 December.
    const int fourthAdvent = christmas - isoWeekday(christmas);  // the last Sunday before 25 December

    // Named days are written first and holidays last, so on a shared day the later code wins: with
    // Easter on 23 March, Christi Himmelfahrt (easter + 39) lands on 1 May and replaces code 2.
    w.set(2, 2, -1);
    w.set(2, 14, -2);

    // easter - 45 is a Thursday; stepping back always ends on the Monday easter - 48.
    int roseMonday = easter - 45;
    while (isoWeekday(roseMonday) != 1) --roseMonday;
    w.set(roseMonday - 4, -3);
    w.set(roseMonday, -4);
    w.set(roseMonday + 1, -5);
    w.set(roseMonday + 2, -6);

    w.set(3, 25, -7);
    w.set(easter - 7, -8);
    w.set(easter - 3, -9);

    const int april30 = dayNumberOf(year, 4, 30);
    // isoWeekday % 7 makes Sunday 0, so this is the Sunday on or before 30 April plus two weeks,
    // the second Sunday of May; a Sunday 30 April gives 14 May.
    int mothersDay = april30 - isoWeekday(april30) % 7 + 14;
    if (mothersDay == easter + 49) mothersDay -= 7;
    w.set(mothersDay, -10);

    w.set(6, 29, -11);
    w.set(9, 8, -12);
    const int october1 = dayNumberOf(year, 10, 1);
    w.set(october1 + (7 - isoWeekday(october1)) % 7, -13);
    w.set(12, 8, -14);
    w.set(12, 31, -15);

    w.set(fourthAdvent - 21, -16);
    w.set(fourthAdvent - 14, -17);
    w.set(fourthAdvent - 7, -18);
    w.set(fourthAdvent, -19);
    w.set(12, 24, -20);

    w.set(3, 21, -21);
    w.set(6, 21, -22);
    w.set(9, 23, -23);
    w.set(12, 22, -24);

    w.set(1, 1, 1);
    w.set(5, 1, 2);
    w.set(10, 3, 3);
    w.set(11, 1, 4);

    // Totensonntag lies four weeks before the fourth Advent and Volkstrauertag one week earlier;
    // for kSaxony, Buß- und Bettag is the Wednesday four days before Totensonntag.
    w.set(fourthAdvent - 28, 5);
    if (state == kSaxony) w.set(fourthAdvent - 32, 19);
    w.set(fourthAdvent - 35, 6);

    w.set(christmas, 7);
    w.set(christmas + 1, 8);

    w.set(easter - 2, 9);
    w.set(easter, 10);
    w.set(easter + 1, 11);
    w.set(easter + 39, 12);
    w.set(easter + 49, 13);
    w.set(easter + 50, 14);

    // State indices not listed, including the -1 that stateKey gives unknown states, get none of
    // these regional holidays.
    if (stateIn(state, {0, 1, 9, 10, 11, 12, 15})) w.set(easter + 60, 15);
    if (stateIn(state, {0, 1, 13})) w.set(1, 6, 16);
    if (stateIn(state, {1, 11})) w.set(8, 15, 17);
    if (stateIn(state, {3, 7, 12, 13, 15})) w.set(10, 31, 18);
    return table;
}

const YearTable& HolidayCalendar::table(int year, int state) {
    // The returned reference stays valid while the calendar lives, because std::map never moves
    // its elements on insert.
    const auto key = std::make_pair(year, stateKey(state));
    auto found = tables_.find(key);
    if (found == tables_.end()) found = tables_.emplace(key, Feiertage_aufbauen(year, key.second)).first;
    return found->second;
}

std::int8_t HolidayCalendar::dayCode(int state, double date) {
    const int slot = Jahrestag(date);
    if (slot == 0) return 0;
    return table(civilDateOf(date).year, state).slots[static_cast<std::size_t>(slot)];
}

TFeiertag HolidayCalendar::Feiertag_lesen(int state, double date) {
    const std::int8_t code = dayCode(state, date);
    return TFeiertag{code, std::string(holidayName(code))};
}

double HolidayCalendar::Zahltag_verschieben(double date, int state) {
    if (!inCalendarRange(date)) return date;
    // Any nonzero code, including the negative named days, or a Saturday or Sunday pushes the date
    // one day on; whole-day steps keep the time of day. E.g. a Saturday moves to Monday, or to
    // Tuesday when that Monday is Ostermontag.
    double day = date;
    while (dayCode(state, day) != 0 || isWeekend(wholeDay(day))) day += 1;
    return day;
}

TFeiertag Feiertag_lesen(int state, double date) {
    HolidayCalendar calendar;
    return calendar.Feiertag_lesen(state, date);
}

double Zahltag_verschieben(double date, int state) {
    HolidayCalendar calendar;
    return calendar.Zahltag_verschieben(date, state);
}

}  // namespace solvendix
