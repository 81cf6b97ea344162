#pragma once
// F1 in a window opens the help topic of the window's keyword. Call in the
// window's constructor:
//
//     installHelpKey(this, context.platform, QStringLiteral("Kasse"));

#include <QString>

class QShortcut;
class QWidget;

namespace solvendix::ui {

class Platform;

// The shortcut belongs to the window; the platform must outlive it.
QShortcut* installHelpKey(QWidget* window, Platform& platform, const QString& keyword);

}  // namespace solvendix::ui
