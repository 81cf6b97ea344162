/*
 * Creates a single folder with mkdir and turns each failure into a German error naming the folder;
 * a folder already there counts as success.
 */
#include "store/create_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "store/io_error.h"
#include "store/path_parts.h"

namespace solvendix {
namespace {

Error cannotCreate(const std::string& folder, const std::string& reason) {
    return Error{"Ein-/Ausgabefehler: Das Verzeichnis " + folder + " kann nicht angelegt werden:\r" + reason};
}

}  // namespace

Status createFolder(std::string_view path) {
    // "data/" and "data" name one folder this way, and folderOf then yields the real parent; the
    // root stays "/".
    const std::string folder = withoutTrailingSeparators(std::string(path));
    if (folder.empty()) return cannotCreate(folder, describeErrno(ENOENT));
    if (::mkdir(folder.c_str(), 0777) == 0) return {};
    const int error = errno;
    // EEXIST also comes for a file of that name, so only an actual folder counts as done.
    if (error == EEXIST && isFolder(folder)) return {};
    if (error == EEXIST) return cannotCreate(folder, describeErrno(ENOTDIR));
    // ENOENT from mkdir means the parent is missing, and the error names that parent.
    if (error == ENOENT)
        return cannotCreate(folder, "Das übergeordnete Verzeichnis " + folderOf(folder) +
                                        " fehlt. Ist das Netzlaufwerk verbunden?\rEs wird nur das letzte "
                                        "Verzeichnis angelegt, kein fehlendes darüber.");
    return cannotCreate(folder, describeErrno(error));
}

}  // namespace solvendix
