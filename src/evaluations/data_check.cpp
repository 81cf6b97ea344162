/*
 * Checks the program's record files without writing them and gathers every fault as a DataProblem
 * with file, optional record number and German text. checkDataFolder first makes sure the folder
 * exists, then reads each data-folder file of the catalogue through readRecordFileContent and
 * passes its whole records and trailing byte count to checkRecords. checkRecords applies the
 * file-specific rules first, then the running-number and per-field tests of fieldProblem for each
 * record. The settings record is checked separately by checkSettingsRecord. Leftover temporary
 * files are added last.
 */
#include "evaluations/data_check.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>

#include "bookings/register_records.h"
#include "core/amount.h"
#include "core/date.h"
#include "engine/holiday_calendar.h"
#include "evaluations/opening_balance_record.h"
#include "store/io_error.h"
#include "store/record_file.h"
#include "store/settings.h"

namespace solvendix {
namespace {

// The description the cash book's first record must carry to count as the opening balance; it is
// compared exactly.
constexpr std::string_view kOpeningRecordText = "Anfangs-Bestand";

// A day number as a person reads it: decimal comma, no exponent below 1e15.
std::string numberText(double value) {
    char buffer[64];
    // Below 1e15 the fixed form keeps a day number like 39000.5 readable as "39000,5"; at or above
    // it the general form may switch to an exponent, so the text stays short.
    const auto format = std::fabs(value) < 1e15 ? std::chars_format::fixed : std::chars_format::general;
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    std::string text(buffer, result.ptr);
    // Swaps the decimal point for the German decimal comma; in exponent form the mantissa's point
    // is swapped too.
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// Only called after isfinite failed, so the value is NaN or an infinity, and the sign picks
// between the two infinity words.
std::string notFiniteText(double value) { return std::isnan(value) ? "NaN" : value > 0 ? "unendlich" : "-unendlich"; }

std::string fieldPrefix(const FieldInfo& field) { return "Feld " + std::string(field.name) + ": "; }

// The faults of one field of one record, if any.
std::optional<std::string> fieldProblem(ByteView record, const FieldInfo& field) {
    // Each field kind has its own test; the integer and boolean kinds accept every bit pattern and
    // so never give a fault.
    switch (field.kind) {
        case FieldKind::String: {
            // A stored length above the field's capacity cannot describe valid content, so it is
            // reported with both numbers.
            const std::uint8_t length = stringLengthByte(record, field);
            if (length > field.maxChars)
                return fieldPrefix(field) + "Längenbyte " + std::to_string(length) + " ist größer als die Feldlänge " +
                       std::to_string(field.maxChars) + ".";
            return std::nullopt;
        }
        case FieldKind::Single: {
            // Floating fields are read at their offset; only NaN and the infinities are faults,
            // and any finite value passes.
            const float value = loadScalar<float>(record, field.offset);
            if (!std::isfinite(value)) return fieldPrefix(field) + "keine endliche Zahl (" + notFiniteText(value) + ").";
            return std::nullopt;
        }
        case FieldKind::Double: {
            const double value = loadScalar<double>(record, field.offset);
            if (!std::isfinite(value)) return fieldPrefix(field) + "keine endliche Zahl (" + notFiniteText(value) + ").";
            return std::nullopt;
        }
        case FieldKind::Date: {
            // Dates are day numbers held in doubles; a non-finite one is reported before the range
            // test, which could not handle it.
            const double value = loadScalar<double>(record, field.offset);
            if (!std::isfinite(value)) return fieldPrefix(field) + "kein Datum (" + notFiniteText(value) + ").";
            // 0 is the date a record leaves unset (the cash book's opening record does).
            if (value == 0 || inHolidayCalendarYears(value)) return std::nullopt;
            // An out-of-range date is named as a date when years 1 to 9999 can show it, otherwise
            // by its raw day number, so a value like 1e20 still gives readable text.
            return fieldPrefix(field) +
                   (isShowableDate(value) ? "das Datum " + formatDate(value) : "die Tageszahl " + numberText(value)) +
                   " liegt außerhalb der Jahre " + std::to_string(kHolidayCalendarFirstYear) + " bis " +
                   std::to_string(kHolidayCalendarLastYear) +
                   ", die der Feiertagskalender abdeckt; Steuern werden nur für diese Jahre berechnet.";
        }
        case FieldKind::UInt8:
        case FieldKind::Bool:
        case FieldKind::UInt16:
        case FieldKind::Int32: return std::nullopt;
    }
    // Reached only for a kind value outside the enumerators; it gives no problem.
    return std::nullopt;
}

// The cash book must hold at least one record, and its first record must be the opening record. An
// empty file is reported for the whole file, a wrong first record as record 1.
void checkCashBookOpening(ByteView records, std::size_t recordCount, const std::string& file,
                          std::vector<DataProblem>& problems) {
    if (recordCount == 0) {
        problems.push_back({file, std::nullopt, "Der Anfangsbestand fehlt: die Datei enthält keinen Datensatz."});
        return;
    }
    // Only the first record's bytes are decoded; recordCount > 0 means the slice exists.
    const auto opening = decodeRecord<TKasseRec>(records.subspan(0, TKasseRec::kSize));
    if (opening.Beschreibung != kOpeningRecordText)
        problems.push_back({file, 1,
                            "Der erste Datensatz ist nicht der Anfangsbestand: Beschreibung \"" +
                                opening.Beschreibung + "\" statt \"" + std::string(kOpeningRecordText) + "\"."});
}

// Dereferenced without a check, so the catalogue must contain the settings file name.
const CatalogEntry& settingsEntry() { return *findCatalogEntry(kSettingsFileName); }

}  // namespace

// Floors first, so a fractional day number on the last showable day still counts; the two limits
// are computed once.
bool isShowableDate(double dayNumber) {
    static const int first = dayNumberOf(1, 1, 1);
    static const int last = dayNumberOf(9999, 12, 31);
    return std::isfinite(dayNumber) && std::floor(dayNumber) >= first && std::floor(dayNumber) <= last;
}

// Folders and other non-regular files are refused up front. A failing stat is not reported here;
// the read below reports the fault.
Expected<RecordFileContent> readRecordFileContent(const std::string& path, const CatalogEntry& entry, FileWait& wait) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return Error{"Die Datei " + path + " ist keine gewöhnliche Datei."};
    const std::size_t size = entry.layout.recordSize;
    // Program-folder files are read raw without a lock, and the tail is cut off so that only whole
    // records remain: 250 bytes with 100-byte records give 2 records and 50 trailing bytes.
    if (entry.folder == FileFolder::Program) {
        auto bytes = readWholeFile(path);
        if (!bytes) return bytes.error();
        RecordFileContent content;
        content.trailingBytes = bytes->size() % size;
        bytes->resize(bytes->size() - content.trailingBytes);
        content.records = std::move(*bytes);
        return content;
    }
    // Data-folder files go through RecordFile, which waits through `wait` and counts the trailing
    // bytes itself.
    auto file = RecordFile::open(path, size, FileAccess::Read, wait);
    if (!file) return file.error();
    auto bytes = file->readAll();
    if (!bytes) return bytes.error();
    return RecordFileContent{std::move(*bytes), file->trailingBytes()};
}

std::vector<DataProblem> checkRecords(const CatalogEntry& entry, ByteView records, std::size_t trailingBytes) {
    std::vector<DataProblem> problems;
    const std::string file(entry.fileName);
    const RecordLayout& layout = entry.layout;
    // Integer division; any incomplete tail is expected to be excluded already and passed as
    // trailingBytes.
    const std::size_t count = records.size() / layout.recordSize;

    // The file-specific rules run first, so their problems lead this file's list.
    if (entry.fileName == kCashBookFileName) checkCashBookOpening(records, count, file, problems);
    // Both an empty opening-balance file and one with two or more records are reported.
    if (entry.fileName == kOpeningBalanceFileName && count != 1)
        problems.push_back({file, std::nullopt,
                            "Die Datei enthält " + std::to_string(count) + " Datensätze statt genau einem."});

    for (std::size_t i = 0; i < count; ++i) {
        const ByteView record = records.subspan(i * layout.recordSize, layout.recordSize);
        // In numbered layouts the first field, read as a 64-bit integer, must equal the 1-based
        // position, so record 3 must carry 3. After one gap or duplicate, each later record that
        // no longer matches its position is reported as well.
        if (layout.numbered && !layout.fields.empty()) {
            const auto number = std::get<std::int64_t>(decodeFieldValue(record, layout.fields.front()));
            if (number != static_cast<std::int64_t>(i + 1))
                problems.push_back({file, i + 1,
                                    "Laufende Nummer " + std::to_string(number) + " statt " + std::to_string(i + 1) +
                                        "."});
        }
        // Every field is tested, so one record can give several problems, each tagged with its
        // 1-based number.
        for (const FieldInfo& field : layout.fields)
            if (auto problem = fieldProblem(record, field)) problems.push_back({file, i + 1, std::move(*problem)});
    }

    // Incomplete trailing bytes are reported once for the whole file, after all record problems.
    if (trailingBytes > 0)
        problems.push_back({file, std::nullopt,
                            "Die Dateigröße ist kein Vielfaches der Satzlänge " + std::to_string(layout.recordSize) +
                                ": " + std::to_string(trailingBytes) +
                                " Bytes nach dem letzten vollständigen Datensatz."});
    return problems;
}

std::vector<DataProblem> checkSettingsRecord(ByteView fileBytes) {
    const std::string file(kSettingsFileName);
    // With the wrong size the field offsets would not fit, so that single problem is returned and
    // no field is read.
    if (fileBytes.size() != TIniRec::kSize)
        return {{file, std::nullopt,
                 "Die Datei ist " + std::to_string(fileBytes.size()) + " Bytes groß statt " +
                     std::to_string(TIniRec::kSize) + " Bytes."}};
    // Zero trailing bytes are passed because the size was just checked to be exact.
    std::vector<DataProblem> problems = checkRecords(settingsEntry(), fileBytes, 0);
    const auto settings = decodeRecord<TIniRec>(fileBytes);
    // An empty path and a path with a null byte are mutually exclusive reports; the second also
    // says the data folder will not be checked.
    if (settings.Datenverzeichnis.empty())
        problems.push_back({file, 1, "Feld Datenverzeichnis: der Pfad ist leer."});
    else if (storedDataFolderFault(settings.Datenverzeichnis))
        problems.push_back({file, 1,
                            "Feld Datenverzeichnis: der Pfad enthält ein Nullbyte; das Datenverzeichnis wird "
                            "deshalb nicht geprüft."});
    // Bundesland and Wochenbeginn index fixed tables, so an out-of-range value is reported
    // together with the valid range 0 to size-1.
    if (settings.Bundesland >= kFederalStates.size())
        problems.push_back({file, 1,
                            "Feld Bundesland: " + std::to_string(settings.Bundesland) +
                                " ist kein Bundesland (0 bis " + std::to_string(kFederalStates.size() - 1) + ")."});
    if (settings.Wochenbeginn >= kWeekdays.size())
        problems.push_back({file, 1,
                            "Feld Wochenbeginn: " + std::to_string(settings.Wochenbeginn) + " ist kein Wochentag (0 bis " +
                                std::to_string(kWeekdays.size() - 1) + ")."});
    // The three text fields that must parse as amounts, paired with the names used in the
    // messages.
    const std::pair<std::string_view, const std::string*> amounts[] = {
        {"Dispositionskredit", &settings.Dispositionskredit},
        {"MwStRegulaer", &settings.MwStRegulaer},
        {"MwStErmaessigt", &settings.MwStErmaessigt},
    };
    for (const auto& [name, text] : amounts)
        if (!parseAmount(*text))
            problems.push_back({file, 1, "Feld " + std::string(name) + ": \"" + *text + "\" ist keine Zahl."});
    return problems;
}

// Each leftover temporary file of each catalogue file in the chosen folder gives one problem,
// filed under the catalogue file's name. Only the data-folder message adds that the next save
// removes it.
std::vector<DataProblem> leftoverTemporaryFileProblems(const std::string& folder, FileFolder which) {
    std::vector<DataProblem> problems;
    for (const CatalogEntry& entry : fileCatalog()) {
        if (entry.folder != which) continue;
        for (const std::string& leftover : leftoverTemporaryFiles(pathIn(folder, entry.fileName)))
            problems.push_back({std::string(entry.fileName), std::nullopt,
                                "Übrig gebliebene temporäre Datei " + leftover +
                                    " eines abgebrochenen Speicherns; sie kann gelöscht werden" +
                                    (which == FileFolder::Data ? " (das nächste Speichern dieser Datei entfernt sie)."
                                                               : ".")});
    }
    return problems;
}

std::vector<DataProblem> checkDataFolder(const std::string& dataFolder, FileWait& wait) {
    std::vector<DataProblem> problems;
    struct stat folder {};
    // A folder that is missing or is not a directory gives one problem named by the folder path,
    // and nothing else is checked.
    if (::stat(dataFolder.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) {
        problems.push_back({dataFolder, std::nullopt, "Das Datenverzeichnis fehlt oder ist kein Ordner."});
        return problems;
    }
    for (const CatalogEntry& entry : fileCatalog()) {
        if (entry.folder != FileFolder::Data) continue;
        const std::string path = pathIn(dataFolder, entry.fileName);
        struct stat info {};
        // errno is read right after the failed stat. Absence skips the file silently, while other
        // failures such as missing rights are reported and the check moves on.
        if (::stat(path.c_str(), &info) != 0) {
            if (errno == ENOENT) continue;  // a file the program has not needed yet
            problems.push_back({std::string(entry.fileName), std::nullopt, ioError(path, errno).message});
            continue;
        }
        // A file that cannot be read, for example one still busy after the wait, becomes one
        // problem, and the check goes on with the next file.
        auto content = readRecordFileContent(path, entry, wait);
        if (!content) {
            problems.push_back({std::string(entry.fileName), std::nullopt, content.error().message});
            continue;
        }
        auto found = checkRecords(entry, content->records, content->trailingBytes);
        problems.insert(problems.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
    // Leftover temporary files are appended after the problems of every file.
    auto leftovers = leftoverTemporaryFileProblems(dataFolder, FileFolder::Data);
    problems.insert(problems.end(), std::make_move_iterator(leftovers.begin()), std::make_move_iterator(leftovers.end()));
    return problems;
}

}  // namespace solvendix
