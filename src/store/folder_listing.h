#pragma once
// Reading the names in a folder.

#include <string>
#include <vector>

namespace solvendix {

struct FolderListing {
    // Without "." and "..", sorted so that every run sees them in one order;
    // when reading stopped early, the names read until then.
    std::vector<std::string> names;
    bool opened = false;  // false: the folder could not be opened at all
    int error = 0;        // errno of a failed open or read; 0 when the whole folder was read
};

FolderListing listFolder(const std::string& folder);

}  // namespace solvendix
