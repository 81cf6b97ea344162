#include "store/file_descriptor.h"

#include <unistd.h>

#include <cerrno>

namespace solvendix {

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
}

bool syncNotSupported(int error) {
    return error == EINVAL || error == ENOTSUP || error == EOPNOTSUPP || error == EROFS;
}

bool syncFile(int fd) {
    while (::fsync(fd) != 0) {
        if (errno == EINTR) continue;
        return syncNotSupported(errno);
    }
    return true;
}

}  // namespace solvendix
