/*
 * Reads, checks and writes the single settings record kept in the program folder, and derives the
 * data folder from it. readSettings loads the whole file through readWholeFile and refuses any
 * size other than TIniRec::kSize. writeSettings runs storableDataFolder first and only then
 * replaces the file whole through writeWholeFile. readSettingsAndFolder chains the read with
 * checkedDataFolder, and VZ_lesen keeps only its folder. The amount helpers turn typed text into
 * the formatted text the record's fields hold.
 */
#include "store/settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include "core/amount.h"
#include "core/cp1252.h"
#include "store/record_file.h"

namespace solvendix {

const std::array<std::string_view, 16> kFederalStates = {
    "Baden-Württemberg", "Bayern",   "Berlin",         "Brandenburg",        "Bremen",   "Hamburg",
    "Hessen",            "Mecklenburg-Vorpommern",     "Niedersachsen",      "Nordrhein-Westfalen",
    "Rheinland-Pfalz",   "Saarland", "Sachsen",        "Sachsen-Anhalt",     "Schleswig-Holstein",
    "Thüringen"};

const std::array<std::string_view, 7> kWeekdays = {"Samstag",  "Sonntag",    "Montag", "Dienstag",
                                                   "Mittwoch", "Donnerstag", "Freitag"};

// A separator is added only when the folder is not empty and does not already end with one. For
// example, "/opt/app" and "Solvendix.ini" give "/opt/app/Solvendix.ini", and an empty folder gives
// the bare file name.
std::string pathIn(std::string_view folder, std::string_view fileName) {
    std::string path(folder);
    if (!path.empty() && path.back() != kPathSeparator) path += kPathSeparator;
    path += fileName;
    return path;
}

TIniRec defaultSettings(std::string_view programFolder) {
    TIniRec settings;
    settings.Datenverzeichnis = std::string(programFolder) + kPathSeparator + std::string(kDefaultDataFolderName);
    return settings;
}

Status storableDataFolder(std::string_view dataFolder) {
    constexpr std::size_t kMaxChars = 255;
    // Converting to Windows-1252 and back must give the same text. A character that has no
    // Windows-1252 form changes on the way, so the mismatch refuses it.
    const std::string stored = utf8ToCp1252(dataFolder);
    const std::string folder(dataFolder);
    if (cp1252ToUtf8(stored) != dataFolder)
        return Error{"Der Pfad des Datenverzeichnisses " + folder +
                     " enthält Zeichen, die die Einstellungsdatei nicht speichern kann (möglich sind nur die "
                     "Zeichen des Zeichensatzes Windows-1252).\rBitte einen Ordner ohne solche Zeichen im Namen "
                     "wählen."};
    // The length is counted in encoded bytes, one per character. A path with an "ü" counts that
    // character once here, although it takes two bytes in UTF-8.
    if (stored.size() > kMaxChars)
        return Error{"Der Pfad des Datenverzeichnisses " + folder + " ist " + std::to_string(stored.size()) +
                     " Zeichen lang; die Einstellungsdatei kann höchstens " + std::to_string(kMaxChars) +
                     " Zeichen speichern.\rBitte einen Ordner mit kürzerem Pfad wählen."};
    return {};
}

std::optional<std::string> storedDataFolderFault(std::string_view dataFolder) {
    if (dataFolder.empty()) return "Das Datenverzeichnis in der Einstellungsdatei ist leer.";
    // A string_view can carry an embedded NUL, so this check finds what the empty test cannot.
    if (dataFolder.find('\0') != std::string_view::npos)
        return "Das Datenverzeichnis in der Einstellungsdatei enthält ein Nullbyte und ist damit kein gültiger Pfad.";
    return std::nullopt;
}

Status Ini_File_erstellen(std::string_view programFolder) {
    return writeSettings(programFolder, defaultSettings(programFolder));
}

Expected<TIniRec> readSettings(std::string_view programFolder) {
    const std::string path = pathIn(programFolder, kSettingsFileName);
    auto bytes = readWholeFile(path);
    if (!bytes) return bytes.error();
    // The size is checked first, so decodeRecord always gets exactly kSize bytes.
    if (bytes->size() != TIniRec::kSize)
        return Error{"Die Einstellungsdatei " + path + " ist beschädigt:\rsie ist " + std::to_string(bytes->size()) +
                     " Bytes groß statt " + std::to_string(TIniRec::kSize) + " Bytes."};
    return decodeRecord<TIniRec>(*bytes);
}

Status writeSettings(std::string_view programFolder, const TIniRec& settings) {
    // The check comes before the write, so a refused folder leaves the existing file untouched.
    if (auto status = storableDataFolder(settings.Datenverzeichnis); !status) return status;
    return writeWholeFile(pathIn(programFolder, kSettingsFileName), encodeRecord(settings));
}

Expected<std::string> VZ_lesen(std::string_view programFolder) {
    auto read = readSettingsAndFolder(programFolder);
    if (!read) return read.error();
    return std::move(read->dataFolder);
}

// No check is done here. A stored value should go through checkedDataFolder, which rejects an
// empty folder or one holding a NUL.
std::string dataFolderOf(const TIniRec& settings) { return settings.Datenverzeichnis + kPathSeparator; }

bool folderCheck(std::string_view path) {
    const std::string folder(path);
    struct stat info {};
    // stat follows symbolic links. X_OK on a folder is search permission, which is needed to reach
    // the files inside it.
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && ::access(folder.c_str(), X_OK) == 0;
}

Expected<std::string> settingsAmountText(std::string_view typed, std::size_t maxChars) {
    auto value = parseAmount(typed);
    if (!value) return value.error();
    std::string text = formatAmount(*value);
    // Cutting keeps the leading characters, so a formatted text wider than the field loses its
    // last characters.
    if (text.size() > maxChars) text.resize(maxChars);
    return text;
}

Expected<std::string> overdraftText(std::string_view typed) {
    auto value = parseAmount(typed);
    if (!value) return value.error();
    const std::string text = formatAmount(*value);
    // Unlike settingsAmountText, an overlong text is refused here rather than cut.
    if (text.size() > 10)
        return Error{"Der Dispositionskredit " + text +
                     " ist zu groß.\rEs sind höchstens 10 Zeichen möglich (bis 9999999,99 Euro)."};
    return text;
}

Expected<std::string> checkedDataFolder(const TIniRec& settings, std::string_view programFolder) {
    // The settings file's path follows the fault in parentheses, on a new line, so the message
    // names which file to correct.
    if (auto fault = storedDataFolderFault(settings.Datenverzeichnis))
        return Error{*fault + "\r(" + pathIn(programFolder, kSettingsFileName) + ")"};
    return dataFolderOf(settings);
}

Expected<SettingsAndFolder> readSettingsAndFolder(std::string_view programFolder) {
    auto settings = readSettings(programFolder);
    if (!settings) return settings.error();
    auto folder = checkedDataFolder(*settings, programFolder);
    if (!folder) return folder.error();
    return SettingsAndFolder{std::move(*settings), std::move(*folder)};
}

}  // namespace solvendix
