#pragma once
// One description per record layout: each record type lists its fields with name,
// byte offset and kind in a static `describe` function, and the generic encoder,
// decoder and field listing below are derived from it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/cp1252.h"

namespace solvendix {

enum class FieldKind { UInt8, Bool, UInt16, Int32, Single, Double, Date, String };

struct FieldInfo {
    std::string_view name;
    std::size_t offset = 0;
    FieldKind kind = FieldKind::UInt8;
    std::size_t maxChars = 0;  // strings only: the field takes maxChars + 1 bytes

    std::size_t width() const;
};

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// Little-endian scalar access at a byte offset.
template <class T>
T loadScalar(ByteView bytes, std::size_t offset) {
    static_assert(std::is_trivially_copyable_v<T>);
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

template <class T>
void storeScalar(std::span<std::uint8_t> bytes, std::size_t offset, T value) {
    static_assert(std::is_trivially_copyable_v<T>);
    std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

// A length-prefixed Windows-1252 string; a length byte beyond the field is cut to it.
std::string loadString(ByteView bytes, std::size_t offset, std::size_t maxChars);
// The stored characters of a string field as they are, Windows-1252 bytes not
// decoded (cut like loadString), for looking at a field without a copy.
inline std::string_view storedChars(ByteView record, const FieldInfo& field) {
    const std::size_t length = std::min<std::size_t>(record[field.offset], field.maxChars);
    return {reinterpret_cast<const char*>(record.data() + field.offset + 1), length};
}
// Cut to maxChars characters; the bytes after the text are zero.
void storeString(std::span<std::uint8_t> bytes, std::size_t offset, std::size_t maxChars,
                 std::string_view utf8);
// Cuts UTF-8 text to the number of characters a field can hold, as writing would.
std::string cutToField(std::string_view utf8, std::size_t maxChars);

namespace detail {

template <class Member>
void decodeField(ByteView bytes, const FieldInfo& f, Member& m) {
    if constexpr (std::is_same_v<Member, std::string>) {
        m = loadString(bytes, f.offset, f.maxChars);
    } else if constexpr (std::is_same_v<Member, bool>) {
        m = bytes[f.offset] != 0;
    } else {
        m = loadScalar<Member>(bytes, f.offset);
    }
}

template <class Member>
void encodeField(std::span<std::uint8_t> bytes, const FieldInfo& f, const Member& m) {
    if constexpr (std::is_same_v<Member, std::string>) {
        storeString(bytes, f.offset, f.maxChars, m);
    } else if constexpr (std::is_same_v<Member, bool>) {
        bytes[f.offset] = m ? 1 : 0;
    } else {
        storeScalar<Member>(bytes, f.offset, m);
    }
}

}  // namespace detail

// R::describe(record, visitor) calls visitor(FieldInfo, member) for every field.
template <class R>
R decodeRecord(ByteView bytes) {
    R record{};
    R::describe(record, [&](const FieldInfo& f, auto& member) { detail::decodeField(bytes, f, member); });
    return record;
}

template <class R>
void encodeRecordInto(const R& record, std::span<std::uint8_t> bytes) {
    std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});
    R::describe(record, [&](const FieldInfo& f, const auto& member) { detail::encodeField(bytes, f, member); });
}

template <class R>
Bytes encodeRecord(const R& record) {
    Bytes bytes(R::kSize, 0);
    encodeRecordInto(record, bytes);
    return bytes;
}

template <class R>
std::vector<FieldInfo> fieldsOf() {
    std::vector<FieldInfo> fields;
    R record{};
    R::describe(record, [&](const FieldInfo& f, auto&) { fields.push_back(f); });
    return fields;
}

// The field of a record layout by its name; a default FieldInfo when the
// layout has none of that name.
template <class R>
FieldInfo fieldNamed(std::string_view name) {
    FieldInfo found{};
    R record{};
    R::describe(record, [&](const FieldInfo& f, auto&) {
        if (f.name == name) found = f;
    });
    return found;
}

// Records whose first field is the running number `lfd_Nr`.
template <class R>
concept NumberedRecord = requires(R r) { r.lfd_Nr; };

}  // namespace solvendix
