#include "store/relocation.h"


#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

#include "access/password.h"
#include "store/file_descriptor.h"
#include "store/folder_listing.h"
#include "store/io_error.h"
#include "store/path_parts.h"
#include "store/record_file.h"
#include "store/settings.h"
#include "store/version_record.h"

namespace solvendix {
namespace {

std::string withSeparator(std::string_view folder) {
    std::string text(folder);
    if (text.empty() || text.back() != kPathSeparator) text += kPathSeparator;
    return text;
}

struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    friend bool operator==(const Identity&, const Identity&) = default;
};

std::optional<Identity> identityOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return Identity{info.st_dev, info.st_ino};
}

// The names in a folder, without "." and "..", sorted so that the move is the
// same on every run.
Expected<std::vector<std::string>> entriesOf(const std::string& folder) {
    FolderListing listing = listFolder(folder);
    if (listing.error != 0)
        return Error{"Das Verzeichnis " + folder + " kann nicht gelesen werden:\r" + describeErrno(listing.error)};
    return std::move(listing.names);
}

// Reads back what was written and compares it with the original.
bool sameContent(int fd, ByteView expected) {
    std::uint8_t buffer[65536];
    std::size_t offset = 0;
    for (;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(offset));
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) break;
        const auto length = static_cast<std::size_t>(got);
        if (offset + length > expected.size() || !std::equal(buffer, buffer + length, expected.begin() + offset)) {
            errno = EIO;
            return false;
        }
        offset += length;
    }
    if (offset != expected.size()) errno = EIO;
    return offset == expected.size();
}

// One file of the old folder on its way: held under its lock from start to end.
struct MovingFile {
    std::string name;
    std::string source;
    std::string target;
    struct stat sourceInfo {};
    std::optional<RecordFile> sourceLock;  // none for a symbolic link
    std::optional<RecordFile> targetLock;  // the file of that name in the new folder, if any
    std::string copy;                      // the complete copy beside the target, before it is put in place
    bool inPlace = false;
};

// Locks a file for the move: exclusively, or shared where the file may not be
// written (a read-only file): either way no other copy of the program can write it.
Expected<RecordFile> lockForMove(const std::string& path, FileWait& wait) {
    auto exclusive = RecordFile::open(path, 1, FileAccess::Write, wait);
    if (exclusive || ::access(path.c_str(), W_OK) == 0) return exclusive;
    return RecordFile::open(path, 1, FileAccess::Read, wait);
}

std::string copyFailure(const MovingFile& file, const std::string& newFolder, const std::string& oldFolder,
                        const std::string& reason) {
    return "Die Datei " + file.source + " kann nicht in das Verzeichnis " + newFolder + " kopiert werden:\r" +
           reason + ".\rEs wurde nichts verschoben; die Daten bleiben im Verzeichnis " + oldFolder + ".";
}

Status copyRegularFile(MovingFile& file) {
    auto content = file.sourceLock->readAll();
    if (!content) return content.error();
    // Named as the record files' own replacements are, so a copy a crash leaves
    // behind is cleared like theirs.
    auto created = createTemporaryBeside(file.target, 0600);
    if (!created) return Error{describeErrno(errno)};
    file.copy = created->path;
    FileDescriptor fd(std::move(created->fd));
    const struct timespec times[2] = {file.sourceInfo.st_atim, file.sourceInfo.st_mtim};
    if (!writeFully(fd.get(), content->data(), content->size(), 0) || !syncFile(fd.get()) ||
        !sameContent(fd.get(), *content))
        return Error{describeErrno(errno)};
    // The copy keeps the old file's permissions and its time of last change, so
    // the data status still tells when the data were last worked on.
    if (::fchmod(fd.get(), file.sourceInfo.st_mode & 07777) != 0 && errno != EPERM) return Error{describeErrno(errno)};
    if (::futimens(fd.get(), times) != 0 && errno != EPERM) return Error{describeErrno(errno)};
    if (::close(fd.release()) != 0) return Error{describeErrno(errno)};
    return {};
}

