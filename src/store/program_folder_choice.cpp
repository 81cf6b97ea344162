#include "store/program_folder_choice.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "access/password.h"
#include "store/file_descriptor.h"
#include "store/io_error.h"
#include "store/path_parts.h"

namespace solvendix {
namespace {

namespace fs = std::filesystem;

// What a per-user folder receives from the package, as a prepared program folder has it.
constexpr std::array<std::string_view, 2> kPackageDefaults{"Solvendix.hlp", kPasswordFileName};

bool anythingAt(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// The installation's defaults beside the running program, or nothing when the
// program does not run from an installation.
std::optional<fs::path> packageDataOf(const ProgramFolderSources& sources) {
    if (sources.executable.empty() || sources.packageData.empty()) return std::nullopt;
    const fs::path data = (fs::path(sources.executable).parent_path() / sources.packageData).lexically_normal();
    if (!isFolder(data.string()) || !anythingAt(data / kPasswordFileName)) return std::nullopt;
    return data;
}

// The user's data folder after the XDG rule: XDG_DATA_HOME when it is an absolute
// path, else ~/.local/share.
Expected<fs::path> userDataFolder(const ProgramFolderSources& sources) {
    if (!sources.xdgDataHome.empty() && sources.xdgDataHome.front() == '/') return fs::path(sources.xdgDataHome);
    if (!sources.home.empty()) return fs::path(sources.home) / ".local" / "share";
    return Error{"Der persönliche Programmordner ist unbekannt: weder HOME noch XDG_DATA_HOME ist gesetzt."};
}

Error cannotPrepare(const fs::path& folder, const std::string& reason) {
    return Error{"Der persönliche Programmordner " + folder.string() + " kann nicht angelegt werden:\r" + reason};
}

// Copies one file and makes it durable; the copy belongs to the user and may be changed by them.
Status copyDurably(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::copy_file(from, to, error);
    if (!error)
        fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
    if (error) return Error{from.string() + ": " + describeErrno(error.value())};
    const FileDescriptor copy(::open(to.c_str(), O_RDONLY | O_CLOEXEC));
    if (copy.get() < 0 || ::fsync(copy.get()) != 0) return Error{to.string() + ": " + describeErrno(errno)};
    return {};
}

// Fills a fresh folder beside the target and renames it into place, so the
// per-user folder either appears whole or not at all: a folder left half-filled
// would later be used as it is. Like every XDG data folder it is the user's alone
// (mkdtemp creates it with mode 0700); it holds the password file.
Status createPerUserFolder(const fs::path& folder, const fs::path& packageData) {
    const fs::path parent = folder.parent_path();
    std::error_code error;
    fs::create_directories(parent, error);
    if (error) return cannotPrepare(folder, parent.string() + ": " + describeErrno(error.value()));

    std::string pattern = (parent / ("." + folder.filename().string() + ".neu.XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) return cannotPrepare(folder, describeErrno(errno));
    const fs::path fresh = pattern;
    auto discardFresh = [&] {
        std::error_code ignored;
        fs::remove_all(fresh, ignored);
    };

    for (const std::string_view name : kPackageDefaults) {
        const fs::path source = packageData / name;
        if (!anythingAt(source)) continue;
        if (auto copied = copyDurably(source, fresh / name); !copied) {
            discardFresh();
            return cannotPrepare(folder, copied.error().message);
        }
    }
    syncFolder(fresh.string());
    if (::rename(fresh.c_str(), folder.c_str()) != 0) {
        const int reason = errno;
        discardFresh();
        // Another start of the program was quicker: its folder is just as good.
        if ((reason == EEXIST || reason == ENOTEMPTY) && isFolder(folder.string())) return {};
        return cannotPrepare(folder, describeErrno(reason));
    }
    syncFolder(parent.string());
    return {};
}

}  // namespace

Expected<std::string> chooseProgramFolder(const ProgramFolderSources& sources) {
    if (sources.option) return *sources.option;
    if (!sources.homeVariable.empty()) return sources.homeVariable;
    const auto packageData = packageDataOf(sources);
    if (!packageData) return std::string();

    auto dataFolder = userDataFolder(sources);
    if (!dataFolder) return dataFolder.error();
    const fs::path folder = *dataFolder / kPerUserFolderName;
    if (isFolder(folder.string())) return folder.string();
    if (anythingAt(folder)) return cannotPrepare(folder, describeErrno(ENOTDIR));
    if (auto created = createPerUserFolder(folder, *packageData); !created) return created.error();
    return folder.string();
}

}  // namespace solvendix
