/*
 * Writes one ';'-separated line, with each field escaped by printable and quoted only when it
 * holds a separator or a quote.
 */
#include "core/csv.h"

#include "core/utf8_text.h"

namespace solvendix {

namespace {

std::string csvField(std::string_view text) {
    const std::string field = printable(text);
    // Quoting doubles every inner quote, so a"b;c is written as "a""b;c".
    if (field.find_first_of(";\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (const char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

}  // namespace

void writeCsvLine(std::ostream& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out << ';';
        out << csvField(fields[i]);
    }
    out << '\n';
}

}  // namespace solvendix
