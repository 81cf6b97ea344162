#pragma once
// Conversion between the program's UTF-8 text and the Windows-1252 bytes of the
// record files.

#include <string>
#include <string_view>

namespace solvendix {

// Every UTF-8 character becomes one byte; characters Windows-1252 cannot hold
// (and malformed UTF-8 sequences) become '?'.
std::string utf8ToCp1252(std::string_view utf8);

// Every byte becomes one character. The five bytes Windows-1252 leaves undefined
// map to the control characters of the same code, so they survive a round trip.
std::string cp1252ToUtf8(std::string_view bytes);

}  // namespace solvendix
