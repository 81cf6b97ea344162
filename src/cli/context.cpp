/*
 * Gives each command its settings, its data-folder paths and its two error exits. settings and
 * settingsBytes first stat the settings file, so an absent file gets a message naming
 * --program-folder rather than a read error. dataFolder chains settings, the stored-value check,
 * dataFolderPath and folderCheck, stopping at the first error, and pathOf builds on it. usageError
 * and dataProblem flatten the message to one line, write it to err and return the exit code.
 */
#include "cli/context.h"

#include <sys/stat.h>

#include <cerrno>

#include "cli/commands.h"
#include "cli/cli.h"
#include "store/record_file.h"

namespace solvendix::cli {
namespace {

// True only when stat fails with ENOENT or ENOTDIR; a stat failure for any other reason counts as
// not missing, so the caller goes on to read the file.
bool isMissing(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

std::string settingsPath(const std::string& programFolder) { return pathIn(programFolder, kSettingsFileName); }

Error missingSettings(const std::string& programFolder) {
    return Error{"Die Einstellungsdatei " + settingsPath(programFolder) +
                 " fehlt: ohne sie ist das Datenverzeichnis unbekannt (Programmordner mit --program-folder angeben)."};
}

}  // namespace

// Each CR or LF adds at most one blank, never at the start or after a blank: "a\r\nb" gives "a b".
// Trailing blanks are dropped, so a message ending in a line break ends cleanly.
std::string oneLine(std::string_view message) {
    std::string line;
    line.reserve(message.size());
    for (const char c : message) {
        if (c == '\r' || c == '\n') {
            if (!line.empty() && line.back() != ' ') line += ' ';
        } else {
            line += c;
        }
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

Expected<TIniRec> Context::settings() const {
    if (isMissing(settingsPath(programFolder))) return missingSettings(programFolder);
    return readSettings(programFolder);
}

Expected<Bytes> Context::settingsBytes() const {
    if (isMissing(settingsPath(programFolder))) return missingSettings(programFolder);
    return readWholeFile(settingsPath(programFolder));
}

std::string Context::dataFolderPath(const TIniRec& settings) const {
    const std::string& folder = settings.Datenverzeichnis;
    // Only a leading separator marks an absolute path, which is returned unchanged; "daten" or an
    // empty value is joined onto the program folder.
    if (!folder.empty() && folder.front() == kPathSeparator) return folder;
    return pathIn(programFolder, folder);
}

Expected<std::string> Context::dataFolder() const {
    auto record = settings();
    if (!record) return record.error();
    if (const auto fault = storedDataFolderFault(record->Datenverzeichnis))
        return Error{settingsPath(programFolder) + ": " + *fault};
    const std::string folder = dataFolderPath(*record);
    if (!folderCheck(folder)) return Error{"Das Datenverzeichnis " + folder + " fehlt oder ist kein Ordner."};
    return folder + kPathSeparator;
}

Expected<std::string> Context::pathOf(const CatalogEntry& entry) const {
    // Program-folder entries need no settings file; only data-folder entries read the settings and
    // check the folder.
    if (entry.folder == FileFolder::Program) return pathIn(programFolder, entry.fileName);
    auto folder = dataFolder();
    if (!folder) return folder.error();
    return *folder + std::string(entry.fileName);
}

void Context::print(const std::function<Json()>& json, const std::function<TextTable()>& table) const {
    writeResult(out, format, json, table);
}

int reportUsageError(std::ostream& err, std::string_view message) {
    err << "solvendix-cli: " << printable(oneLine(message)) << "\n\n" << usageText();
    return kExitUsage;
}

int Context::usageError(std::string_view message) const { return reportUsageError(err, message); }

int Context::dataProblem(const Error& error) const {
    err << "solvendix-cli: " << printable(oneLine(error.message)) << '\n';
    return kExitDataProblem;
}

}  // namespace solvendix::cli
