/*
 * Edits a record file's content in memory, notes in a ChangedRecords the lowest and highest
 * positions whose bytes changed, and then makes the file equal that content with the least file
 * work. The editing functions and the sorts mark each position they write. writeChanges compares
 * the count read before the edits with the count now, and with the marks, to choose between
 * writing nothing, writing one record, a cut or a whole replacement.
 */
#include "store/record_changes.h"

#include <algorithm>
#include <vector>

#include "core/exchange_sort.h"

namespace solvendix {
namespace {

// Width of the running number that opens a numbered record; findRecordIgnoringNumber compares only
// the bytes after it.
constexpr std::size_t kNumberBytes = 2;

bool sameBytes(ByteView a, ByteView b) { return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin()); }

}  // namespace

// Keeps only the span of touched positions: marking 5 and then 2 gives first 2 and last 5, so
// writeChanges treats the records between them as changed too.
void ChangedRecords::mark(std::size_t index) {
    first_ = first_ ? std::min(*first_, index) : index;
    last_ = std::max(last_, index);
}

// `count` is an end position: markFrom(3, 5) marks 3 and 4, and nothing is marked when `first` is
// not below it.
void ChangedRecords::markFrom(std::size_t first, std::size_t count) {
    for (std::size_t i = first; i < count; ++i) mark(i);
}

bool sameRecordAt(ByteView content, std::size_t recordSize, std::size_t index, ByteView shown) {
    // Counted in records, so a position past every end (indexOfNumber(0)) does not overflow.
    if (shown.size() != recordSize || index >= content.size() / recordSize) return false;
    return sameBytes(recordAt(content, recordSize, index), shown);
}

std::optional<std::size_t> findRecordIgnoringNumber(ByteView content, std::size_t recordSize, ByteView shown) {
    // A record no longer than the number has nothing left to compare.
    if (shown.size() != recordSize || recordSize <= kNumberBytes) return std::nullopt;
    const ByteView wanted = shown.subspan(kNumberBytes);
    const std::size_t count = content.size() / recordSize;
    for (std::size_t i = 0; i < count; ++i)
        if (sameBytes(recordAt(content, recordSize, i).subspan(kNumberBytes), wanted)) return i;
    return std::nullopt;
}

void appendRecord(Bytes& content, ByteView record, ChangedRecords& changed) {
    content.insert(content.end(), record.begin(), record.end());
    changed.mark(content.size() / record.size() - 1);
}

void overwriteRecord(Bytes& content, std::size_t index, ByteView record, ChangedRecords& changed) {
    const auto at = content.begin() + static_cast<std::ptrdiff_t>(index * record.size());
    // Bytes that are already equal leave the record unmarked, so rewriting a line with what it
    // held writes nothing.
    if (std::equal(record.begin(), record.end(), at)) return;
    std::copy(record.begin(), record.end(), at);
    changed.mark(index);
}

void removeRecord(Bytes& content, std::size_t recordSize, std::size_t index, ChangedRecords& changed) {
    const auto at = content.begin() + static_cast<std::ptrdiff_t>(index * recordSize);
    content.erase(at, at + static_cast<std::ptrdiff_t>(recordSize));
    // Marks every record that moved up; removing the last record marks nothing, which writeChanges
    // reads as a cut.
    changed.markFrom(index, content.size() / recordSize);
}

void exchangeSortContent(std::span<std::uint8_t> content, std::size_t recordSize, std::size_t keyOffset,
                         std::size_t first, ChangedRecords& changed) {
    const std::size_t count = content.size() / recordSize;
    // Zero or one record from `first` on needs no sorting.
    if (count <= first + 1) return;
    std::vector<double> keys;
    keys.reserve(count - first);
    for (std::size_t i = first; i < count; ++i)
        keys.push_back(loadScalar<double>(recordAt(content, recordSize, i), keyOffset));
    reorderContent(content, recordSize, first, exchangeSortOrderByKey(keys), changed);
}

void reorderContent(std::span<std::uint8_t> content, std::size_t recordSize, std::size_t first,
                    std::vector<std::size_t> order, ChangedRecords& changed) {
    // Follow the permutation's cycles with one record held aside: no second copy.
    Bytes held(recordSize);
    const auto at = [&](std::size_t k) {
        return content.begin() + static_cast<std::ptrdiff_t>((first + k) * recordSize);
    };
    const auto size = static_cast<std::ptrdiff_t>(recordSize);
    // Example: order {2,0,1} holds record 0, copies record 2 to place 0 and record 1 to place 2,
    // then puts the held record at place 1; each finished place is set to itself so later starts
    // skip it.
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (order[start] == start) continue;
        std::copy(at(start), at(start) + size, held.begin());
        std::size_t position = start;
        while (order[position] != start) {
            const std::size_t from = order[position];
            std::copy(at(from), at(from) + size, at(position));
            changed.mark(first + position);
            order[position] = position;
            position = from;
        }
        std::copy(held.begin(), held.end(), at(position));
        changed.mark(first + position);
        order[position] = position;
    }
}

void renumberContent(std::span<std::uint8_t> content, std::size_t recordSize, std::size_t from,
                     ChangedRecords& changed) {
    renumberField<std::uint16_t>(content, recordSize, 0, from, changed);
}

void dateSortContent(std::span<std::uint8_t> content, std::size_t recordSize, std::size_t keyOffset,
                     ChangedRecords& changed) {
    // Returns before renumbering, so a lone record keeps its number.
    if (content.size() / recordSize <= 1) return;
    exchangeSortContent(content, recordSize, keyOffset, 0, changed);
    renumberContent(content, recordSize, 0, changed);
}

Status writeChanges(RecordFile& file, ByteView content, const ChangedRecords& changed) {
    const std::size_t size = file.recordSize();
    const std::size_t count = content.size() / size;
    const std::size_t before = changed.countBefore();
    // Same count: nothing marked writes nothing, and first equal to last rewrites one record.
    if (count == before) {
        if (!changed.any()) return {};
        if (changed.first() == changed.last()) return file.writeRecord(changed.first(), recordAt(content, size, changed.first()));
    } else if (count == before + 1 && changed.any() && changed.first() == before) {
        return file.writeRecord(before, recordAt(content, size, before));
    } else if (count + 1 == before && !changed.any()) {
        return file.truncate(count);
    }
    return file.replaceContent(content);
}

}  // namespace solvendix
