#include "store/record_changes.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/exchange_sort.h"

namespace solvendix {
namespace {

constexpr std::size_t kNumberBytes = 2;

bool sameBytes(ByteView a, ByteView b) { return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin()); }

}  // namespace

bool sameRecordAt(ByteView content, std::size_t recordSize, std::size_t index, ByteView shown) {
    if (shown.size() != recordSize || (index + 1) * recordSize > content.size()) return false;
    return sameBytes(recordAt(content, recordSize, index), shown);
}

std::optional<std::size_t> findRecordIgnoringNumber(ByteView content, std::size_t recordSize, ByteView shown) {
    if (shown.size() != recordSize || recordSize <= kNumberBytes) return std::nullopt;
    const ByteView wanted = shown.subspan(kNumberBytes);
    const std::size_t count = content.size() / recordSize;
    for (std::size_t i = 0; i < count; ++i)
        if (sameBytes(recordAt(content, recordSize, i).subspan(kNumberBytes), wanted)) return i;
    return std::nullopt;
}

Bytes exchangeSortedContent(ByteView content, std::size_t recordSize, std::size_t keyOffset) {
    const std::size_t count = content.size() / recordSize;
    if (count <= 1) return Bytes(content.begin(), content.end());
    std::vector<double> keys;
    keys.reserve(count);
    for (std::size_t i = 0; i < count; ++i) keys.push_back(loadScalar<double>(recordAt(content, recordSize, i), keyOffset));
    const std::vector<std::size_t> order = exchangeSortOrderByKey(keys);
    Bytes sorted(count * recordSize);
    for (std::size_t k = 0; k < count; ++k) {
        const ByteView from = recordAt(content, recordSize, order[k]);
        std::copy(from.begin(), from.end(), sorted.begin() + static_cast<std::ptrdiff_t>(k * recordSize));
    }
    renumberContent(sorted, recordSize);
    return sorted;
}

void renumberContent(std::span<std::uint8_t> content, std::size_t recordSize, std::size_t from) {
    const std::size_t count = content.size() / recordSize;
    for (std::size_t k = from; k < count; ++k)
        storeScalar<std::uint16_t>(content, k * recordSize, static_cast<std::uint16_t>(k + 1));
}

Status writeChanges(RecordFile& file, ByteView before, ByteView after) {
    const std::size_t size = file.recordSize();
    if (sameBytes(before, after)) return {};
    const std::size_t common = std::min(before.size(), after.size());
    const bool prefixKept = std::equal(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(common),
                                       before.begin());
    if (prefixKept && after.size() == before.size() + size)
        return file.writeRecord(before.size() / size, after.subspan(before.size()));
    if (prefixKept && after.size() + size == before.size()) return file.truncate(after.size() / size);
    if (after.size() == before.size()) {
        const auto first = std::mismatch(before.begin(), before.end(), after.begin());
        const std::size_t index = static_cast<std::size_t>(first.first - before.begin()) / size;
        const std::size_t rest = (index + 1) * size;
        if (std::equal(before.begin() + static_cast<std::ptrdiff_t>(rest), before.end(),
                       after.begin() + static_cast<std::ptrdiff_t>(rest)))
            return file.writeRecord(index, recordAt(after, size, index));
    }
    return file.replaceContent(after);
}

}  // namespace solvendix
