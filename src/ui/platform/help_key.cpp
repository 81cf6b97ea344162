/*
 * Binds F1 in a window to the platform's help for a fixed keyword; WindowShortcut lets it fire
 * while focus is on any widget in that window.
 */
#include "ui/platform/help_key.h"

#include <QShortcut>
#include <QWidget>

#include "ui/platform/platform.h"

namespace solvendix::ui {

QShortcut* installHelpKey(QWidget* window, Platform& platform, const QString& keyword) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F1), window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window,
                     [window, &platform, keyword] { platform.showHelp(window, keyword); });
    return shortcut;
}

}  // namespace solvendix::ui
