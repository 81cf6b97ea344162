#pragma once
// The checks the main window runs once when it is first shown: screen, password
// file, program password or menu, default data folder, settings file, chosen
// data folder and version record, in this order. The window supplies what the
// user sees through StartupWindow.

#include <string>
#include <string_view>

namespace solvendix {

inline constexpr int kRequiredDotsPerInch = 96;

inline constexpr std::string_view kScreenResolutionMessage =
    "Diese Programm benötigt die 'kleine Schriftart' in\r"
    "den Anzeige-Optionen von Windows um korrekt ausgeführt zu werden.";
inline constexpr std::string_view kPasswordFileMissingMessage =
    "Passwort-Datei-Error ! Wenden Sie sich an den Administrator!";
inline constexpr std::string_view kDataFolderMovedQuestion =
    "Daten-Verzeichnis wurde verschoben oder umbenannt.\r\rJetzt neu anlegen?";

class StartupWindow {
public:
    virtual ~StartupWindow() = default;
    // An error message with an OK button.
    virtual void showError(const std::string& text) = 0;
    // An error message with Yes and No; true for Yes.
    virtual bool askYesNo(const std::string& text) = 0;
    // Takes the main menu off the window altogether.
    virtual void removeMenu() = 0;
    // Shows the password panel; the menu stays disabled until the right password.
    virtual void showPasswordPanel() = 0;
    // Menu_Aufbau: enables the menu from the access rights.
    virtual void buildMenu() = 0;
};

enum class StartupResult {
    Completed,    // every step ran (the password panel may be waiting)
    EndProgram,   // the screen is unsuitable; the program ends
    WithoutMenu,  // no usable password file; the window stays open without a menu
    Stopped,      // a file or folder action failed and was reported; later steps did not run
};

StartupResult runStartupSequence(std::string_view programFolder, int screenDotsPerInch,
                                 std::string_view versionText, StartupWindow& window);

}  // namespace solvendix
