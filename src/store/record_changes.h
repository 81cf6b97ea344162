#pragma once
// Changes of a record file worked out on its whole content under one exclusive
// lock and written with the least file work that leaves the same bytes:
//
//     nothing            when the content stays as it is,
//     one record         appended, or rewritten in place,
//     a cut              when only the last record goes,
//     an atomic replace  for anything else (see RecordFile::replaceContent).
//
// A window acts on what the user saw: before it changes or deletes a line it
// checks, under the same lock, that the record at the line's position still has
// the bytes the window showed (sameRecordAt), and otherwise writes nothing.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "core/expected.h"
#include "core/record_codec.h"
#include "store/record_file.h"

namespace solvendix {

// The record at `index` of a content of whole records.
inline ByteView recordAt(ByteView content, std::size_t recordSize, std::size_t index) {
    return content.subspan(index * recordSize, recordSize);
}

// The record at `index` exists and holds exactly `shown`.
bool sameRecordAt(ByteView content, std::size_t recordSize, std::size_t index, ByteView shown);

// The position of the record that equals `shown` apart from its running number
// (the first two bytes of a numbered record), so a line found again after other
// workstations moved it; the first such record when there are several.
std::optional<std::size_t> findRecordIgnoringNumber(ByteView content, std::size_t recordSize, ByteView shown);

// The content in the order the exchange sort on the date (a double) at
// `keyOffset` leaves it, with every running number (the 16-bit first field) set
// to position + 1. A content of at most one record comes back as it is.
Bytes exchangeSortedContent(ByteView content, std::size_t recordSize, std::size_t keyOffset);

// Sets the running numbers of a content to position + 1, from record `from` on.
void renumberContent(std::span<std::uint8_t> content, std::size_t recordSize, std::size_t from = 0);

// Writes what differs between `before` (the file's content under the lock) and
// `after`, both of whole records.
Status writeChanges(RecordFile& file, ByteView before, ByteView after);

// Reads the file under the exclusive lock, lets `change` work out the new content
// from the old one and writes only the difference. `change` is called as
// Expected<Bytes> change(const Bytes& before); an error writes nothing and is
// returned. Gives the content as the action left the file.
template <class Change>
Expected<Bytes> changeRecordFile(const std::string& path, std::size_t recordSize, FileWait& wait,
                                 Change&& change) {
    auto file = RecordFile::open(path, recordSize, FileAccess::Write, wait);
    if (!file) return file.error();
    auto before = file->readAll();
    if (!before) return before.error();
    Expected<Bytes> after = change(static_cast<const Bytes&>(*before));
    if (!after) return after.error();
    if (auto written = writeChanges(*file, *before, *after); !written) return written.error();
    return std::move(*after);
}

}  // namespace solvendix
