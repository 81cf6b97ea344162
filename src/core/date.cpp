/*
 * Converts between calendar days and day numbers (days since 30.12.1899, the fraction being the
 * time of day) by shifting the 1970-based civil-day algorithms by kEpochOffset. Calendar days,
 * weekdays, ISO weeks, month steps and the dd.mm.yyyy text are all taken from the day found by
 * wholeDay. formatTime works on the fraction alone.
 */
#include "core/date.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace solvendix {
namespace {

// Days from 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Counts the year from March, so the leap day falls at the end of the year and the day-of-year
    // formula below needs no leap correction.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

CivilDate civilFromDays(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

constexpr long long kEpochOffset = 25569;  // day number of 1970-01-01

// Rejects empty text and any trailing character; from_chars takes neither blanks nor '+', so " 5"
// and "+5" fail.
std::optional<int> parseNumber(std::string_view text) {
    int value = 0;
    if (text.empty()) return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Worked: 01.01.1970 is civil day 0, so its day number is 0 + 25569 = 25569.
int dayNumberOf(int year, int month, int day) {
    return static_cast<int>(daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
                            kEpochOffset);
}

// Floors, so -0.5 becomes day -1 (29.12.1899). NaN, infinities and magnitudes above 1e8 all become
// day 0, which keeps the int cast and the date algorithms in range.
int wholeDay(double dayNumber) {
    if (!std::isfinite(dayNumber) || std::fabs(dayNumber) > 1e8) return 0;
    return static_cast<int>(std::floor(dayNumber));
}

CivilDate civilDateOf(double dayNumber) { return civilFromDays(wholeDay(dayNumber) - kEpochOffset); }

double timeOfDay(int hour, int minute, int second, int millisecond) {
    return (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + millisecond) / 86400000.0;
}

int isoWeekday(double dayNumber) {
    // Day 0 (30.12.1899) was a Saturday.
    const int offset = ((wholeDay(dayNumber) % 7) + 7) % 7;  // 0 = Saturday
    // Worked: day 2 gives offset 2 and (2 + 5) % 7 + 1 = 1, Monday. Day 0 gives 6, Saturday. The
    // double modulo above keeps negative days in range.
    return (offset + 5) % 7 + 1;
}

int isoWeekNumber(double dayNumber) {
    const int day = wholeDay(dayNumber);
    // The ISO year is the year of the week's Thursday, so the week is the number of whole weeks
    // from 1 January of that year, plus one; a Thursday on 1 January is in week 1.
    const int thursday = day - isoWeekday(day) + 4;  // the Thursday of the same week
    const int yearOfThursday = civilDateOf(thursday).year;
    return (thursday - dayNumberOf(yearOfThursday, 1, 1)) / 7 + 1;
}

double addMonths(double dayNumber, int months) {
    const CivilDate d = civilDateOf(dayNumber);
    const double fraction = dayNumber - std::floor(dayNumber);
    const int monthIndex = d.year * 12 + (d.month - 1) + months;
    // Floor division, so negative month indexes still give months 1 to 12.
    const int year = monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
    const int month = monthIndex - year * 12 + 1;
    // Worked: 31.01.2024 plus 1 month gives month index 2024*12 + 1, which is February 2024, and
    // the day is min(31, 29) = 29.
    const int day = std::min(d.day, daysInMonth(year, month));
    return dayNumberOf(year, month, day) + fraction;
}

std::string formatDate(double dayNumber) {
    const CivilDate d = civilDateOf(dayNumber);
    // Years outside 0..9999 take snprintf, which can write a sign or more than four digits.
    if (d.year < 0 || d.year > 9999) {
        char text[32];
        std::snprintf(text, sizeof text, "%02d.%02d.%04d", d.day, d.month, d.year);
        return text;
    }
    // Lists of many thousand dates are formatted at once; this spares printf.
    std::string text = "00.00.0000";
    // Writes `digits` decimal digits right to left, ending at index `end` of the template; put(9,
    // 2024, 4) fills indexes 6 to 9.
    const auto put = [&text](std::size_t end, int value, int digits) {
        for (int i = 0; i < digits; ++i, value /= 10)
            text[end - static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
    };
    put(1, d.day, 2);
    put(4, d.month, 2);
    put(9, d.year, 4);
    return text;
}

std::string formatTime(double dayNumber) {
    // To the millisecond first: a whole minute stored as a day fraction lies a
    // few nanoseconds below it, and must not show as the minute before.
    const double fraction = dayNumber - std::floor(dayNumber);
    const long long milliseconds = std::llround(fraction * 86'400'000.0);
    // Worked: 0.5 gives 43 200 000 ms, 720 minutes and "12:00". A fraction that rounds up to a
    // whole day gives 1440 minutes, which % 1440 shows as "00:00", not "24:00".
    const int minutes = static_cast<int>(milliseconds / 60'000) % 1440;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
    return text;
}

std::optional<double> parseDate(std::string_view text) {
    const auto firstDot = text.find('.');
    // A third dot stays in the year part and makes its parse fail.
    if (firstDot == std::string_view::npos) return std::nullopt;
    const auto secondDot = text.find('.', firstDot + 1);
    if (secondDot == std::string_view::npos) return std::nullopt;
    const auto day = parseNumber(text.substr(0, firstDot));
    const auto month = parseNumber(text.substr(firstDot + 1, secondDot - firstDot - 1));
    const auto year = parseNumber(text.substr(secondDot + 1));
    if (!day || !month || !year) return std::nullopt;
    // These checks also reject the negative numbers that from_chars accepts.
    if (*year < 1 || *year > 9999 || *month < 1 || *month > 12) return std::nullopt;
    if (*day < 1 || *day > daysInMonth(*year, *month)) return std::nullopt;
    return dayNumberOf(*year, *month, *day);
}

}  // namespace solvendix
