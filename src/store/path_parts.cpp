/*
 * Small path helpers that treat only '/' as a separator: the folder part of a path, the path
 * without trailing slashes, and whether a folder is at it.
 */
#include "store/path_parts.h"

#include <sys/stat.h>

namespace solvendix {

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // "a/b" gives "a", "b" gives "." and "/b" gives "/".
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string withoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool isFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace solvendix
