#pragma once
// The table of all files the program keeps, with the layout of their records,
// for reading any file generically (dump, check).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/record_codec.h"

namespace solvendix {

enum class FileFolder { Program, Data };

struct RecordLayout {
    std::string_view typeName;
    std::size_t recordSize = 0;
    std::vector<FieldInfo> fields;
    bool numbered = false;  // first field is the running number lfd_Nr
};

struct CatalogEntry {
    std::string_view fileName;
    FileFolder folder = FileFolder::Data;
    RecordLayout layout;
};

const std::vector<CatalogEntry>& fileCatalog();
// Looks a file up by its bare name (case-sensitive, as stored).
const CatalogEntry* findCatalogEntry(std::string_view fileName);

using FieldValue = std::variant<std::int64_t, double, bool, std::string>;
FieldValue decodeFieldValue(ByteView record, const FieldInfo& field);
// The raw length byte of a string field.
std::uint8_t stringLengthByte(ByteView record, const FieldInfo& field);

}  // namespace solvendix
