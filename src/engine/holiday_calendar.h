#pragma once
// Public holidays and named days of the German federal states, and the move of a
// due date to the next working day.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/calendar_years.h"

namespace solvendix {

inline constexpr int kSaxony = 12;

// kHolidayCalendarFirstYear and kHolidayCalendarLastYear: see calendar_years.h.
// The first and the last day of those years as day numbers.
int holidayCalendarFirstDay();
int holidayCalendarLastDay();
// Whether the calendar day of a day number lies in those years (false for NaN
// and infinities).
bool inHolidayCalendarYears(double dayNumber);

// Day codes per slot: slot k is the k-th day of the year (1 = 1 January,
// 366 = 31 December of a leap year); slot 0 is unused. 0 means no entry,
// 1..19 a holiday of the positive name table, -1..-24 a day of the negative one.
struct YearTable {
    std::array<std::int8_t, 367> slots{};
    friend bool operator==(const YearTable&, const YearTable&) = default;
};

struct TFeiertag {
    std::int16_t Code = 0;
    std::string Name;
    friend bool operator==(const TFeiertag&, const TFeiertag&) = default;
};

inline constexpr std::string_view kNoHolidayName = "kein Feiertag";

// The name of a day code; "kein Feiertag" for 0 and for codes outside both tables.
std::string_view holidayName(int code);

// Day of the year 1..366 of a date; 0 for a date outside the years 1 to 9999.
int Jahrestag(double date);

// Easter Sunday as a day number; 0 for a year outside 1 to 9999.
double Ostern_berechnen(int year);

// The day codes of a year for a federal state (index 0..15; any other index gets
// only the codes every state shares). A year outside 1 to 9999 has no codes.
YearTable Feiertage_aufbauen(int year, int state);

// Keeps the year tables it has built, per year and state, for the lifetime of the
// object; every answer equals the one a fresh build would give.
class HolidayCalendar {
public:
    const YearTable& table(int year, int state);
    std::int8_t dayCode(int state, double date);
    TFeiertag Feiertag_lesen(int state, double date);
    // The first day from `date` on that carries no code and is neither Saturday nor
    // Sunday; the time of day is kept. A date outside the years 1 to 9999 is
    // returned unchanged.
    double Zahltag_verschieben(double date, int state);

private:
    std::map<std::pair<int, int>, YearTable> tables_;
};

// The same answers from a fresh build, for single questions.
TFeiertag Feiertag_lesen(int state, double date);
double Zahltag_verschieben(double date, int state);

}  // namespace solvendix
