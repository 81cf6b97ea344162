/*
 * Closes the descriptor wrapper and carries out the store's low-level file steps. Positioned
 * writes are repeated until every byte is out, fsync treats unsupported file systems as success,
 * and a folder is synced through a descriptor opened, synced and closed here. A temporary file is
 * created exclusively under a random name next to its target.
 */
#include "store/file_descriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace solvendix {
namespace {

bool syncNotSupported(int error) {
    return error == EINVAL || error == ENOTSUP || error == EOPNOTSUPP || error == EROFS;
}

}  // namespace

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
}

bool writeFully(int fd, const std::uint8_t* data, std::size_t length, std::uint64_t offset) {
    while (length > 0) {
        // pwrite at an explicit offset leaves the file position alone; after a short write of 60
        // of 100 bytes, the remaining 40 follow at offset + 60.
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

bool syncFile(int fd) {
    while (::fsync(fd) != 0) {
        if (errno == EINTR) continue;
        // Errors that mean the file system cannot sync count as success; any other error returns
        // false with errno kept.
        return syncNotSupported(errno);
    }
    return true;
}

bool syncFolder(const std::string& path) {
    FileDescriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder that may not be opened counts as synced; other open failures return false with
    // errno set.
    if (folder.get() < 0) return errno == EACCES || errno == EPERM;
    const bool synced = syncFile(folder.get());
    const int error = errno;  // the caller reports the sync's reason, not the close's
    ::close(folder.release());
    errno = error;
    return synced;
}

std::optional<TemporaryFile> createTemporaryBeside(const std::string& target, mode_t mode) {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[6];
        if (::getentropy(random, sizeof random) != 0) return std::nullopt;
        std::string name = target + std::string(kTemporaryInfix) + ".";
        // Each random byte picks one of the 62 letters and digits by its remainder modulo 62.
        for (const unsigned char r : random) name += kLetters[r % (sizeof kLetters - 1)];
        // O_EXCL makes the open fail on an existing name, so no file already there is taken over.
        const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) return TemporaryFile{FileDescriptor(fd), std::move(name)};
        // Only a name clash is retried, up to 100 times; any other failure gives up with errno
        // from open.
        if (errno != EEXIST) return std::nullopt;
    }
    errno = EEXIST;
    return std::nullopt;
}

}  // namespace solvendix
