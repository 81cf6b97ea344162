#pragma once
// Creating a folder: only the folder itself, never a missing folder above it. A
// missing parent usually means a network drive that is not connected; building
// a local tree in its place would scatter the data.

#include <string_view>

#include "core/expected.h"

namespace solvendix {

// Succeeds when the folder exists afterwards; a failure (a missing parent
// included) names the folder and the reason in German.
Status createFolder(std::string_view path);

}  // namespace solvendix