Status copySymbolicLink(MovingFile& file) {
    std::string linkText(static_cast<std::size_t>(file.sourceInfo.st_size > 0 ? file.sourceInfo.st_size : 255) + 1,
                         '\0');
    const ssize_t length = ::readlink(file.source.c_str(), linkText.data(), linkText.size());
    if (length < 0) return Error{describeErrno(errno)};
    linkText.resize(static_cast<std::size_t>(length));
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = file.target + std::string(kTemporaryInfix) + ".link" + std::to_string(::getpid()) + "_" +
                           std::to_string(attempt);
        if (::symlink(linkText.c_str(), name.c_str()) == 0) {
            file.copy = std::move(name);
            return {};
        }
        if (errno != EEXIST) return Error{describeErrno(errno)};
    }
    return Error{describeErrno(EEXIST)};
}

// Takes every copy and every copy put in place away again.
void removeCopies(std::vector<MovingFile>& files, const std::string& newFolder) {
    for (MovingFile& file : files) {
        if (file.inPlace) ::unlink(file.target.c_str());
        else if (!file.copy.empty()) ::unlink(file.copy.c_str());
    }
    syncFolder(newFolder);
}

bool isKept(const struct stat& info, const std::vector<Identity>& kept) {
    return std::find(kept.begin(), kept.end(), Identity{info.st_dev, info.st_ino}) != kept.end();
}

}  // namespace

bool sameFolderText(std::string_view a, std::string_view b) { return withSeparator(a) == withSeparator(b); }

bool sameFolderIdentity(const std::string& a, const std::string& b) {
    const auto first = identityOf(a);
    const auto second = identityOf(b);
    return first && second && *first == *second;
}

bool folderIsEmpty(const std::string& folder) {
    const auto names = entriesOf(folder);
    return names && names->empty();
}

bool folderHasEntries(const std::string& folder) {
    const auto names = entriesOf(folder);
    return names && !names->empty();
}

