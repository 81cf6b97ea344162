#pragma once
// Running numbers are read back from grid text with the classic integer rules.

#include <cstdint>
#include <string>
#include <string_view>

namespace solvendix {

struct IntegerParse {
    std::int32_t value = 0;  // the value of the digits before the first wrong character
    bool valid = false;
};

// Leading blanks, an optional sign, decimal digits; "$", "x", "X", "0x" or "0X"
// introduce hexadecimal digits. Empty text or any stray character is invalid,
// and so is a decimal number outside the signed 32-bit range or a hexadecimal
// one of more than 32 bits (the value is then that of the digits before the
// one that overflowed).
IntegerParse parseInteger(std::string_view text);

// "InvalidString: " followed by the text, shown when a parse is invalid.
std::string invalidIntegerMessage(std::string_view text);

}  // namespace solvendix
