#pragma once
// A record file opened for one action: the file's lock is taken on opening (shared
// for reading, exclusive for writing) and held until the object is destroyed, so
// no other copy of the program can come between the wait and the access.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/expected.h"
#include "core/record_codec.h"
#include "store/file_wait.h"

namespace solvendix {

enum class FileAccess { Read, Write };

class RecordFile {
public:
    // Waits until the file is free. A missing file is an error, never waited on.
    static Expected<RecordFile> open(const std::string& path, std::size_t recordSize, FileAccess access,
                                     FileWait& wait);
    // Creates an empty file when none exists (an existing one is left alone).
    static Status createIfMissing(const std::string& path);

    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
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
    // The object must not be used for writing afterwards.
    Status replaceContent(ByteView content);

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
// Reads a whole small file.
Expected<Bytes> readWholeFile(const std::string& path);
bool fileExists(const std::string& path);

}  // namespace solvendix
