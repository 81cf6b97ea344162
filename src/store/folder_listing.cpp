#include "store/folder_listing.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string_view>

namespace solvendix {

FolderListing listFolder(const std::string& folder) {
    FolderListing listing;
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(::opendir(folder.c_str()), ::closedir);
    if (!entries) {
        listing.error = errno;
        return listing;
    }
    listing.opened = true;
    errno = 0;
    while (const dirent* entry = ::readdir(entries.get())) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..") listing.names.emplace_back(name);
    }
    listing.error = errno;  // readdir ends with a null entry both at the end and on failure
    std::sort(listing.names.begin(), listing.names.end());
    return listing;
}

}  // namespace solvendix
