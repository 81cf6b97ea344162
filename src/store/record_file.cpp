#include "store/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <utility>

#include "store/io_error.h"

namespace solvendix {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr milliseconds kRetryPause{5};

// An open descriptor that closes itself unless released.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

bool tryLock(int fd, FileAccess access) {
    struct flock lock {};
    lock.l_type = access == FileAccess::Write ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;  // the whole file, however long it grows
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool writeFully(int fd, const std::uint8_t* data, std::size_t length, std::uint64_t offset) {
    while (length > 0) {
        const ssize_t written = ::pwrite(fd, data, length, static_cast<off_t>(offset));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        data += written;
        offset += static_cast<std::uint64_t>(written);
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

Status syncFolder(const std::string& path) {
    const FileDescriptor folder(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0 || ::fsync(folder.get()) != 0) return ioError(folderOf(path), errno);
    return {};
}

// Writes `content` to a fresh temporary file beside `path` and renames it over
// `path`. Only the holder of the file's exclusive lock (or, for the small
// program-folder records, the single program) writes that temporary file.
Status replaceAtomically(const std::string& path, ByteView content, mode_t mode) {
    const std::string temporary = path + ".tmp";
    {
        FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode));
        if (fd.get() < 0) return ioError(temporary, errno);
        if (!writeFully(fd.get(), content.data(), content.size(), 0) || ::fsync(fd.get()) != 0) {
            const int error = errno;
            ::unlink(temporary.c_str());
            return ioError(temporary, error);
        }
        if (::close(fd.release()) != 0) {
            const int error = errno;
            ::unlink(temporary.c_str());
            return ioError(temporary, error);
        }
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return ioError(path, error);
    }
    return syncFolder(path);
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
                return Error{"Ein-/Ausgabefehler bei Datei " + path + ":\rDas ist keine gewöhnliche Datei."};
            }
            if (::stat(path.c_str(), &current) == 0 && current.st_ino == locked.st_ino &&
                current.st_dev == locked.st_dev) {
                endWait();
                return RecordFile(path, fd.release(), recordSize, static_cast<std::uint64_t>(locked.st_size));
            }
            continue;
        }
        if (errno != EAGAIN && errno != EACCES && errno != EINTR) {
            const int error = errno;
            endWait();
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
    const FileDescriptor fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
    if (fd.get() < 0) return ioError(path, errno);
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
    struct stat info {};
    const mode_t mode = ::fstat(fd_, &info) == 0 ? (info.st_mode & 07777) : 0644;
    if (auto status = replaceAtomically(path_, content, mode); !status) return status;
    size_ = content.size();
    return {};
}

Status writeWholeFile(const std::string& path, ByteView content) { return replaceAtomically(path, content, 0644); }

Expected<Bytes> readWholeFile(const std::string& path) {
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return ioError(path, errno);
    Bytes bytes;
    std::uint8_t buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return ioError(path, errno);
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

bool fileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace solvendix
