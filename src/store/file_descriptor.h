#pragma once
// An open file descriptor that closes itself, and syncing it to disk.

#include <utility>

namespace solvendix {

// Closes the descriptor on destruction unless it was released.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// A file system that cannot sync (some network and FUSE file systems, special
// files) answers with one of these; the data are then as safe as it makes them.
bool syncNotSupported(int error);
// fsync, retried when interrupted; true when done or not supported.
bool syncFile(int fd);

}  // namespace solvendix
