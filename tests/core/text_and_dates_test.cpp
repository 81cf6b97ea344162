/*
 * Tests integer parsing and its error message, Windows-1252 conversion in both directions,
 * day-number date arithmetic and formatting, and the fixed times of day that date fields carry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/cp1252.h"
#include "core/date.h"
#include "core/date_field_times.h"
#include "core/integer_parse.h"

namespace solvendix {
namespace {

TEST(IntegerParse, ClassicRulesWithTheValueBeforeTheFirstWrongCharacter) {
    // value is what the parse yields even when invalid: the number built before the failing
    // character. So "12a" gives 12, and "2147483648" stops one digit early at 214748364. '$', "0x"
    // and a leading 'x' mark hexadecimal, so "$1F" is 31, and "$FFFFFFFF" fills 32 bits and reads
    // as -1. Leading blanks are allowed; trailing ones make the text invalid.
    const struct {
        const char* text;
        std::int32_t value;
        bool valid;
    } cases[] = {{"12", 12, true},  {"  7", 7, true},   {"-3", -3, true}, {"+4", 4, true}, {"$1F", 31, true},
                 {"0x10", 16, true}, {"x0A", 10, true}, {"12a", 12, false}, {"", 0, false}, {"a", 0, false},
                 {"1 ", 1, false},  {"-", 0, false},
                 // the signed 32-bit range, and 32 bits of hexadecimal digits
                 {"2147483647", 2147483647, true}, {"-2147483648", INT32_MIN, true},
                 {"2147483648", 214748364, false}, {"-2147483649", -214748364, false},
                 {"4294967297", 429496729, false}, {"99999999999999999999", 999999999, false},
                 {"$FFFFFFFF", -1, true}, {"$100000000", 0x10000000, false}};
    for (const auto& c : cases) {
        const auto parsed = parseInteger(c.text);
        EXPECT_EQ(parsed.value, c.value) << c.text;
        EXPECT_EQ(parsed.valid, c.valid) << c.text;
    }
    EXPECT_EQ(invalidIntegerMessage("12a"), "InvalidString: 12a");
    EXPECT_EQ(invalidIntegerMessage(""), "InvalidString: ");
}

TEST(Windows1252, RoundTripsEveryByteAndReplacesWhatItCannotHold) {
    std::string all;
    // Uses bytes 1 to 255 to check that converting to UTF-8 and back leaves them unchanged.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
    EXPECT_EQ(cp1252ToUtf8("\x80\xE4\xDF"), "€äß");
    EXPECT_EQ(utf8ToCp1252("Grüße €"), "Gr\xFC\xDF" "e \x80");
    // Each character outside Windows-1252, and each malformed byte such as 0xFF, becomes one '?'.
    EXPECT_EQ(utf8ToCp1252("日本"), "??");
    EXPECT_EQ(utf8ToCp1252("a\xFF" "b"), "a?b");
}

TEST(Dates, DayNumbersTextsWeeksAndMonths) {
    // Day 0 is 30.12.1899, and the fraction is the time of day. For example 0.941049 × 1440 ≈
    // 1355.1 minutes, shown as 22:35.
    EXPECT_EQ(dayNumberOf(1899, 12, 30), 0);
    EXPECT_EQ(dayNumberOf(2007, 3, 7), 39148);
    EXPECT_EQ(formatDate(39148.941049), "07.03.2007");
    EXPECT_EQ(formatTime(39148.941049), "22:35");
    // Every whole minute of a day shows as itself, not as the minute before.
    for (int minute = 0; minute < 1440; ++minute) {
        char expected[8];
        std::snprintf(expected, sizeof expected, "%02d:%02d", minute / 60, minute % 60);
        ASSERT_EQ(formatTime(dayNumberOf(2024, 5, 6) + timeOfDay(minute / 60, minute % 60, 0)), expected);
    }
    EXPECT_EQ(*parseDate("07.03.2007"), 39148);
    // Impossible dates such as 30 February and incomplete texts give no value.
    EXPECT_FALSE(parseDate("30.02.2007"));
    EXPECT_FALSE(parseDate("1.2007"));
    EXPECT_EQ(isoWeekday(dayNumberOf(2026, 12, 12)), 6);  // a Saturday
    // ISO weeks cross year ends: 29.12.2008 is in week 1, and 3.1.2010 is in week 53.
    EXPECT_EQ(isoWeekNumber(dayNumberOf(2008, 12, 29)), 1);
    EXPECT_EQ(isoWeekNumber(dayNumberOf(2010, 1, 3)), 53);
    // Adding a month to 31 January clamps to the last day of February, the 29th in leap year 2008.
    // Going back two months crosses into the previous year, and a fraction such as 0.25 survives.
    EXPECT_EQ(formatDate(addMonths(dayNumberOf(2008, 1, 31), 1)), "29.02.2008");
    EXPECT_EQ(formatDate(addMonths(dayNumberOf(2007, 1, 15), -2)), "15.11.2006");
    EXPECT_DOUBLE_EQ(addMonths(10.25, 1) - std::floor(addMonths(10.25, 1)), 0.25);
}

TEST(DateFields, KeepTheirFixedTimeOfDay) {
    // Each pair of form and field name has its own fixed fraction; an unknown pair gives no value.
    const double invoiceDate = *dateFieldTimeOfDay("TForm_Rech", "DTP_RD");
    EXPECT_NEAR(invoiceDate, 0.941049, 1e-6);
    EXPECT_NEAR(*dateFieldTimeOfDay("TForm_Personal", "DTP_von"), 0.969984, 1e-6);
    EXPECT_NEAR(*dateFieldTimeOfDay("TForm_Personal", "DTP_bis"), 0.970058, 1e-6);
    EXPECT_DOUBLE_EQ(*dateFieldTimeOfDay("TForm_Rech", "DTP_ZE"), 0.5);
    EXPECT_FALSE(dateFieldTimeOfDay("TForm_Rech", "DTP_XX"));
    const double first = dayNumberOf(2007, 3, 1);
    // dateFieldValue keeps the whole day and swaps the time 0.3 for the field's fraction.
    EXPECT_DOUBLE_EQ(dateFieldValue(first + 0.3, invoiceDate), first + invoiceDate);
}

}  // namespace
}  // namespace solvendix
