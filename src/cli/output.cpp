/*
 * Renders command results as JSON, aligned text or CSV. Json holds a variant, and write visits it
 * recursively: numbers are written from the text stored when they were built, and strings go
 * through jsonString, which replaces invalid UTF-8 and escapes control characters. writeAligned
 * passes every cell through printable and measures widths in UTF-8 characters, and writeCsv hands
 * the rows to writeCsvLine. writeResult invokes only the builder that the chosen format needs.
 */
#include "cli/output.h"

#include "core/csv.h"
#include "core/utf8_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace solvendix::cli {
namespace {

// Counts the bytes that are not continuation bytes (10xxxxxx), that is code points: "Betrag €" is
// 10 bytes but 8 characters. Wide or combining characters are not weighed differently.
std::size_t characterCount(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// to_chars without a format gives the shortest text that reads back as the same T: 0.1 gives
// "0.1", not "0.10000000000000001".
template <class T>
std::string shortestText(T value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <class T>
std::string commaText(T value) {
    // NaN and the infinities get words; other values keep the shortest text with '.' swapped for
    // ',': 119.5 gives "119,5", and 1e20 gives "1e+20".
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "unendlich" : "-unendlich";
    std::string text = shortestText(value);
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

}  // namespace

std::optional<OutputFormat> parseOutputFormat(std::string_view text) {
    if (text == "table") return OutputFormat::Table;
    if (text == "json") return OutputFormat::Json;
    if (text == "csv") return OutputFormat::Csv;
    return std::nullopt;
}

Json::Json(double value) {
    // A non-finite value leaves value_ at its first alternative, null.
    if (std::isfinite(value)) value_ = Number{shortestText(value)};
}

Json Json::single(float value) {
    if (!std::isfinite(value)) return Json();
    return Json(Number{shortestText(value)});
}

// 0.1 gives "0.10000000000000001": enough digits to recover the exact binary value.
Json Json::digits17(double value) {
    if (!std::isfinite(value)) return Json();
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return Json(Number{buffer});
}

Json Json::array(Array items) {
    Json json;
    json.value_ = std::move(items);
    return json;
}

Json Json::object(Object members) {
    Json json;
    json.value_ = std::move(members);
    return json;
}

Json& Json::push(Json item) {
    // std::get throws std::bad_variant_access unless this value was made by array().
    std::get<Array>(value_).push_back(std::move(item));
    return *this;
}

Json& Json::set(std::string key, Json value) {
    // std::get throws unless this value was made by object(); a repeated key is appended as a
    // second member.
    std::get<Object>(value_).emplace_back(std::move(key), std::move(value));
    return *this;
}

void Json::write(std::ostream& out) const {
    struct Writer {
        std::ostream& out;
        void operator()(std::nullptr_t) const { out << "null"; }
        void operator()(bool value) const { out << (value ? "true" : "false"); }
        void operator()(const Number& number) const { out << number.text; }
        void operator()(const std::string& text) const { out << jsonString(text); }
        void operator()(const Array& items) const {
            out << '[';
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (i > 0) out << ", ";
                items[i].write(out);
            }
            out << ']';
        }
        void operator()(const Object& members) const {
            out << '{';
            for (std::size_t i = 0; i < members.size(); ++i) {
                if (i > 0) out << ", ";
                out << jsonString(members[i].first) << ": ";
                members[i].second.write(out);
            }
            out << '}';
        }
    };
    std::visit(Writer{out}, value_);
}

std::string Json::text() const {
    std::ostringstream out;
    write(out);
    return out.str();
}

std::string jsonString(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    out.reserve(text.size() + 2);
    // The loop steps one UTF-8 sequence at a time. A zero length marks an invalid byte, which
    // becomes the replacement character and advances a single byte, so decoding resumes at the
    // next byte.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8SequenceLength(text, i);
        if (length == 0) {
            out += kReplacementCharacter;
            ++i;
            continue;
        }
        if (length > 1) {
            const std::string_view sequence = text.substr(i, length);
            if (isControlSequence(sequence)) {
                // A C1 control passed on raw could steer a terminal.
                const unsigned code = controlCode(sequence);
                out += "\\u00";
                out += kHex[(code >> 4) & 0xF];
                out += kHex[code & 0xF];
            } else {
                out += sequence;
            }
            i += length;
            continue;
        }
        const char c = text[i++];
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0xF];
                    out += kHex[c & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

std::string decimalCommaText(double value) { return commaText(value); }
std::string decimalCommaText(float value) { return commaText(value); }

void writeAligned(std::ostream& out, const TextTable& table) {
    const auto writeNotes = [&] {
        for (const auto& note : table.notes) out << printable(note) << '\n';
    };
    // With no rows but an emptyText, only that text and the notes are written; with no emptyText,
    // the header and the rule are still printed.
    if (table.rows.empty() && !table.emptyText.empty()) {
        out << printable(table.emptyText) << '\n';
        writeNotes();
        return;
    }
    // The column count is the largest of the header and all rows, and cellsOf pads shorter rows
    // with empty cells.
    std::size_t columns = table.headers.size();
    for (const auto& row : table.rows) columns = std::max(columns, row.size());

    const auto cellsOf = [&](const std::vector<std::string>& row) {
        std::vector<std::string> cells(columns);
        // Cells are escaped before they are measured, so the widths are those of the printed text.
        for (std::size_t c = 0; c < row.size(); ++c) cells[c] = printable(row[c]);
        return cells;
    };
    std::vector<std::vector<std::string>> lines;
    lines.reserve(table.rows.size() + 1);
    lines.push_back(cellsOf(table.headers));
    for (const auto& row : table.rows) lines.push_back(cellsOf(row));

    std::vector<std::size_t> widths(columns, 0);
    for (const auto& line : lines)
        for (std::size_t c = 0; c < columns; ++c) widths[c] = std::max(widths[c], characterCount(line[c]));

    const auto writeLine = [&](const std::vector<std::string>& cells) {
        std::string text;
        for (std::size_t c = 0; c < columns; ++c) {
            if (c > 0) text += "  ";
            // widths[c] is at least this cell's count, so the subtraction cannot wrap.
            const std::string padding(widths[c] - characterCount(cells[c]), ' ');
            const bool right = c < table.align.size() && table.align[c] == Align::Right;
            text += right ? padding + cells[c] : cells[c] + padding;
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        out << text << '\n';
    };
    writeLine(lines.front());
    // The rule is not trimmed: widths 3 and 5 give "---  -----".
    std::string rule;
    for (std::size_t c = 0; c < columns; ++c) {
        if (c > 0) rule += "  ";
        rule += std::string(widths[c], '-');
    }
    out << rule << '\n';
    for (std::size_t i = 1; i < lines.size(); ++i) writeLine(lines[i]);
    writeNotes();
}

// emptyText and notes are not written, so the output is only the header line and the data rows.
void writeCsv(std::ostream& out, const TextTable& table) {
    writeCsvLine(out, table.headers);
    for (const auto& row : table.rows) writeCsvLine(out, row);
}

void writeResult(std::ostream& out, OutputFormat format, const std::function<Json()>& json,
                 const std::function<TextTable()>& table) {
    // json() runs only for JSON; table and CSV each call table() once.
    switch (format) {
        case OutputFormat::Json:
            json().write(out);
            out << '\n';
            return;
        case OutputFormat::Table: writeAligned(out, table()); return;
        case OutputFormat::Csv: writeCsv(out, table()); return;
    }
}

}  // namespace solvendix::cli
