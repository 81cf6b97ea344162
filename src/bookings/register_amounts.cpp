/*
 * Computes gross and discounted amounts from stored single values, and turns typed amount text
 * into values checked against the display limit, with messages that name the field.
 * parseSingleEntryAmount reads a double through parseEntryAmount, narrows it to float and passes
 * it through checkedSingle. Derived amounts such as a gross go straight to checkedSingle.
 */
#include "bookings/register_amounts.h"

#include <string>

#include "core/amount.h"

namespace solvendix {

float grossAmount(float net, float vatRate) {
    const long double n = net;
    // Net is widened before the division, so rounding happens once, in the final narrowing to
    // float. For example, net 100 at rate 19 gives 100 + 1 × 19 = 119.
    return static_cast<float>(n + n / 100.0L * static_cast<long double>(vatRate));
}

float discountedGross(float gross, float discountRate) {
    const long double g = gross;
    // Gross 119 with discount 2 gives 119 − 1.19 × 2 = 116.62, rounded once to float.
    return static_cast<float>(g - g / 100.0L * static_cast<long double>(discountRate));
}

std::string notANumberInField(std::string_view label, std::string_view text) {
    return "Das Feld \"" + std::string(label) + "\" enthält keine gültige Zahl:\r" + notANumberMessage(text);
}

std::string amountTooLargeInField(std::string_view label, std::string_view text) {
    return "Das Feld \"" + std::string(label) + "\" enthält einen zu großen Betrag:\r'" + std::string(text) +
           "' kann nicht gespeichert werden.";
}

Expected<float> checkedSingle(std::string_view label, std::string_view text, float value) {
    if (!fitsAmountDisplay(value)) return Error{amountTooLargeInField(label, text)};
    return value;
}

Expected<float> parseSingleEntryAmount(std::string_view label, std::string_view text) {
    auto value = parseEntryAmount(label, text);
    if (!value) return value.error();
    // The narrowed float is checked against the display limit once more before it is returned.
    return checkedSingle(label, text, static_cast<float>(*value));
}

Expected<double> parseEntryAmount(std::string_view label, std::string_view text) {
    // An empty field reads as 0, not as an error.
    if (text.empty()) return 0.0;
    auto value = parseAmount(text);
    if (!value) return Error{notANumberInField(label, text)};
    if (!fitsAmountDisplay(*value)) return Error{amountTooLargeInField(label, text)};
    return *value;
}

}  // namespace solvendix
