/*
 * Checks that formatAmount writes two decimals after a comma, and checks which texts parseAmount
 * accepts and the error message it gives for the rest.
 */
#include "core/amount.h"

#include <gtest/gtest.h>

namespace solvendix {
namespace {

TEST(AmountFormat, RoundsTheExactBinaryValueHalfAwayFromZero) {
    // Rounding works on the stored double. 2.675 is held slightly below 2.675 and gives 2,67,
    // while 0.125 is exact and rounds away from zero to 0,13. A result that rounds to zero loses
    // its sign, as -0.004 shows.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0,00"},          {-0.0, "0,00"},        {-0.004, "0,00"},      {1234.5, "1234,50"},
        {0.125, "0,13"},      {-0.125, "-0,13"},     {2.675, "2,67"},       {1.005, "1,00"},
        {0.995, "0,99"},      {999.995, "1000,00"},  {-250, "-250,00"},     {19, "19,00"},
        {100, "100,00"},      {12.5, "12,50"},       {1e7, "10000000,00"},  {0.005, "0,01"},
        {static_cast<double>(0.1f), "0,10"},         {9.995, "9,99"},
        {0.375, "0,38"},      {-2.625, "-2,63"},     {1e12 + 0.125, "1000000000000,13"},
        {1e12 + 0.1, "1000000000000,10"},            {-0.0049, "0,00"},    {0.0051, "0,01"},
        {static_cast<double>(-146.905487f), "-146,91"}, {static_cast<double>(14.69055f), "14,69"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatAmount(c.value), c.text) << c.value;
}

TEST(AmountParse, AcceptsCommaNumbersAndRefusesTheRest) {
    EXPECT_DOUBLE_EQ(*parseAmount("12,5"), 12.5);
    EXPECT_DOUBLE_EQ(*parseAmount("-250"), -250);
    EXPECT_DOUBLE_EQ(*parseAmount("0,00"), 0);
    EXPECT_DOUBLE_EQ(*parseAmount(",5"), 0.5);
    EXPECT_DOUBLE_EQ(*parseAmount("7,"), 7);
    // Only a comma separates decimals. A point, a second comma, letters, a lone sign or a double
    // sign are refused, and the message quotes the input unchanged.
    for (const char* bad : {"", ",", "-", "1,2,3", "12a", "1.5", "--1"}) {
        const auto result = parseAmount(bad);
        ASSERT_FALSE(result) << bad;
        EXPECT_EQ(result.error().message, std::string("'") + bad + "' ist kein gültiger Gleitkommawert");
    }
}

}  // namespace
}  // namespace solvendix
