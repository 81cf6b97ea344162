#pragma once
// UTF-8 text from files and paths, made safe to show: malformed bytes and
// control characters never reach a terminal or a spreadsheet raw.

#include <cstddef>
#include <string>
#include <string_view>

namespace solvendix {

inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD

// The length of the well-formed UTF-8 sequence at `i`, or 0 when the byte there
// does not start one (overlong forms, surrogates and values past U+10FFFF count
// as malformed).
std::size_t utf8SequenceLength(std::string_view text, std::size_t i);
// A C0 control character, DEL or a C1 control character (U+0080..U+009F).
bool isControlSequence(std::string_view sequence);
// The code point of a control character sequence (see isControlSequence).
unsigned controlCode(std::string_view sequence);

// Valid UTF-8 (malformed bytes become U+FFFD) in which every control character
// is written as an escape ("\x1B", "\u009B"), so nothing from a file or a path
// can steer a terminal or hide part of a line.
std::string printable(std::string_view text);

}  // namespace solvendix
