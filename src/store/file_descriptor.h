#pragma once
// An open file descriptor that closes itself, and the plain file actions on
// descriptors the store builds on: writing fully, syncing a file or a folder,
// creating a temporary file beside another.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace solvendix {

// Closes the descriptor on destruction unless it was released.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Writes all `length` bytes at `offset`, retried when interrupted or cut short.
// False with errno set on failure (a write that takes nothing counts as EIO).
bool writeFully(int fd, const std::uint8_t* data, std::size_t length, std::uint64_t offset);

// fsync, retried when interrupted; true when done or not supported (some network
// and FUSE file systems, special files: the data are then as safe as they make them).
bool syncFile(int fd);

// Syncs the folder's entries (a rename, a new file) to disk. True when done, when
// the file system cannot sync, or when the folder may not be opened for it (no
// read right); else false with errno set.
bool syncFolder(const std::string& path);

// Temporary files beside a file are named `file`.tmp.XXXXXX; what an interrupted
// write leaves under such a name is cleared as a leftover of that file.
inline constexpr std::string_view kTemporaryInfix = ".tmp";

struct TemporaryFile {
    FileDescriptor fd;  // open for reading and writing
    std::string path;
};

// Creates `target`.tmp.XXXXXX (six random letters or digits) exclusively, with
// `mode` before the umask. Nothing, with errno set, when it cannot be created.
std::optional<TemporaryFile> createTemporaryBeside(const std::string& target, mode_t mode);

}  // namespace solvendix
