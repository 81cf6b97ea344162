#pragma once
// A record file opened for one action: the file's lock is taken on opening (shared
// for reading, exclusive for writing) and held until the file is closed, so no
// other copy of the program can come between the wait and the access.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/expected.h"
#include "core/record_codec.h"
#include "store/file_wait.h"

namespace solvendix {

enum class FileAccess { Read, Write };

class RecordFile {
public:
    // Waits until the file is free. A missing file is an error, never waited on.
    // Opening for writing removes the temporary files that interrupted
    // replacements left beside the file (see leftoverTemporaryFiles).
    static Expected<RecordFile> open(const std::string& path, std::size_t recordSize, FileAccess access,
                                     FileWait& wait);
    // Creates an empty file when none exists (an existing one is left alone).
    static Status createIfMissing(const std::string& path);

    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    // Closes without reporting (a failed action, or a read): use close() after writing.
    ~RecordFile();

    const std::string& path() const { return path_; }
    std::size_t recordSize() const { return recordSize_; }
    std::size_t recordCount() const;
    // Bytes after the last whole record (a damaged file).
    std::size_t trailingBytes() const;

    // Whole records only; room for `spareRecords` more is reserved, so a record
    // appended in memory needs no second copy of the content.
    Expected<Bytes> readAll(std::size_t spareRecords = 0) const;
    Expected<Bytes> readRecord(std::size_t index) const;
    Status writeRecord(std::size_t index, ByteView record);
    Status truncate(std::size_t recordCount);
    // Replaces the whole file at once: a temporary file is written and synced,
    // then renamed over the file, so a crash leaves the old or the new content.
    // The new file keeps the old one's permissions (and owner and group, where the
    // process may set them); a symbolic link is replaced at its target.
    // The object must not be used for writing afterwards.
    Status replaceContent(ByteView content);
    // Ends the action: closes the file, which releases the lock, and reports a
    // failed close (where a file system may report a failed write at the latest).
    Status close();

private:
    RecordFile(std::string path, int fd, std::size_t recordSize, std::uint64_t size);
    Status readExactly(std::uint64_t offset, std::uint8_t* buffer, std::size_t length) const;

    std::string path_;
    int fd_ = -1;
    std::size_t recordSize_ = 1;
    std::uint64_t size_ = 0;
};

// Writes a whole small file (settings, password and version records) at once,
// replacing any file of that name atomically. No lock: those files are kept
// outside the in-use discipline.
Status writeWholeFile(const std::string& path, ByteView content);
// Reads a whole small file (at most kMaxWholeFileSize bytes). A FIFO, device or
// folder at the path is refused at once instead of blocking.
Expected<Bytes> readWholeFile(const std::string& path);
inline constexpr std::size_t kMaxWholeFileSize = 1 << 20;

// A regular file is at the path (a symbolic link counts by its target).
bool fileExists(const std::string& path);
// Nothing is at the path at all. Only this counts as "missing": a folder, FIFO or
// unreadable entry of a record file's name is a fault to report, not an absent file.
bool nothingAt(const std::string& path);

// The temporary files that replacements of `path` left behind (a crash between
// writing and renaming), beside the file or, for a symbolic link, its target.
std::vector<std::string> leftoverTemporaryFiles(const std::string& path);

}  // namespace solvendix
