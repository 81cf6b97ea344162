/*
 * Tests the key filters for amount and digit fields. Each filter takes the current text and a
 * pressed key and returns a KeyDecision: type a key, replace the whole text, or discard.
 */
#include "core/key_filters.h"

#include <gtest/gtest.h>

namespace solvendix {
namespace {

using Kind = KeyDecision::Kind;

// Helpers that build expected decisions. kDiscarded is the default-constructed decision, which
// every refused key is expected to yield.
KeyDecision typed(char32_t c) { return {Kind::Type, c, {}}; }
KeyDecision replaced(std::string text) { return {Kind::ReplaceText, 0, std::move(text)}; }
const KeyDecision kDiscarded{};

struct Case {
    const char* text;
    char32_t key;
    KeyDecision expected;
};

// '.' is typed as ',' while the text has no comma yet. A second separator, signs, letters, blanks,
// the euro sign, Enter and 'e' are dropped, while Backspace passes.
TEST(AmountKey, AcceptsDigitsAndOneCommaOnly) {
    const Case cases[] = {
        {"", U'7', typed(U'7')},       {"12", U'.', typed(U',')},    {"12", U',', typed(U',')},
        {"12,5", U'.', kDiscarded},    {"12,5", U',', kDiscarded},   {",", U',', kDiscarded},
        {"1,5", kBackspaceKey, typed(kBackspaceKey)},                {"12", U'-', kDiscarded},
        {"12", U'a', kDiscarded},      {"12", U' ', kDiscarded},     {"12", U'€', kDiscarded},
        {"12", kEnterKey, kDiscarded}, {"12", U'+', kDiscarded},     {"", U'e', kDiscarded},
    };
    for (const auto& c : cases)
        EXPECT_EQ(amountKey(c.text, c.key), c.expected) << c.text << " + " << static_cast<unsigned>(c.key);
}

// '-' on a text without a minus replaces the whole text with the minus in front, e.g. "2,5"
// becomes "-2,5". On an empty text it is typed, and a second minus is dropped. Other keys follow
// amountKey.
TEST(SignedAmountKey, PutsOneMinusInFrontAndFollowsTheAmountRules) {
    const Case cases[] = {
        {"250", U'-', replaced("-250")},  {"", U'-', typed(U'-')},       {"-250", U'-', kDiscarded},
        {"-", U'-', kDiscarded},          {"2,5", U'-', replaced("-2,5")}, {"-2", U'.', typed(U',')},
        {"-2,5", U',', kDiscarded},       {"-2", U'3', typed(U'3')},     {"2", U'x', kDiscarded},
        {"-2", kBackspaceKey, typed(kBackspaceKey)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(signedAmountKey(c.text, c.key), c.expected) << c.text << " + " << static_cast<unsigned>(c.key);
}

TEST(SignedAmountKey, PutsTheMinusInFrontOfAnyLongText) {
    // A 40-digit text still gets its minus, so this rule applies no length limit.
    const std::string full(40, '9');
    EXPECT_EQ(signedAmountKey(full, U'-'), replaced("-" + full));
    EXPECT_EQ(signedAmountKey("-" + full, U'-'), kDiscarded);
}

// Enter passes here, unlike in amountKey, and both separators are dropped.
TEST(DigitKey, PassesDigitsBackspaceAndEnterOnly) {
    for (char32_t c : {U'0', U'9', kBackspaceKey, kEnterKey}) EXPECT_EQ(digitKey(c), typed(c));
    for (char32_t c : {U',', U'.', U'-', U'a', U' ', U'/'}) EXPECT_EQ(digitKey(c), kDiscarded);
}

}  // namespace
}  // namespace solvendix
