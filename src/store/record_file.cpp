#include "store/record_file.h"


#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

#include "store/file_descriptor.h"
#include "store/folder_listing.h"
#include "store/io_error.h"
#include "store/path_parts.h"

namespace solvendix {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr milliseconds kRetryPause{5};

Error notARegularFile(const std::string& path) {
    return Error{"Ein-/Ausgabefehler bei Datei " + path + ":\rDas ist keine gewöhnliche Datei."};
}

bool tryLock(int fd, FileAccess access) {
    struct flock lock {};
    lock.l_type = access == FileAccess::Write ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;  // the whole file, however long it grows
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

std::string nameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path with every symbolic link at its end followed, so that a replacement
// lands at the target and the link keeps pointing to the file. A link that
// points nowhere yet gives the path it points to.
Expected<std::string> resolveLinks(const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0) return ioError(path, errno);
        if (static_cast<std::size_t>(length) >= target.size()) return ioError(path, ENAMETOOLONG);
        target.resize(static_cast<std::size_t>(length));
        current = target.front() == '/' ? target : folderOf(current) + "/" + target;
    }
    return ioError(path, ELOOP);
}

// Gives the fresh file the owner, group and permissions of the one it replaces.
// An ordinary user may not give a file away: that refusal (EPERM) is expected,
// and the file then belongs to the writer, with the old group where the writer
// is a member of it.
Status takeOverIdentity(int fd, const struct stat& old, const std::string& reportedPath) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        if (errno != EPERM) return ioError(reportedPath, errno);
        // Not the owner's right: the group at least, where the writer belongs to it.
        if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0 && errno != EPERM)
            return ioError(reportedPath, errno);
    }
    // A file system without Unix permissions (FAT, some network mounts) refuses
    // the change; its files all have the same rights anyway.
    if (::fchmod(fd, old.st_mode & 07777) != 0 && errno != EPERM) return ioError(reportedPath, errno);
    return {};
}

std::string notDurableMessage(const std::string& path, int error) {
    return "Die Änderung an der Datei " + path +
           " ist gespeichert, aber das Verzeichnis konnte nicht auf den Datenträger geschrieben werden:\r" +
           describeErrno(error) +
           ".\rBei einem Stromausfall könnte die Änderung verloren gehen. Bitte den Datenträger prüfen.";
}

// After the rename the change is done: from here on nothing reports it as failed.
// A folder that cannot be opened for syncing (no read right on it) or a file
// system without folder sync leaves it as it is; a real write error of the
// medium is reported as such, saying that the change itself is written.
Status syncFolderAfterRename(const std::string& target, const std::string& reportedPath) {
    if (!syncFolder(folderOf(target))) return Error{notDurableMessage(reportedPath, errno)};
    return {};
}

struct Replacement {
    bool renamed = false;  // the new content is in place
    Status status;
};

// Writes `content` to a fresh temporary file beside the file `path` stands for and
// renames it over that file. `previous` describes the file being replaced, whose
// identity the new one takes over; without it the new file is created as any new
// file (permissions after the umask). Messages name `path`, never the temporary file.

Replacement replaceAtomically(const std::string& path, ByteView content, const struct stat* previous) {
    const auto target = resolveLinks(path);
    if (!target) return {false, target.error()};
    auto created = createTemporaryBeside(*target, previous ? 0600 : 0666);
    if (!created) return {false, ioError(path, errno)};
    const std::string temporary = created->path;
    FileDescriptor fd(std::move(created->fd));
    const auto fail = [&](Error error) {
        ::unlink(temporary.c_str());
        return Replacement{false, std::move(error)};
    };
    if (previous) {
        if (auto status = takeOverIdentity(fd.get(), *previous, path); !status) return fail(status.error());
    }
    if (!writeFully(fd.get(), content.data(), content.size(), 0) || !syncFile(fd.get()))
        return fail(ioError(path, errno));
    if (::close(fd.release()) != 0) return fail(ioError(path, errno));
    if (::rename(temporary.c_str(), target->c_str()) != 0) return fail(ioError(path, errno));
    return {true, syncFolderAfterRename(*target, path)};
}

