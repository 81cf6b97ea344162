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

std::string withoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string parentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

Error cannotCreate(const std::string& folder, const std::string& reason) {
    return Error{"Ein-/Ausgabefehler: Das Verzeichnis " + folder + " kann nicht angelegt werden:\r" + reason};
}

}  // namespace

Status createFolder(std::string_view path) {
    const std::string folder = withoutTrailingSeparators(std::string(path));
    if (folder.empty()) return cannotCreate(folder, describeErrno(ENOENT));
    if (::mkdir(folder.c_str(), 0777) == 0) return {};
    const int error = errno;
    if (error == EEXIST && isFolder(folder)) return {};
    if (error == EEXIST) return cannotCreate(folder, describeErrno(ENOTDIR));
    if (error == ENOENT)
        return cannotCreate(folder, "Das übergeordnete Verzeichnis " + parentOf(folder) +
                                        " fehlt. Ist das Netzlaufwerk verbunden?\rEs wird nur das letzte "
                                        "Verzeichnis angelegt, kein fehlendes darüber.");
    return cannotCreate(folder, describeErrno(error));
}

}  // namespace solvendix
