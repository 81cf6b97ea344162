#pragma once
// The amount rules of the booking registers: gross amounts in single precision
// and the reading of typed amounts.

#include <string>
#include <string_view>

#include "core/expected.h"

namespace solvendix {

// Brutto = Netto + Netto / 100 × MwSt, computed from the stored single values in
// extended precision and stored as single.
float grossAmount(float net, float vatRate);

// The correction values pay the gross less the cash discount:
// Brutto − Brutto / 100 × Skonto, again from the stored single values.
float discountedGross(float gross, float discountRate);

// Reads the text of an amount field; an empty text counts as "0,00". A text
// that is not a number, or an amount beyond the display limit (kAmountLimit),
// is refused with a message naming the field's label.
Expected<double> parseEntryAmount(std::string_view label, std::string_view text);

// The typed amount as the single a record stores it, refused as above.
Expected<float> parseSingleEntryAmount(std::string_view label, std::string_view text);

// A value worked out from the field's amount (a gross amount) beyond the limit
// is refused with a message naming the field.
Expected<float> checkedSingle(std::string_view label, std::string_view text, float value);

// The message for a field whose amount is too large for its record.
std::string amountTooLargeInField(std::string_view label, std::string_view text);

// The message for a field whose text is not a number.
std::string notANumberInField(std::string_view label, std::string_view text);

}  // namespace solvendix
