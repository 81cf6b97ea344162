#pragma once
// Records as values: decoding and encoding whole files, and the simple
// operations on record files, each one self-contained: wait until the file is
// free, open, read or write, close. Changes of existing records go through
// changeRecordFile (record_changes.h).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/expected.h"
#include "core/record_codec.h"
#include "store/record_file.h"

namespace solvendix {

template <class R>
std::vector<R> decodeRecords(ByteView bytes) {
    std::vector<R> records;
    records.reserve(bytes.size() / R::kSize);
    for (std::size_t offset = 0; offset + R::kSize <= bytes.size(); offset += R::kSize)
        records.push_back(decodeRecord<R>(bytes.subspan(offset, R::kSize)));
    return records;
}

template <class R>
Bytes encodeRecords(const std::vector<R>& records) {
    Bytes bytes(records.size() * R::kSize, 0);
    for (std::size_t i = 0; i < records.size(); ++i)
        encodeRecordInto(records[i], std::span<std::uint8_t>(bytes).subspan(i * R::kSize, R::kSize));
    return bytes;
}

// Running numbers 1..n in file order.
template <NumberedRecord R>
void renumber(std::vector<R>& records) {
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].lfd_Nr = static_cast<decltype(records[i].lfd_Nr)>(i + 1);
}

// The whole file: its records in file order, as stored.
inline Expected<Bytes> readContent(const std::string& path, std::size_t recordSize, FileWait& wait) {
    auto file = RecordFile::open(path, recordSize, FileAccess::Read, wait);
    if (!file) return file.error();
    return file->readAll();
}

template <class R>
Expected<std::vector<R>> readRecords(const std::string& path, FileWait& wait) {
    auto bytes = readContent(path, R::kSize, wait);
    if (!bytes) return bytes.error();
    return decodeRecords<R>(*bytes);
}

enum class AppendOutcome { Appended, FileFull };

// Writes the record after the last one; a numbered record gets the running number
// count + 1. With a capacity, a file that already holds that many records is left
// unchanged and FileFull is returned.
template <class R>
Expected<AppendOutcome> appendRecord(const std::string& path, R record, FileWait& wait,
                                     std::size_t capacity = static_cast<std::size_t>(-1)) {
    auto file = RecordFile::open(path, R::kSize, FileAccess::Write, wait);
    if (!file) return file.error();
    const std::size_t count = file->recordCount();
    if (count >= capacity) return AppendOutcome::FileFull;
    if constexpr (NumberedRecord<R>) record.lfd_Nr = static_cast<decltype(record.lfd_Nr)>(count + 1);
    if (auto status = file->writeRecord(count, encodeRecord(record)); !status) return status.error();
    if (auto status = file->close(); !status) return status.error();
    return AppendOutcome::Appended;
}

// Replaces the whole file with `records`: sets up files for tests and
// measurements. The program changes files through changeRecordFile
// (record_changes.h), which writes only what changed.
template <class R>
Status writeRecords(const std::string& path, const std::vector<R>& records, FileWait& wait) {
    auto file = RecordFile::open(path, R::kSize, FileAccess::Write, wait);
    if (!file) return file.error();
    if (auto status = file->replaceContent(encodeRecords(records)); !status) return status;
    return file->close();
}

}  // namespace solvendix
