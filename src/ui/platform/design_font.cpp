/*
 * Replaces the application font with Liberation Sans at 8 points, but only when the font database
 * lists that family.
 */
#include "ui/platform/design_font.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace solvendix::ui {

void applyDesignFont(QApplication& application) {
    const QString family = QStringLiteral("Liberation Sans");
    if (!QFontDatabase::families().contains(family)) return;
    QFont font(family);
    font.setPointSize(8);
    application.setFont(font);
}

}  // namespace solvendix::ui
