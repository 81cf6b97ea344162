#pragma once
// Parts of a path and what is at it, for the store's own file actions.

#include <string>

namespace solvendix {

// The folder the path lies in: "." for a bare name, "/" for an entry of the root.
std::string folderOf(const std::string& path);
// The path without separators at its end; the root stays "/".
std::string withoutTrailingSeparators(std::string path);
// A folder is at the path (a symbolic link counts by its target).
bool isFolder(const std::string& path);

}  // namespace solvendix
