// dump FILE: every record of one file, decoded with the field names of its record type.

#include "cli/cli.h"
#include "cli/command_args.h"
#include "cli/commands.h"
#include "core/date.h"
#include "evaluations/data_check.h"

namespace solvendix::cli {
namespace {

// Single fields go through Json::single and dates become an object with the raw day number and its
// text. The text is null when isShowableDate rejects the number. Every other kind is emitted as
// whatever alternative decodeFieldValue returns.
Json fieldJson(ByteView record, const FieldInfo& field) {
    switch (field.kind) {
        case FieldKind::Single: return Json::single(loadScalar<float>(record, field.offset));
        case FieldKind::Date: {
            const double day = loadScalar<double>(record, field.offset);
            return Json::object({{"raw", Json(day)}, {"text", isShowableDate(day) ? Json(formatDate(day)) : Json()}});
        }
        default: break;
    }
    return std::visit([](const auto& value) { return Json(value); }, decodeFieldValue(record, field));
}

// Builds the German table text: decimal commas for floating kinds and "ja"/"nein" for Bool. A date
// that isShowableDate rejects falls back to its raw number with a decimal comma. The three integer
// kinds fall out of the switch and are printed from the int64 alternative of decodeFieldValue.
std::string fieldText(ByteView record, const FieldInfo& field) {
    switch (field.kind) {
        case FieldKind::Single: return decimalCommaText(loadScalar<float>(record, field.offset));
        case FieldKind::Double: return decimalCommaText(loadScalar<double>(record, field.offset));
        case FieldKind::Date: {
            const double day = loadScalar<double>(record, field.offset);
            return isShowableDate(day) ? formatDate(day) : decimalCommaText(day);
        }
        case FieldKind::Bool: return record[field.offset] != 0 ? "ja" : "nein";
        case FieldKind::String: return loadString(record, field.offset, field.maxChars);
        case FieldKind::UInt8:
        case FieldKind::UInt16:
        case FieldKind::Int32: break;
    }
    return std::to_string(std::get<std::int64_t>(decodeFieldValue(record, field)));
}

// Decides right alignment in the table: every kind except String, Date and Bool. Date columns are
// therefore left aligned even though they are stored as a double.
bool isNumber(FieldKind kind) { return kind != FieldKind::String && kind != FieldKind::Date && kind != FieldKind::Bool; }

// Joins the catalog's file names with ", " for the unknown-file message; the list is empty only if
// the catalog is.
std::string knownFileNames() {
    std::string names;
    for (const CatalogEntry& entry : fileCatalog()) {
        if (!names.empty()) names += ", ";
        names += entry.fileName;
    }
    return names;
}

// Record i starts at i times recordSize. For example, with 40-byte records, index 3 covers bytes
// 120 to 159. Callers keep i below count, so the slice stays inside the complete records.
ByteView recordAt(const RecordFileContent& content, const RecordLayout& layout, std::size_t index) {
    return ByteView(content.records).subspan(index * layout.recordSize, layout.recordSize);
}

}  // namespace

int runDump(Context& context, const std::vector<std::string>& args) {
    auto parsed = parseCommandArgs(context.command, args, {}, 1, 1);
    if (!parsed) return context.usageError(parsed.error().message);
    const std::string& given = parsed->positional.front();
    // Only the part after the last '/' is matched against the catalog, so "ordner/NAME" and "NAME"
    // choose the same record layout. A backslash is not treated as a separator.
    const auto slash = given.rfind('/');
    const std::string name = slash == std::string::npos ? given : given.substr(slash + 1);
    const CatalogEntry* entry = findCatalogEntry(name);
    if (!entry)
        return context.usageError("Unbekannte Datei: \"" + name + "\". Bekannt sind: " + knownFileNames() + ".");

    // A bare name is resolved to its folder through context.pathOf. A word containing '/' is read
    // from exactly that path.
    std::string path = given;
    if (slash == std::string::npos) {
        auto found = context.pathOf(*entry);
        if (!found) return context.dataProblem(found.error());
        path = *found;
    }
    const auto content = readRecordFileContent(path, *entry, context.fileWait);
    if (!content) return context.dataProblem(content.error());

    const RecordLayout& layout = entry->layout;
    // The integer division leaves out a partial record at the end. Its bytes are reported
    // separately through trailingBytes, in the JSON and as a table note.
    const std::size_t count = content->records.size() / layout.recordSize;
    context.print(
        [&] {
            Json records = Json::array();
            for (std::size_t i = 0; i < count; ++i) {
                const ByteView record = recordAt(*content, layout, i);
                Json fields = Json::object();
                for (const FieldInfo& field : layout.fields) fields.set(std::string(field.name), fieldJson(record, field));
                records.push(std::move(fields));
            }
            // "file" echoes the argument as typed, not the resolved path.
            return Json::object({{"file", Json(given)},
                                 {"record_size", Json(layout.recordSize)},
                                 {"records", std::move(records)},
                                 {"trailing_bytes", Json(content->trailingBytes)}});
        },
        [&] {
            TextTable table;
            for (const FieldInfo& field : layout.fields) {
                table.headers.emplace_back(field.name);
                table.align.push_back(isNumber(field.kind) ? Align::Right : Align::Left);
            }
            for (std::size_t i = 0; i < count; ++i) {
                const ByteView record = recordAt(*content, layout, i);
                std::vector<std::string> row;
                row.reserve(layout.fields.size());
                for (const FieldInfo& field : layout.fields) row.push_back(fieldText(record, field));
                table.rows.push_back(std::move(row));
            }
            table.emptyText = "Die Datei " + given + " enthält keinen Datensatz.";
            // The note only appears when bytes follow the last complete record.
            if (content->trailingBytes > 0)
                table.notes.push_back("Nach dem letzten vollständigen Datensatz folgen " +
                                      std::to_string(content->trailingBytes) + " Bytes.");
            return table;
        });
    return kExitDone;
}

}  // namespace solvendix::cli
