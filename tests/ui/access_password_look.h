#pragma once
// How a password field looks to the user: "*" for every character, and a yellow
// face while it has the focus (checked on the painted field, not on its palette).

#include <QImage>
#include <QLineEdit>
#include <QString>
#include <QTest>

namespace solvendix::ui::testing {

// Types `typed` into the field (which must be in an active window) and describes
// what differs from the expected look; empty when everything is right.
inline QString passwordLookProblem(QLineEdit& field, const QString& typed) {
    field.setFocus();
    if (!field.hasFocus()) return QStringLiteral("no focus");
    field.clear();
    QTest::keyClicks(&field, typed);
    const QString expectedMask(field.text().size(), QLatin1Char('*'));
    if (field.displayText() != expectedMask) return QStringLiteral("shows \"%1\"").arg(field.displayText());
    // Right of the text, inside the frame.
    const QColor face = field.grab().toImage().pixelColor(field.width() - 8, field.height() / 2);
    if (face != QColor(255, 255, 0)) return QStringLiteral("painted %1 while focused").arg(face.name());
    return {};
}

}  // namespace solvendix::ui::testing
