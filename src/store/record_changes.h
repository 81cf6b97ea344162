#pragma once
// Changes of a record file worked out on its content in memory under one
// exclusive lock, and written with the least file work that leaves the same
// bytes as rewriting the whole file would:
//
//     nothing            when no record changed,
//     one record         appended, or rewritten in place,
//     a cut              when only the last record went,
//     an atomic replace  for anything else (see RecordFile::replaceContent).
//
// The content is changed in place (one copy of the file in memory) by the
// editing functions below, which note every record whose bytes they change.
//
// A window acts on what the user saw: before it changes or deletes a line it
// checks, under the same lock, that the record at the line's position still has
// the bytes the window showed (sameRecordAt), and otherwise changes nothing.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/expected.h"
#include "core/record_codec.h"
#include "store/record_file.h"

namespace solvendix {

// The record at `index` of a content of whole records.
inline ByteView recordAt(ByteView content, std::size_t recordSize, std::size_t index) {
    return content.subspan(index * recordSize, recordSize);
}

// The records an edit touched: their positions in the content as it is now.
class ChangedRecords {
public:
    explicit ChangedRecords(std::size_t countBefore) : countBefore_(countBefore) {}

    void mark(std::size_t index);
    void markFrom(std::size_t first, std::size_t count);

    std::size_t countBefore() const { return countBefore_; }
    bool any() const { return first_.has_value(); }
    std::size_t first() const { return *first_; }
    std::size_t last() const { return last_; }

private:
    std::size_t countBefore_;
    std::optional<std::size_t> first_;
    std::size_t last_ = 0;
};

// The record at `index` exists and holds exactly `shown`.
bool sameRecordAt(ByteView content, std::size_t recordSize, std::size_t index, ByteView shown);

// The position of the record that equals `shown` apart from its running number
// (the first two bytes of a numbered record), so a line found again after other
// workstations moved it; the first such record when there are several.
std::optional<std::size_t> findRecordIgnoringNumber(ByteView content, std::size_t recordSize, ByteView shown);

// --- edits in place ------------------------------------------------------------------

void appendRecord(Bytes& content, ByteView record, ChangedRecords& changed);
void overwriteRecord(Bytes& content, std::size_t index, ByteView record, ChangedRecords& changed);
// The later records move up one place.
void removeRecord(Bytes& content, std::size_t recordSize, std::size_t index, ChangedRecords& changed);

// Puts the records from `first` on in the given order: order[k] is the position
// (counted from `first`) of the record that ends at position k.
void reorderContent(std::span<std::uint8_t> content, std::size_t recordSize, std::size_t first,
                    std::vector<std::size_t> order, ChangedRecords& changed);
// Puts the records from `first` on in the order the exchange sort on the date
// (a double) at `keyOffset` leaves them.
void exchangeSortContent(std::span<std::uint8_t> content, std::size_t recordSize, std::size_t keyOffset,
                         std::size_t first, ChangedRecords& changed);
// Sets the running numbers (the 16-bit first field) to position + 1, from record
// `from` on; renumberRecords below does the same for a record type's own field.
void renumberContent(std::span<std::uint8_t> content, std::size_t recordSize, std::size_t from,
                     ChangedRecords& changed);
// The date sort of the registers: the exchange sort, then every running number
// set to position + 1. A content of at most one record stays as it is.
void dateSortContent(std::span<std::uint8_t> content, std::size_t recordSize, std::size_t keyOffset,
                     ChangedRecords& changed);

// Stores a scalar in a record, noting the record when its bytes change.
template <class T>
void storeInRecord(std::span<std::uint8_t> content, std::size_t recordSize, std::size_t index,
                   std::size_t fieldOffset, T value, ChangedRecords& changed) {
    std::uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    const std::span<std::uint8_t> field = content.subspan(index * recordSize + fieldOffset, sizeof(T));
    if (std::equal(field.begin(), field.end(), bytes)) return;
    std::copy(bytes, bytes + sizeof(T), field.begin());
    changed.mark(index);
}

// --- renumbering and removing by a rule ----------------------------------------------

// Sets the running number of every record from `from` on to position + 1: the
// number is the field `numberOffset` bytes into the record, `Number` wide.
template <class Number>
void renumberField(std::span<std::uint8_t> content, std::size_t recordSize, std::size_t numberOffset,
                   std::size_t from, ChangedRecords& changed) {
    const std::size_t count = content.size() / recordSize;
    for (std::size_t k = from; k < count; ++k)
        storeInRecord<Number>(content, recordSize, k, numberOffset, static_cast<Number>(k + 1), changed);
}

// The same for a record type: its field lfd_Nr, at the place and of the width
// its description gives (32 bits in the invoices, 16 elsewhere).
template <NumberedRecord R>
void renumberRecords(std::span<std::uint8_t> content, std::size_t from, ChangedRecords& changed) {
    renumberField<decltype(R::lfd_Nr)>(content, R::kSize, fieldNamed<R>("lfd_Nr").offset, from, changed);
}

// Removes every record from `first` on for which `goes(ByteView record)` is
// true; the predicate sees each of those records once, in file order, while
// it still stands at its place. The records kept close up in their order; the
// records before `first` stay where they are (the predicate may change them).
template <class Goes>
void removeRecordsIf(Bytes& content, std::size_t recordSize, std::size_t first, Goes&& goes,
                     ChangedRecords& changed) {
    const std::size_t count = content.size() / recordSize;
    std::size_t kept = std::min(first, count);
    std::optional<std::size_t> firstGone;
    for (std::size_t k = kept; k < count; ++k) {
        const auto at = content.begin() + static_cast<std::ptrdiff_t>(k * recordSize);
        if (goes(ByteView(content).subspan(k * recordSize, recordSize))) {
            if (!firstGone) firstGone = kept;
            continue;
        }
        if (kept != k) std::copy_n(at, recordSize, content.begin() + static_cast<std::ptrdiff_t>(kept * recordSize));
        ++kept;
    }
    if (!firstGone) return;
    content.resize(kept * recordSize);
    changed.markFrom(*firstGone, kept);
}

// --- the action ----------------------------------------------------------------------

// Writes the changed records of `content` (whole records) to the file.
Status writeChanges(RecordFile& file, ByteView content, const ChangedRecords& changed);

// Reads the file under the exclusive lock, lets `change` edit the content in
// place and writes only what it changed. `change` is called as
// Status change(Bytes& content, ChangedRecords& changed); an error writes
// nothing and is returned. Gives the content as the action left the file.
template <class Change>
Expected<Bytes> changeRecordFile(const std::string& path, std::size_t recordSize, FileWait& wait,
                                 Change&& change) {
    auto file = RecordFile::open(path, recordSize, FileAccess::Write, wait);
    if (!file) return file.error();
    auto content = file->readAll(1);
    if (!content) return content.error();
    ChangedRecords changed(content->size() / recordSize);
    if (Status edited = change(*content, changed); !edited) return edited.error();
    if (auto written = writeChanges(*file, *content, changed); !written) return written.error();
    if (auto closed = file->close(); !closed) return closed.error();
    return std::move(*content);
}

// --- changes of the record a window showed ---------------------------------------

// What a change of the record a window showed left in the file.
struct ShownRecordUpdate {
    Bytes content;  // whole records in file order, as the action left them
    // Nothing was written: the record the window showed is no longer at its place.
    bool changedElsewhere = false;
};

// The position of the line with running number `number` (1 = first line); a
// number below 1 gives a position past the end of any file.
inline std::size_t indexOfNumber(std::int64_t number) {
    return number < 1 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(number - 1);
}

// Changes or deletes the record at `index` when it still holds `shown`, the bytes
// the window showed, and `index` is not before `firstChangeable` (records before
// it are never changed this way); `change` is called as
// void change(Bytes& content, std::size_t index, ChangedRecords& changed).
// Otherwise nothing is written and the update says the record changed elsewhere.
template <class Change>
Expected<ShownRecordUpdate> changeShownRecord(const std::string& path, std::size_t recordSize, std::size_t index,
                                              ByteView shown, FileWait& wait, Change&& change,
                                              std::size_t firstChangeable = 0) {
    ShownRecordUpdate update;
    auto content = changeRecordFile(path, recordSize, wait, [&](Bytes& content, ChangedRecords& changed) -> Status {
        if (index < firstChangeable || !sameRecordAt(content, recordSize, index, shown)) {
            update.changedElsewhere = true;
            return {};
        }
        change(content, index, changed);
        return {};
    });
    if (!content) return content.error();
    update.content = std::move(*content);
    return update;
}

// The row (1 = first line) of the record that equals `shown` apart from its
// running number, 0 when there is none or the first such record stands before
// `firstChangeable`.
inline std::size_t rowFoundAgain(ByteView content, std::size_t recordSize, ByteView shown,
                                 std::size_t firstChangeable = 0) {
    const auto found = findRecordIgnoringNumber(content, recordSize, shown);
    return found && *found >= firstChangeable ? *found + 1 : 0;
}

// What a change of a line left in the file, for a grid to show at once.
struct LineUpdate {
    Bytes content;                // whole records in file order, as the action left them
    std::size_t rowToSelect = 0;  // 1 = first line; 0: none
    // Nothing was written: the line the window showed is no longer at its place.
    // rowToSelect is then the line's new row, or 0 when it is gone.
    bool changedElsewhere = false;
};

// Changes or deletes the line with running number `number` (position number − 1)
// when it still holds `shown`, the bytes the window showed; `change` is called as
// std::size_t change(Bytes& content, std::size_t index, ChangedRecords& changed)
// and gives the row to select afterwards. Otherwise nothing is written and the
// update says where the line stands now.
template <class Change>
Expected<LineUpdate> changeShownLine(const std::string& path, std::size_t recordSize, std::int64_t number,
                                     ByteView shown, FileWait& wait, Change&& change) {
    std::size_t rowToSelect = 0;
    auto shownUpdate = changeShownRecord(path, recordSize, indexOfNumber(number), shown, wait,
                                         [&](Bytes& content, std::size_t index, ChangedRecords& changed) {
                                             rowToSelect = change(content, index, changed);
                                         });
    if (!shownUpdate) return shownUpdate.error();
    LineUpdate update{std::move(shownUpdate->content), rowToSelect, shownUpdate->changedElsewhere};
    if (update.changedElsewhere) update.rowToSelect = rowFoundAgain(update.content, recordSize, shown);
    return update;
}

// The row to select after deleting the line at `index` of `count` lines: the
// line that moves up into its place, or the new last line.
inline std::size_t rowAfterDeleting(std::size_t index, std::size_t count) {
    return index + 1 == count ? index : index + 1;
}

}  // namespace solvendix