// Removes what earlier replacements of the file left behind. Runs only under the
// file's exclusive lock, so no other writer's temporary file is in the making.
// A leftover that cannot be removed does no harm: new names never collide with it.
void removeLeftovers(const std::string& path) {
    for (const std::string& leftover : leftoverTemporaryFiles(path)) ::unlink(leftover.c_str());
}

}  // namespace

Expected<RecordFile> RecordFile::open(const std::string& path, std::size_t recordSize, FileAccess access,
                                      FileWait& wait) {
    const auto started = steady_clock::now();
    bool waiting = false;
    const auto endWait = [&] {
        if (waiting) wait.waitEnded();
    };
    for (;;) {
        // O_NONBLOCK keeps a FIFO or device at the path from blocking the open;
        // it has no effect on regular files.
        FileDescriptor fd(
            ::open(path.c_str(), (access == FileAccess::Write ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK));
        if (fd.get() < 0) {
            const int error = errno;
            endWait();
            return ioError(path, error);
        }
        if (tryLock(fd.get(), access)) {
            // The file may have been replaced (renamed over) while we waited: the
            // lock only counts if it sits on the file that is at the path now.
            struct stat locked {};
            struct stat current {};
            if (::fstat(fd.get(), &locked) != 0) {
                const int error = errno;
                endWait();
                return ioError(path, error);
            }
            if (!S_ISREG(locked.st_mode)) {
                endWait();
                return notARegularFile(path);
            }
            if (::stat(path.c_str(), &current) == 0 && current.st_ino == locked.st_ino &&
                current.st_dev == locked.st_dev) {
                endWait();
                if (access == FileAccess::Write) removeLeftovers(path);
                return RecordFile(path, fd.release(), recordSize, static_cast<std::uint64_t>(locked.st_size));
            }
            continue;
        }
        if (errno != EAGAIN && errno != EACCES && errno != EINTR) {
            const int error = errno;
            endWait();
            if (error == ENOLCK || error == EINVAL || error == ENOTSUP || error == EOPNOTSUPP)
                return Error{"Die Datei " + path +
                             " kann nicht gesperrt werden: das Dateisystem unterstützt keine Dateisperren.\r"
                             "Ein gemeinsames Datenverzeichnis braucht ein Dateisystem mit Sperren (" +
                             describeErrno(error) + ")."};
            return ioError(path, error);
        }
        if (!waiting) {
            waiting = true;
            wait.waitStarted(path);
        }
        const auto waited = std::chrono::duration_cast<milliseconds>(steady_clock::now() - started);
        if (!wait.keepWaiting(path, waited)) {
            endWait();
            return Error{"Die Datei " + path + " wird von einem anderen Programm benutzt.\rDer Vorgang wurde abgebrochen."};
        }
        std::this_thread::sleep_for(kRetryPause);
    }
}

Status RecordFile::createIfMissing(const std::string& path) {
    // Shared data folders rely on the umask (or the folder's default ACL) to
    // decide who may write a new file.
    FileDescriptor fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666));
    if (fd.get() < 0) return ioError(path, errno);
    if (::close(fd.release()) != 0) return ioError(path, errno);
    return {};
}

RecordFile::RecordFile(std::string path, int fd, std::size_t recordSize, std::uint64_t size)
    : path_(std::move(path)), fd_(fd), recordSize_(recordSize == 0 ? 1 : recordSize), size_(size) {}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : path_(std::move(other.path_)),
      fd_(std::exchange(other.fd_, -1)),
      recordSize_(other.recordSize_),
      size_(other.size_) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        path_ = std::move(other.path_);
        fd_ = std::exchange(other.fd_, -1);
        recordSize_ = other.recordSize_;
        size_ = other.size_;
    }
    return *this;
}

RecordFile::~RecordFile() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

std::size_t RecordFile::recordCount() const { return static_cast<std::size_t>(size_ / recordSize_); }

std::size_t RecordFile::trailingBytes() const { return static_cast<std::size_t>(size_ % recordSize_); }

