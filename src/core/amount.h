#pragma once
// Amounts and percentages as the user sees and types them: "#0.00" with a
// decimal comma.

#include <string>
#include <string_view>

#include "core/expected.h"

namespace solvendix {

// What an empty amount or rate field counts as, and shows, when a line is saved.
inline constexpr std::string_view kZeroAmountText = "0,00";

// Amounts from 10^13 on are refused: up to there a double shows every cent
// exactly in "#0.00", and no booking of a small business comes near it.
inline constexpr double kAmountLimit = 1e13;
// Finite and below the limit in size.
bool fitsAmountDisplay(double value);

// At least one digit before the comma, exactly two after it, no thousands
// separators. The exact binary value is rounded half away from zero; a value that
// rounds to zero is "0,00", never "-0,00".
std::string formatAmount(double value);

// Reads a number typed with a decimal comma: optional blanks, an optional sign,
// digits with at most one comma. A text that is not such a number is refused
// with the runtime's German message.
Expected<double> parseAmount(std::string_view text);

// The message for a text that is not a number.
std::string notANumberMessage(std::string_view text);

}  // namespace solvendix
