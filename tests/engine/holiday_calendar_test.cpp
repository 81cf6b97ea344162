/*
 * Tests the holiday calendar: Easter dates, day of year, day codes and names per state, the yearly
 * slot table and the shifting of due dates. It also tests that a HolidayCalendar, which keeps
 * built tables, answers exactly like fresh builds. In these cases positive codes are public
 * holidays, negative codes are observances such as Muttertag, and 0 means no entry. Lookups are
 * checked both through the free functions and through a HolidayCalendar object.
 */
#include "engine/holiday_calendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/date.h"
#include "engine_fixture.h"

namespace solvendix {
namespace {

using engine_test::day;

// State numbers as the calendar takes them; kSaxony comes from an included header.
constexpr int kBadenWuerttemberg = 0;
constexpr int kBayern = 1;
constexpr int kBerlin = 2;
constexpr int kBrandenburg = 3;
constexpr int kSaarland = 11;
constexpr int kSachsenAnhalt = 13;

// The marked years are those where the computed date would land on 25 or 26 April and is moved
// back one week. The rest cover early, late and century years. Years 0 and 10000 give 0.
TEST(HolidayCalendar, EasterSunday) {
    struct Case {
        int year;
        double easter;
    };
    const std::vector<Case> cases = {
        {1954, day(18, 4, 1954)},  // 25 April becomes 18 April
        {1981, day(19, 4, 1981)},  // 26 April becomes 19 April
        {2008, day(23, 3, 2008)},
        {2011, day(24, 4, 2011)},
        {2007, day(8, 4, 2007)},
        {2049, day(18, 4, 2049)},  // 25 April becomes 18 April
        {2076, day(19, 4, 2076)},  // 26 April becomes 19 April
        {2000, day(23, 4, 2000)},
    };
    for (const Case& c : cases) EXPECT_EQ(formatDate(Ostern_berechnen(c.year)), formatDate(c.easter)) << c.year;
    EXPECT_EQ(Ostern_berechnen(0), 0);
    EXPECT_EQ(Ostern_berechnen(10000), 0);
}

TEST(HolidayCalendar, DayOfYear) {
    // Counting starts at 1 and ignores the time of day. 31 December is day 365, or 366 in leap
    // year 2008. NaN or a far-off day number gives 0.
    EXPECT_EQ(Jahrestag(day(1, 1, 2007)), 1);
    EXPECT_EQ(Jahrestag(day(1, 1, 2007) + 0.99), 1);
    EXPECT_EQ(Jahrestag(day(31, 12, 2007)), 365);
    EXPECT_EQ(Jahrestag(day(31, 12, 2008)), 366);
    EXPECT_EQ(Jahrestag(std::nan("")), 0);
    EXPECT_EQ(Jahrestag(1e9), 0);
}

TEST(HolidayCalendar, DayCodesAndNames) {
    struct Case {
        const char* what;
        int state;
        double date;
        int code;
        const char* name;
    };
    // Only one code comes back per day, so several cases pin which entry wins a clash, e.g. Good
    // Friday 2005 on 25 March. In 2008 Mother's Day would fall on Pentecost, 11 May, and moves one
    // week earlier. States 16, 255 and -1 get no state-only holidays but keep the nationwide ones.
    // A NaN date gives code 0.
    const std::vector<Case> cases = {
        {"New Year", kBerlin, day(1, 1, 2007), 1, "Neujahr"},
        {"plain day", kBerlin, day(2, 1, 2007), 0, "kein Feiertag"},
        {"Repentance Day in Saxony", kSaxony, day(21, 11, 2007), 19, "Buß- und Bettag"},
        {"Repentance Day elsewhere", kBadenWuerttemberg, day(21, 11, 2007), 0, "kein Feiertag"},
        {"Repentance Day 2008 in Saxony", kSaxony, day(19, 11, 2008), 19, "Buß- und Bettag"},
        {"Mother's Day stays (2007)", kBerlin, day(13, 5, 2007), -10, "Muttertag"},
        {"Mother's Day moves before Pentecost (2008)", kBerlin, day(4, 5, 2008), -10, "Muttertag"},
        {"Pentecost 2008 is no Mother's Day", kBerlin, day(11, 5, 2008), 13, "Pfingstsonntag"},
        {"slot 366", kBerlin, day(31, 12, 2008), -15, "Silvester"},
        {"Good Friday over Annunciation", kBerlin, day(25, 3, 2005), 9, "Karfreitag"},
        {"Christmas Eve over 4th Advent", kBerlin, day(24, 12, 2006), -20, "Heiligabend"},
        {"winter solstice over 4th Advent", kBerlin, day(22, 12, 2013), -24, "Winteranfang"},
        {"2nd Advent over Immaculate Conception", kBerlin, day(8, 12, 2013), -17, "2. Advent"},
        {"Rose Monday over Valentine's Day", kBerlin, day(14, 2, 1994), -4, "Rosenmontag"},
        {"spring over Palm Sunday", kBerlin, day(21, 3, 2027), -21, "Frühlingsanfang"},
        {"spring over Maundy Thursday", kBerlin, day(21, 3, 1940), -21, "Frühlingsanfang"},
        {"summer", kBerlin, day(21, 6, 2007), -22, "Sommmeranfang"},
        {"Weiberfastnacht", kBerlin, day(15, 2, 2007), -3, "Weiberfastnacht"},
        {"Ash Wednesday", kBerlin, day(21, 2, 2007), -6, "Aschermittwoch"},
        {"Thanksgiving", kBerlin, day(7, 10, 2007), -13, "Erntedankfest"},
        {"Remembrance Sunday", kBerlin, day(18, 11, 2007), 6, "Volkstrauertag"},
        {"Sunday of the Dead", kBerlin, day(25, 11, 2007), 5, "Totensonntag"},
        {"1st Advent", kBerlin, day(2, 12, 2007), -16, "1. Advent"},
        {"Ascension", kBerlin, day(17, 5, 2007), 12, "Christi Himmelfahrt"},
        {"Corpus Christi in Baden-Wuerttemberg", kBadenWuerttemberg, day(7, 6, 2007), 15, "Fronleichnam"},
        {"Corpus Christi not in Berlin", kBerlin, day(7, 6, 2007), 0, "kein Feiertag"},
        {"Epiphany in Saxony-Anhalt", kSachsenAnhalt, day(6, 1, 2007), 16, "Heilige 3 Könige"},
        {"Epiphany not in Berlin", kBerlin, day(6, 1, 2007), 0, "kein Feiertag"},
        {"Assumption in Saarland", kSaarland, day(15, 8, 2007), 17, "Mariä Himmelfahrt"},
        {"Assumption not in Baden-Wuerttemberg", kBadenWuerttemberg, day(15, 8, 2007), 0, "kein Feiertag"},
        {"Reformation Day in Brandenburg", kBrandenburg, day(31, 10, 2007), 18, "Reformationstag"},
        {"Reformation Day not in Bayern", kBayern, day(31, 10, 2007), 0, "kein Feiertag"},
        {"All Saints everywhere", kBerlin, day(1, 11, 2007), 4, "Allerheiligen"},
        {"state 16 gets no Corpus Christi", 16, day(7, 6, 2007), 0, "kein Feiertag"},
        {"state 255 gets no Repentance Day", 255, day(21, 11, 2007), 0, "kein Feiertag"},
        {"state -1 still gets Easter Monday", -1, day(9, 4, 2007), 11, "Ostermontag"},
        {"time of day does not matter", kBerlin, day(25, 12, 2007) + 0.75, 7, "1. Weihnachtstag"},
        {"undecodable date", kBerlin, std::nan(""), 0, "kein Feiertag"},
    };
    HolidayCalendar calendar;
    for (const Case& c : cases) {
        // Both code and name must match.
        const TFeiertag expected{static_cast<std::int16_t>(c.code), c.name};
        EXPECT_EQ(Feiertag_lesen(c.state, c.date), expected) << c.what;
        // Same lookup through the kept tables, which must agree with the fresh build.
        EXPECT_EQ(calendar.Feiertag_lesen(c.state, c.date), expected) << c.what << " (kept tables)";
    }
}

TEST(HolidayCalendar, HolidaysOfBadenWuerttemberg2007) {
    const std::vector<std::pair<double, const char*>> expected = {
        {day(1, 1, 2007), "Neujahr"},          {day(6, 1, 2007), "Heilige 3 Könige"},
        {day(6, 4, 2007), "Karfreitag"},       {day(8, 4, 2007), "Ostersonntag"},
        {day(9, 4, 2007), "Ostermontag"},      {day(1, 5, 2007), "Maifeiertag"},
        {day(17, 5, 2007), "Christi Himmelfahrt"}, {day(27, 5, 2007), "Pfingstsonntag"},
        {day(28, 5, 2007), "Pfingstmontag"},   {day(7, 6, 2007), "Fronleichnam"},
        {day(3, 10, 2007), "Tag der deutschen Einheit"}, {day(1, 11, 2007), "Allerheiligen"},
        {day(18, 11, 2007), "Volkstrauertag"}, {day(25, 11, 2007), "Totensonntag"},
        {day(25, 12, 2007), "1. Weihnachtstag"}, {day(26, 12, 2007), "2. Weihnachtstag"},
    };
    // Walks slots 1 to 365 of the 2007 table, where slot n is 1 January plus n−1 days, and keeps
    // only positive codes. The result must match the expected list in count, order, date and name.
    std::vector<std::pair<double, std::string>> holidays;
    const YearTable table = Feiertage_aufbauen(2007, kBadenWuerttemberg);
    for (int slot = 1; slot <= 365; ++slot)
        if (table.slots[static_cast<std::size_t>(slot)] > 0)
            holidays.emplace_back(day(1, 1, 2007) + slot - 1,
                                  std::string(holidayName(table.slots[static_cast<std::size_t>(slot)])));
    ASSERT_EQ(holidays.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(formatDate(holidays[i].first), formatDate(expected[i].first));
        EXPECT_EQ(holidays[i].second, expected[i].second);
    }
    // In a 365-day year slot 366 stays 0.
    EXPECT_EQ(table.slots[366], 0);
}

TEST(HolidayCalendar, DueDateMovesPastWeekendsAndEveryCode) {
    struct Case {
        const char* what;
        int state;
        double date;
        double due;
    };
    // The due date moves forward while the day is a weekend or carries any non-zero code,
    // observances included. 14.2.2007 is a Wednesday with an observance and 15.2 is
    // Weiberfastnacht, so it lands on 16.2. Christmas Eve 2007 is a Monday, passes both Christmas
    // days and lands on 27.12. Saturday 10.5.2008 passes Pentecost Sunday and Monday to 13.5.
    const std::vector<Case> cases = {
        {"working day stays", kBerlin, day(10, 4, 2007), day(10, 4, 2007)},
        {"Saturday", kBerlin, day(10, 2, 2007), day(12, 2, 2007)},
        {"Sunday", kBerlin, day(10, 6, 2007), day(11, 6, 2007)},
        {"Christmas Eve to 27 December", kBerlin, day(24, 12, 2007), day(27, 12, 2007)},
        {"observances block too", kBerlin, day(14, 2, 2007), day(16, 2, 2007)},
        {"Repentance Day in Saxony", kSaxony, day(21, 11, 2007), day(22, 11, 2007)},
        {"Repentance Day elsewhere", kBayern, day(21, 11, 2007), day(21, 11, 2007)},
        {"weekend, Pentecost Sunday and Monday", kBerlin, day(10, 5, 2008), day(13, 5, 2008)},
        {"time of day is kept", kBerlin, day(24, 12, 2007) + 0.25, day(27, 12, 2007) + 0.25},
    };
    HolidayCalendar calendar;
    for (const Case& c : cases) {
        EXPECT_EQ(Zahltag_verschieben(c.date, c.state), c.due) << c.what;
        EXPECT_EQ(calendar.Zahltag_verschieben(c.date, c.state), c.due) << c.what << " (kept tables)";
    }
    // A NaN date passes through as NaN instead of being moved.
    EXPECT_TRUE(std::isnan(Zahltag_verschieben(std::nan(""), kBerlin)));
}

TEST(HolidayCalendar, KeptTablesEqualFreshBuilds) {
    HolidayCalendar calendar;
    // Alternate states and years so that a table kept under the wrong key shows.
    for (int year : {2007, 2008, 1954, 2007, 2100}) {
        // States from -2 to 17 include values outside the valid set, so these are built, kept and
        // compared too. Every 7th slot of each year is looked up.
        for (int state = -2; state <= 17; ++state) {
            // Whole-table equality first, then single lookups through the kept tables for the same
            // year and state.
            EXPECT_EQ(calendar.table(year, state), Feiertage_aufbauen(year, state)) << year << " " << state;
            for (int slot = 1; slot <= 366; slot += 7) {
                const double date = day(1, 1, year) + slot - 1;
                ASSERT_EQ(calendar.Feiertag_lesen(state, date), Feiertag_lesen(state, date));
            }
        }
    }
}

}  // namespace
}  // namespace solvendix
