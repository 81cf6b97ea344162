/*
 * Reads an integer made of optional leading blanks, a sign and a hexadecimal prefix. Digits are
 * summed in 64 bits against a 32-bit limit. The result is valid only when digits were read and
 * every remaining character was used.
 */
#include "core/integer_parse.h"

namespace solvendix {

IntegerParse parseInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    // '$' and 'x' are tested first; "0x" needs a two-character test, since a lone '0' is a decimal
    // digit.
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A decimal number must lie in the signed 32-bit range; hexadecimal digits
    // may fill all 32 bits (so "$FFFFFFFF" is -1), as in the classic conversion.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
    std::uint64_t magnitude = 0;
    bool sawDigit = false;
    bool overflow = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) break;
        const std::uint64_t next = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        // The break leaves i on the overflowing digit, so the parse is invalid and the value is
        // that of the earlier digits.
        if (next > limit) {
            overflow = true;
            break;
        }
        magnitude = next;
        sawDigit = true;
    }
    const auto bits = static_cast<std::uint32_t>(magnitude);
    // Negating in unsigned 32 bits lets "-2147483648" reach the int32 minimum; "-$10" gives -16.
    const auto value = static_cast<std::int32_t>(negative ? 0u - bits : bits);
    return {value, sawDigit && !overflow && i == text.size()};
}

std::string invalidIntegerMessage(std::string_view text) { return "InvalidString: " + std::string(text); }

}  // namespace solvendix