Status RecordFile::readExactly(std::uint64_t offset, std::uint8_t* buffer, std::size_t length) const {
    while (length > 0) {
        const ssize_t got = ::pread(fd_, buffer, length, static_cast<off_t>(offset));
        if (got < 0) {
            if (errno == EINTR) continue;
            return ioError(path_, errno);
        }
        if (got == 0) return ioError(path_, EIO);
        buffer += got;
        offset += static_cast<std::uint64_t>(got);
        length -= static_cast<std::size_t>(got);
    }
    return {};
}

Expected<Bytes> RecordFile::readAll(std::size_t spareRecords) const {
    Bytes bytes;
    bytes.reserve((recordCount() + spareRecords) * recordSize_);
    bytes.resize(recordCount() * recordSize_);
    if (auto status = readExactly(0, bytes.data(), bytes.size()); !status) return status.error();
    return bytes;
}

Expected<Bytes> RecordFile::readRecord(std::size_t index) const {
    if (index >= recordCount()) return ioError(path_, EIO);
    Bytes bytes(recordSize_);
    if (auto status = readExactly(static_cast<std::uint64_t>(index) * recordSize_, bytes.data(), recordSize_);
        !status)
        return status.error();
    return bytes;
}

Status RecordFile::writeRecord(std::size_t index, ByteView record) {
    const std::uint64_t offset = static_cast<std::uint64_t>(index) * recordSize_;
    if (record.size() != recordSize_ || !writeFully(fd_, record.data(), record.size(), offset))
        return ioError(path_, record.size() != recordSize_ ? EINVAL : errno);
    if (offset + recordSize_ > size_) size_ = offset + recordSize_;
    return {};
}

Status RecordFile::truncate(std::size_t recordCount) {
    const std::uint64_t size = static_cast<std::uint64_t>(recordCount) * recordSize_;
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) return ioError(path_, errno);
    size_ = size;
    return {};
}

Status RecordFile::replaceContent(ByteView content) {
    struct stat previous {};
    if (::fstat(fd_, &previous) != 0) return ioError(path_, errno);
    Replacement replacement = replaceAtomically(path_, content, &previous);
    if (replacement.renamed) size_ = content.size();
    return std::move(replacement.status);
}

Status RecordFile::close() {
    if (fd_ < 0) return {};
    if (::close(std::exchange(fd_, -1)) != 0 && errno != EINTR) return ioError(path_, errno);
    return {};
}

Status writeWholeFile(const std::string& path, ByteView content) {
    struct stat previous {};
    const bool replacing = ::stat(path.c_str(), &previous) == 0 && S_ISREG(previous.st_mode);
    return std::move(replaceAtomically(path, content, replacing ? &previous : nullptr).status);
}

Expected<Bytes> readWholeFile(const std::string& path) {
    // O_NONBLOCK keeps a FIFO or device at the path from blocking the open.
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) return ioError(path, errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return ioError(path, errno);
    if (!S_ISREG(info.st_mode)) return notARegularFile(path);
    if (static_cast<std::uint64_t>(info.st_size) > kMaxWholeFileSize)
        return Error{"Die Datei " + path + " ist zu groß: " + std::to_string(info.st_size) + " Bytes."};
    Bytes bytes;
    std::uint8_t buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return ioError(path, errno);
        }
        if (got == 0) break;
        if (bytes.size() + static_cast<std::size_t>(got) > kMaxWholeFileSize)
            return Error{"Die Datei " + path + " ist zu groß."};
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

bool fileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool nothingAt(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) != 0 && errno == ENOENT;
}

std::vector<std::string> leftoverTemporaryFiles(const std::string& path) {
    std::vector<std::string> found;
    const auto target = resolveLinks(path);
    if (!target) return found;
    const std::string folder = folderOf(*target);
    const std::string prefix = nameOf(*target) + std::string(kTemporaryInfix);
    // A folder that cannot be read has no leftovers to clear.
    for (const std::string& name : listFolder(folder).names)
        if (name.starts_with(prefix)) found.push_back(folder + "/" + name);
    return found;  // sorted, as the names are
}

}  // namespace solvendix
