#include "store/create_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "store/io_error.h"

namespace solvendix {
namespace {

bool isFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// mkdir for one level; an existing folder counts as success.
int makeOne(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) == 0) return 0;
    const int error = errno;
    if (error == EEXIST) return isFolder(path) ? 0 : ENOTDIR;
    return error;
}

}  // namespace

Status createFolder(std::string_view path) {
    const std::string folder(path);
    int error = folder.empty() ? ENOENT : 0;
    for (std::size_t slash = folder.find('/', 1); error == 0 && slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        if (folder[slash - 1] == '/') continue;
        error = makeOne(folder.substr(0, slash));
    }
    if (error == 0 && folder.back() != '/') error = makeOne(folder);
    if (error != 0)
        return Error{"Ein-/Ausgabefehler: Das Verzeichnis " + folder + " kann nicht angelegt werden:\r" +
                     describeErrno(error)};
    return {};
}

}  // namespace solvendix
