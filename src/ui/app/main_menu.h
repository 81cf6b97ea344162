#pragma once
// The main menu `MainMenu1`: its entries in menu order and what each one does.
// Each entry's QAction carries its command as data: the class name of the window
// it opens, or one of the commands below.

#include <QString>
#include <functional>

class QMenuBar;
class QWidget;

namespace solvendix::ui {

namespace menu_command {
inline const QString kExit = QStringLiteral("@Exit");
inline const QString kBwa = QStringLiteral("@BWA");
inline const QString kAccessRights = QStringLiteral("@Zugriffsrechte");
inline const QString kProgramHelp = QStringLiteral("@Hilfe:Einführung");
inline const QString kHelpOnHelp = QStringLiteral("@Hilfe:Hilfe");
}  // namespace menu_command

// Builds the menu bar. Entries inside the top-level menus are enabled when
// `available` says their command can run; every top-level entry starts disabled.
// `triggered` receives the command of the chosen entry.
QMenuBar* buildMainMenu(QWidget* parent, const std::function<bool(const QString& command)>& available,
                        const std::function<void(const QString& command)>& triggered);

}  // namespace solvendix::ui
