#pragma once
// The texts every booking window shares, in one place.

#include <cstddef>
#include <string>
#include <string_view>

namespace solvendix {

// The question before a line is deleted (registers and cash book alike).
inline constexpr std::string_view kDeleteQuestion = "ausgewählte Kostenstelle löschen ?";

// A file that already holds `capacity` lines takes no more.
std::string fileFullMessage(const std::string& path, std::size_t capacity);

// The line the window showed is no longer at its place in the file: another
// workstation changed, moved or deleted it meanwhile.
std::string changedElsewhereMessage(const std::string& path);

}  // namespace solvendix