Expected<FolderMove> moveDataFiles(const std::string& oldFolder, const std::string& newFolder, FileWait& wait,
                                   const std::function<Status()>& switchFolder, const std::vector<std::string>& keep) {
    if (sameFolderIdentity(oldFolder, newFolder)) {
        // One folder in two spellings: moving would replace each file by itself.
        if (auto switched = switchFolder(); !switched) return switched.error();
        return FolderMove{};
    }
    const auto names = entriesOf(oldFolder);
    if (!names) return names.error();
    std::vector<Identity> kept;
    for (const std::string& path : keep)
        if (auto identity = identityOf(path)) kept.push_back(*identity);

    FolderMove result;
    std::vector<MovingFile> files;
    for (const std::string& name : *names) {
        MovingFile file;
        file.name = name;
        file.source = pathIn(oldFolder, name);
        file.target = pathIn(newFolder, name);
        if (::lstat(file.source.c_str(), &file.sourceInfo) != 0) continue;  // gone since the listing
        if (S_ISDIR(file.sourceInfo.st_mode) || (!S_ISREG(file.sourceInfo.st_mode) && !S_ISLNK(file.sourceInfo.st_mode))) {
            result.leftBehind.push_back(name);
            continue;
        }
        if (S_ISREG(file.sourceInfo.st_mode) && isKept(file.sourceInfo, kept)) continue;
        files.push_back(std::move(file));
    }

    // Every old file under its lock first, then the files of the same names in
    // the new folder: nothing is copied while another copy of the program could
    // still write.
    std::vector<Identity> locked;
    for (auto it = files.begin(); it != files.end();) {
        if (S_ISLNK(it->sourceInfo.st_mode)) {
            ++it;
            continue;
        }
        auto lock = lockForMove(it->source, wait);
        if (!lock) {
            if (nothingAt(it->source)) {  // a leftover of an interrupted save, cleared by an earlier lock
                it = files.erase(it);
                continue;
            }
            return Error{copyFailure(*it, newFolder, oldFolder, lock.error().message)};
        }
        if (::stat(it->source.c_str(), &it->sourceInfo) != 0)
            return Error{copyFailure(*it, newFolder, oldFolder, describeErrno(errno))};
        locked.push_back(Identity{it->sourceInfo.st_dev, it->sourceInfo.st_ino});
        it->sourceLock.emplace(std::move(*lock));
        ++it;
    }
    for (MovingFile& file : files) {
        struct stat targetInfo {};
        if (::stat(file.target.c_str(), &targetInfo) != 0 || !S_ISREG(targetInfo.st_mode)) continue;
        if (isKept(targetInfo, locked)) continue;  // the old file itself, reached through a link: held already
        auto lock = lockForMove(file.target, wait);
        if (!lock) return Error{copyFailure(file, newFolder, oldFolder, lock.error().message)};
        file.targetLock.emplace(std::move(*lock));
    }

    for (MovingFile& file : files) {
        const Status copied = S_ISLNK(file.sourceInfo.st_mode) ? copySymbolicLink(file) : copyRegularFile(file);
        if (!copied) {
            removeCopies(files, newFolder);
            return Error{copyFailure(file, newFolder, oldFolder, copied.error().message)};
        }
    }
    if (!syncFolder(newFolder)) {
        const int error = errno;
        removeCopies(files, newFolder);
        return Error{"Das Verzeichnis " + newFolder + " kann nicht auf den Datenträger geschrieben werden:\r" +
                     describeErrno(error) + ".\rEs wurde nichts verschoben; die Daten bleiben im Verzeichnis " +
                     oldFolder + "."};
    }
    for (MovingFile& file : files) {
        if (::rename(file.copy.c_str(), file.target.c_str()) != 0) {
            const int error = errno;
            removeCopies(files, newFolder);
            return Error{copyFailure(file, newFolder, oldFolder, describeErrno(error))};
        }
        file.inPlace = true;
    }
    syncFolder(newFolder);
    if (auto switched = switchFolder(); !switched) {
        removeCopies(files, newFolder);
        return Error{switched.error().message + "\rEs wurde nichts verschoben; die Daten bleiben im Verzeichnis " +
                     oldFolder + "."};
    }

    // From here on the new folder is the data folder: the old files go, still
    // under their locks, so a workstation waiting for one finds it gone.
    for (MovingFile& file : files) {
        if (::unlink(file.source.c_str()) == 0) result.moved.push_back(file.name);
        else result.notRemoved.push_back(file.name);
    }
    syncFolder(oldFolder);
    return result;
}

Status storeDataFolder(std::string_view programFolder, const std::string& dataFolder) {
    auto settings = readSettings(programFolder);
    if (!settings) return settings.error();
    settings->Datenverzeichnis = dataFolder;
    return writeSettings(programFolder, *settings);
}

std::string dataFolderToStore(std::string_view programFolder, std::string_view typed) {
    std::string folder(typed);
    if (!folder.empty() && folder.front() != kPathSeparator) folder = pathIn(programFolder, folder);
    return withoutTrailingSeparators(std::move(folder));
}

bool offersDataMove(const std::string& oldFolder, const std::string& newFolder) {
    return !sameFolderText(oldFolder, newFolder) && !sameFolderIdentity(oldFolder, newFolder) &&
           folderHasEntries(oldFolder);
}

Expected<FolderMove> relocateDataFolder(std::string_view programFolder, const std::string& oldFolder,
                                        const std::string& newFolder, FileWait& wait) {
    const std::vector<std::string> programRecords = {pathIn(programFolder, kSettingsFileName),
                                                     pathIn(programFolder, kPasswordFileName),
                                                     pathIn(programFolder, kVersionFileName)};
    return moveDataFiles(oldFolder, newFolder, wait, [&] { return storeDataFolder(programFolder, newFolder); },
                         programRecords);
}

}  // namespace solvendix
