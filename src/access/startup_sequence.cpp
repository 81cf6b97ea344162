#include "access/startup_sequence.h"

#include "access/password.h"
#include "store/create_folder.h"
#include "store/record_file.h"
#include "store/settings.h"
#include "store/version_record.h"

namespace solvendix {
namespace {

// Reports a failed step; true when the sequence may go on.
bool reported(const Status& status, StartupWindow& window) {
    if (!status) window.showError(status.error().message);
    return status.hasValue();
}

Status ensureFolder(const std::string& path) {
    if (folderCheck(path)) return {};
    return createFolder(path);
}

}  // namespace

StartupResult runStartupSequence(std::string_view programFolder, int screenDotsPerInch,
                                 std::string_view versionText, StartupWindow& window) {
    if (screenDotsPerInch != kRequiredDotsPerInch) {
        window.showError(std::string(kScreenResolutionMessage));
        return StartupResult::EndProgram;
    }

    if (!passwordFileExists(programFolder)) {
        window.showError(std::string(kPasswordFileMissingMessage));
        window.removeMenu();
        return StartupResult::WithoutMenu;
    }
    // A password file that cannot be read is treated like a missing one: without
    // it neither the password nor the menu can be decided, and the administrator
    // has to replace it either way.
    const auto passwords = readPasswordRecord(programFolder);
    if (!passwords) {
        window.showError(std::string(kPasswordFileMissingMessage));
        window.removeMenu();
        return StartupResult::WithoutMenu;
    }
    if (passwords->ProgPasswortAktiv)
        window.showPasswordPanel();
    else
        window.buildMenu();

    if (!reported(ensureFolder(pathIn(programFolder, kDefaultDataFolderName)), window))
        return StartupResult::Stopped;

    // Only a settings file that is not there at all is created; something else of
    // that name (a folder, a FIFO) is reported by the reading below.
    if (nothingAt(pathIn(programFolder, kSettingsFileName)) && !reported(Ini_File_erstellen(programFolder), window))
        return StartupResult::Stopped;

    const auto settings = readSettings(programFolder);
    if (!settings) {
        window.showError(settings.error().message);
        return StartupResult::Stopped;
    }
    if (const auto fault = storedDataFolderFault(settings->Datenverzeichnis)) {
        window.showError(*fault);
        return StartupResult::Stopped;
    }
    if (!folderCheck(settings->Datenverzeichnis) && window.askYesNo(std::string(kDataFolderMovedQuestion)) &&
        !reported(createFolder(settings->Datenverzeichnis), window))
        return StartupResult::Stopped;

    const auto version = updateVersionRecord(programFolder, versionText);
    if (!version) {
        window.showError(version.error().message);
        return StartupResult::Stopped;
    }
    return StartupResult::Completed;
}

}  // namespace solvendix
