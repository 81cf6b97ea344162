#pragma once
// The three output formats of the command-line tool: JSON (one object per
// command, UTF-8), an aligned table for a person, and ';'-separated CSV with one
// header line. A command builds its result as a Json value and/or a TextTable and
// hands both builders to writeResult, which calls only the one the format needs.

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/utf8_text.h"

namespace solvendix::cli {

enum class OutputFormat { Table, Json, Csv };

// "table", "json" or "csv".
std::optional<OutputFormat> parseOutputFormat(std::string_view text);

// A JSON value. Objects keep their keys in the order they were set.
class Json {
public:
    using Array = std::vector<Json>;
    using Object = std::vector<std::pair<std::string, Json>>;

    Json() = default;  // null
    Json(std::nullptr_t) {}
    Json(bool value) : value_(value) {}
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    Json(I value) : value_(Number{std::to_string(value)}) {}
    // The shortest text that reads back as the same double; NaN and infinities are null.
    Json(double value);
    Json(const char* text) : value_(std::string(text)) {}
    Json(std::string text) : value_(std::move(text)) {}
    Json(std::string_view text) : value_(std::string(text)) {}

    // A single-precision value: the shortest text that reads back as the same single.
    static Json single(float value);
    // 17 significant digits ("%.17g"); NaN and infinities are null.
    static Json digits17(double value);
    static Json array(Array items = {});
    static Json object(Object members = {});

    // Appends to an array.
    Json& push(Json item);
    // Adds a member to an object (keys are not checked for repetition).
    Json& set(std::string key, Json value);

    void write(std::ostream& out) const;
    std::string text() const;

private:
    struct Number {
        std::string text;
    };
    explicit Json(Number number) : value_(std::move(number)) {}

    std::variant<std::nullptr_t, bool, Number, std::string, Array, Object> value_;
};

// `text` as a quoted JSON string. Valid UTF-8 passes unchanged; control
// characters (C1 included) are escaped and every byte that is not part of valid UTF-8 becomes
// U+FFFD, so the result is always valid JSON in UTF-8.
std::string jsonString(std::string_view text);

// The shortest round-trip text of a number with a decimal comma ("119,5");
// "NaN", "unendlich" or "-unendlich" for the values that are no number.
std::string decimalCommaText(double value);
std::string decimalCommaText(float value);

enum class Align { Left, Right };

struct TextTable {
    std::vector<std::string> headers;
    std::vector<Align> align;  // per column; missing entries are Left
    std::vector<std::vector<std::string>> rows;
    // Shown instead of the table (table format only) when there are no rows.
    std::string emptyText;
    // Lines after the table (table format only).
    std::vector<std::string> notes;
};


// Aligned columns (widths in characters, not bytes), two blanks apart, a header
// line and a rule under it. Control characters are escaped (see printable).
void writeAligned(std::ostream& out, const TextTable& table);
// ';'-separated, one header line; control characters are escaped (see
// printable); fields holding ';' or '"' are quoted with doubled quotes.
void writeCsv(std::ostream& out, const TextTable& table);

// Writes the result in `format`, building only what that format needs.
void writeResult(std::ostream& out, OutputFormat format, const std::function<Json()>& json,
                 const std::function<TextTable()>& table);

}  // namespace solvendix::cli
