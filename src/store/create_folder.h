#pragma once
// Creating a folder, with every missing folder above it.

#include <string_view>

#include "core/expected.h"

namespace solvendix {

// Succeeds when the folder exists afterwards; a failure names the folder and
// the reason in German.
Status createFolder(std::string_view path);

}  // namespace solvendix
