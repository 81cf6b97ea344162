#pragma once
// The shared operations on record files, each one self-contained: wait until
// the file is free, open, read or write, close. Changes that touch more than one
// record compute the new content in memory and replace the file at once.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/exchange_sort.h"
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

template <class R>
Expected<std::vector<R>> readRecords(const std::string& path, FileWait& wait) {
    auto file = RecordFile::open(path, R::kSize, FileAccess::Read, wait);
    if (!file) return file.error();
    auto bytes = file->readAll();
    if (!bytes) return bytes.error();
    return decodeRecords<R>(*bytes);
}

template <class R>
Expected<std::size_t> countRecords(const std::string& path, FileWait& wait) {
    auto file = RecordFile::open(path, R::kSize, FileAccess::Read, wait);
    if (!file) return file.error();
    return file->recordCount();
}

template <class R>
Expected<R> readRecordAt(const std::string& path, std::size_t index, FileWait& wait) {
    auto file = RecordFile::open(path, R::kSize, FileAccess::Read, wait);
    if (!file) return file.error();
    auto bytes = file->readRecord(index);
    if (!bytes) return bytes.error();
    return decodeRecord<R>(*bytes);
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

// Writes the record over the one at `index` (running number index + 1).
template <class R>
Status rewriteRecord(const std::string& path, std::size_t index, const R& record, FileWait& wait) {
    auto file = RecordFile::open(path, R::kSize, FileAccess::Write, wait);
    if (!file) return file.error();
    if (index >= file->recordCount())
        return Error{"Datensatz " + std::to_string(index + 1) + " fehlt in der Datei " + path + "."};
    if (auto status = file->writeRecord(index, encodeRecord(record)); !status) return status;
    return file->close();
}

// Replaces the whole file with `records`.
template <class R>
Status writeRecords(const std::string& path, const std::vector<R>& records, FileWait& wait) {
    auto file = RecordFile::open(path, R::kSize, FileAccess::Write, wait);
    if (!file) return file.error();
    if (auto status = file->replaceContent(encodeRecords(records)); !status) return status;
    return file->close();
}

// Reads, changes in memory and replaces the file, all under one lock.
template <class R>
Status transformRecords(const std::string& path, FileWait& wait,
                        const std::function<Status(std::vector<R>&)>& change) {
    auto file = RecordFile::open(path, R::kSize, FileAccess::Write, wait);
    if (!file) return file.error();
    std::vector<R> records;
    {
        auto bytes = file->readAll();
        if (!bytes) return bytes.error();
        records = decodeRecords<R>(*bytes);
    }  // the raw bytes are not needed while the records change
    if (auto status = change(records); !status) return status;
    if (auto status = file->replaceContent(encodeRecords(records)); !status) return status;
    return file->close();
}

// Removes the record at `index`; the later records move up one place and every
// running number is set anew.
template <class R>
Status deleteByShifting(const std::string& path, std::size_t index, FileWait& wait) {
    return transformRecords<R>(path, wait, [&](std::vector<R>& records) -> Status {
        if (index >= records.size())
            return Error{"Datensatz " + std::to_string(index + 1) + " fehlt in der Datei " + path + "."};
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(index));
        if constexpr (NumberedRecord<R>) renumber(records);
        return {};
    });
}

// Rearranges `items` so that position k holds the item that stood at order[k],
// in place (following the permutation's cycles), without a second copy.
template <class T>
void applyOrder(std::vector<T>& items, std::vector<std::size_t> order) {
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (order[start] == start) continue;
        T held = std::move(items[start]);
        std::size_t position = start;
        while (order[position] != start) {
            const std::size_t from = order[position];
            items[position] = std::move(items[from]);
            order[position] = position;
            position = from;
        }
        items[position] = std::move(held);
        order[position] = position;
    }
}

// Puts records in the order the exchange sort on `key` leaves them (see
// exchange_sort.h); files of at most one record stay as they are.
template <class R>
void sortLikeExchange(std::vector<R>& records, const std::function<double(const R&)>& key) {
    if (records.size() <= 1) return;
    std::vector<double> keys;
    keys.reserve(records.size());
    for (const R& r : records) keys.push_back(key(r));
    applyOrder(records, exchangeSortOrderByKey(keys));
    if constexpr (NumberedRecord<R>) renumber(records);
}

// The date sort of the registers: ascending by `key`, then renumbered.
template <class R>
Status dateSort(const std::string& path, const std::function<double(const R&)>& key, FileWait& wait) {
    auto file = RecordFile::open(path, R::kSize, FileAccess::Write, wait);
    if (!file) return file.error();
    if (file->recordCount() <= 1) return {};
    std::vector<R> records;
    {
        auto bytes = file->readAll();
        if (!bytes) return bytes.error();
        records = decodeRecords<R>(*bytes);
    }
    sortLikeExchange(records, key);
    if (auto status = file->replaceContent(encodeRecords(records)); !status) return status;
    return file->close();
}

}  // namespace solvendix
