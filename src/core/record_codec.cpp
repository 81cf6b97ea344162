/*
 * Implements field widths and the string half of the record encoding: a length byte followed by
 * maxChars Windows-1252 bytes.
 */
#include "core/record_codec.h"

#include <algorithm>

namespace solvendix {

std::size_t FieldInfo::width() const {
    switch (kind) {
        case FieldKind::UInt8:
        case FieldKind::Bool: return 1;
        case FieldKind::UInt16: return 2;
        case FieldKind::Int32:
        case FieldKind::Single: return 4;
        case FieldKind::Double:
        case FieldKind::Date: return 8;
        case FieldKind::String: return maxChars + 1;
    }
    return 0;
}

std::string loadString(ByteView bytes, std::size_t offset, std::size_t maxChars) {
    // A temporary FieldInfo reuses storedChars, so a length byte above maxChars is cut to
    // maxChars.
    return cp1252ToUtf8(storedChars(bytes, FieldInfo{{}, offset, FieldKind::String, maxChars}));
}

void storeString(std::span<std::uint8_t> bytes, std::size_t offset, std::size_t maxChars,
                 std::string_view utf8) {
    std::string encoded = utf8ToCp1252(utf8);
    if (encoded.size() > maxChars) encoded.resize(maxChars);
    // Zeroes the length byte and every character byte before writing; bytes must reach offset +
    // maxChars + 1. Worked, maxChars 3: "Größe" is stored as length 3 followed by "Grö".
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), maxChars + 1, std::uint8_t{0});
    bytes[offset] = static_cast<std::uint8_t>(encoded.size());
    std::memcpy(bytes.data() + offset + 1, encoded.data(), encoded.size());
}

std::string cutToField(std::string_view utf8, std::size_t maxChars) {
    std::string encoded = utf8ToCp1252(utf8);
    if (encoded.size() > maxChars) encoded.resize(maxChars);
    return cp1252ToUtf8(encoded);
}

}  // namespace solvendix
