#pragma once
// Dates are day numbers: days since 30.12.1899, the fraction being the time of day.

#include <optional>
#include <string>
#include <string_view>

namespace solvendix {

struct CivilDate {
    int year = 1899;
    int month = 12;
    int day = 30;
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);

// Whole day number of a calendar day.
int dayNumberOf(int year, int month, int day);
inline int dayNumberOf(const CivilDate& d) { return dayNumberOf(d.year, d.month, d.day); }

// Calendar day of a day number; the time of day is ignored (the day is the floor).
CivilDate civilDateOf(double dayNumber);

// The calendar day alone, without time of day.
int wholeDay(double dayNumber);

// Fraction of a day for a time of day.
double timeOfDay(int hour, int minute, int second, int millisecond = 0);

// 1 = Monday ... 7 = Sunday.
int isoWeekday(double dayNumber);
int isoWeekNumber(double dayNumber);

// Moves by whole months, keeping the time of day; the day is cut to the length of
// the target month (31.01. + 1 month = 28./29.02.).
double addMonths(double dayNumber, int months);

// "dd.mm.yyyy"
std::string formatDate(double dayNumber);
// "hh:mm"
std::string formatTime(double dayNumber);
// Accepts "d.m.yyyy" and "dd.mm.yyyy"; gives the whole day.
std::optional<double> parseDate(std::string_view text);

}  // namespace solvendix
