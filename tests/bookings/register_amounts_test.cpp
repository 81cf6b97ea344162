/*
 * Checks the amount rules of register lines: grossAmount and discountedGross on single-precision
 * values, parseEntryAmount turning comma-decimal entry text into a number or into a message naming
 * the field, and lineFromEntry converting a whole RegisterEntry for the register member chosen by
 * window class. Expected values are compared with EXPECT_EQ, so each must match the stored value
 * bit for bit.
 */
#include "bookings/register_amounts.h"

#include <gtest/gtest.h>

#include "bookings/register_line.h"

namespace solvendix {
namespace {

// The cases cover zero and negative net amounts; an exact float match means the result is rounded
// to single once, at the end.
TEST(RegisterAmounts, GrossIsComputedFromTheSinglesAndStoredAsSingle) {
    const struct {
        float net, vat, gross;
    } cases[] = {
        {100.0f, 19.0f, 119.0f},
        {0.0f, 0.0f, 0.0f},
        {-100.0f, 19.0f, -119.0f},
        {12.345f, 0.0f, 12.345f},
        // Rounding every step to single would give 146.905487f; the wider
        // intermediate rounds once.
        {123.45f, 19.0f, 146.905502f},
    };
    // The loop names no case itself, so the inputs are streamed on failure.
    for (const auto& c : cases) EXPECT_EQ(grossAmount(c.net, c.vat), c.gross) << c.net << " " << c.vat;
}

TEST(RegisterAmounts, DiscountIsTakenFromTheStoredGross) {
    // 1000 net at 19 % is stored as a gross of 1190; 2 % off that gross gives 1166.2 as a float.
    EXPECT_EQ(discountedGross(grossAmount(1000.0f, 19.0f), 2.0f), 1166.2f);
    // A discount of 0 leaves even a negative gross unchanged.
    EXPECT_EQ(discountedGross(grossAmount(-100.0f, 19.0f), 0.0f), -119.0f);
    EXPECT_EQ(discountedGross(250.0f, 2.5f), 243.75f);
}

TEST(RegisterAmounts, TextThatIsNotANumberNamesItsField) {
    // An empty field reads as 0, and the comma is the decimal separator: "12,345" gives 12.345.
    EXPECT_DOUBLE_EQ(*parseEntryAmount("Nettobetrag", ""), 0.0);
    EXPECT_DOUBLE_EQ(*parseEntryAmount("Nettobetrag", "12,345"), 12.345);
    // A lone comma holds no digits and is refused; the message quotes the field and adds the
    // reason after a carriage return.
    const auto refused = parseEntryAmount("Nettobetrag", ",");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message,
              "Das Feld \"Nettobetrag\" enthält keine gültige Zahl:\r',' ist kein gültiger Gleitkommawert");
}

// One entry goes through several members: each decides which fields it keeps, how wide the stored
// numbers are and whether a gross is computed.
TEST(RegisterEntryConversion, FollowsEachMembersPrecisionAndGrossRule) {
    RegisterEntry entry;
    entry.net = "1000";
    entry.vat = "19";
    entry.discount = "2";
    const struct {
        const char* windowClass;
        double net, vat, discount, gross;
    } cases[] = {
        {"TForm_Raumkosten", 1000, 19, 0, 1190},
        {"TForm_sonst_Erlos", 1000, 19, 0, 1190},
        {"TForm_K_Werte", 1000, 19, 2, 1166.2f},
        // No VAT in the interest and loan registers: only the amount counts.
        {"TForm_Kredit", 1000, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto line = lineFromEntry(registerMember(c.windowClass), entry);
        ASSERT_TRUE(line) << c.windowClass;
        EXPECT_EQ(line->net, c.net) << c.windowClass;
        EXPECT_EQ(line->vat, c.vat) << c.windowClass;
        EXPECT_EQ(line->discount, c.discount) << c.windowClass;
        EXPECT_EQ(line->gross, c.gross) << c.windowClass;
    }

    // The same text "0,1" comes back as the float nearest 0.1 widened to double in the costs
    // register, but as the double 0.1 in the interest register.
    entry.net = "0,1";
    EXPECT_EQ(lineFromEntry(registerMember("TForm_Raumkosten"), entry)->net, static_cast<double>(0.1f));
    EXPECT_EQ(lineFromEntry(registerMember("TForm_Zinsaufwand"), entry)->net, 0.1);
}

TEST(RegisterEntryConversion, RefusesANonNumberInAnyAmountField) {
    const auto& corrections = registerMember("TForm_K_Werte");
    const struct {
        const char* net;
        const char* vat;
        const char* discount;
        const char* field;
    } cases[] = {
        {",", "19", "0", "Nettobetrag"},
        {"-", "19", "0", "Nettobetrag"},
        {"10", ",", "0", "MwSt %"},
        {"10", "19", ",", "Skonto %"},
    };
    for (const auto& c : cases) {
        RegisterEntry entry;
        entry.net = c.net;
        entry.vat = c.vat;
        entry.discount = c.discount;
        const auto line = lineFromEntry(corrections, entry);
        ASSERT_FALSE(line) << c.field;
        // Only the quoted field name is checked, so the rest of the message may differ from case
        // to case.
        EXPECT_NE(line.error().message.find(std::string("\"") + c.field + "\""), std::string::npos)
            << line.error().message;
    }
}

}  // namespace
}  // namespace solvendix
