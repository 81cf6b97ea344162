#include "store/settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include "core/amount.h"
#include "store/record_file.h"

namespace solvendix {

const std::array<std::string_view, 16> kFederalStates = {
    "Baden-Württemberg", "Bayern",   "Berlin",         "Brandenburg",        "Bremen",   "Hamburg",
    "Hessen",            "Mecklenburg-Vorpommern",     "Niedersachsen",      "Nordrhein-Westfalen",
    "Rheinland-Pfalz",   "Saarland", "Sachsen",        "Sachsen-Anhalt",     "Schleswig-Holstein",
    "Thüringen"};

const std::array<std::string_view, 7> kWeekdays = {"Samstag",  "Sonntag",    "Montag", "Dienstag",
                                                   "Mittwoch", "Donnerstag", "Freitag"};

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

Status Ini_File_erstellen(std::string_view programFolder) {
    return writeWholeFile(pathIn(programFolder, kSettingsFileName), encodeRecord(defaultSettings(programFolder)));
}

Expected<TIniRec> readSettings(std::string_view programFolder) {
    const std::string path = pathIn(programFolder, kSettingsFileName);
    auto bytes = readWholeFile(path);
    if (!bytes) return bytes.error();
    if (bytes->size() != TIniRec::kSize)
        return Error{"Die Einstellungsdatei " + path + " ist beschädigt:\rsie ist " + std::to_string(bytes->size()) +
                     " Bytes groß statt " + std::to_string(TIniRec::kSize) + " Bytes."};
    return decodeRecord<TIniRec>(*bytes);
}

Status writeSettings(std::string_view programFolder, const TIniRec& settings) {
    return writeWholeFile(pathIn(programFolder, kSettingsFileName), encodeRecord(settings));
}

Expected<std::string> VZ_lesen(std::string_view programFolder) {
    auto settings = readSettings(programFolder);
    if (!settings) return settings.error();
    return dataFolderOf(*settings);
}

std::string dataFolderOf(const TIniRec& settings) { return settings.Datenverzeichnis + kPathSeparator; }

bool folderCheck(std::string_view path) {
    const std::string folder(path);
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && ::access(folder.c_str(), X_OK) == 0;
}

Expected<std::string> settingsAmountText(std::string_view typed, std::size_t maxChars) {
    auto value = parseAmount(typed);
    if (!value) return value.error();
    std::string text = formatAmount(*value);
    if (text.size() > maxChars) text.resize(maxChars);
    return text;
}

Expected<std::string> overdraftText(std::string_view typed) {
    auto value = parseAmount(typed);
    if (!value) return value.error();
    const std::string text = formatAmount(*value);
    if (text.size() > 10)
        return Error{"Der Dispositionskredit " + text +
                     " ist zu groß.\rEs sind höchstens 10 Zeichen möglich (bis 9999999,99 Euro)."};
    return text;
}

}  // namespace solvendix
