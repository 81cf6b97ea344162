#include "ui/support/user_input.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "ui/widgets/string_grid.h"

namespace solvendix::ui::testing {

void typeOver(QWidget* field, const QString& text) {
    QWidget* window = field->window();
    if (!window->isActiveWindow()) {
        QApplication::setActiveWindow(window);
        if (!QTest::qWaitForWindowActive(window)) qFatal("window not active");
    }
    field->setFocus(Qt::TabFocusReason);
    // Tabbing in selects the text; a field that had the focus already gets Ctrl+A.
    // (As a keyboard sends it: Ctrl+A carries the control character 0x01 as its text.)
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(field, c.toLatin1());
        else  // keys beyond ASCII (ü) arrive as text
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void chooseItem(QComboBox* list, const QString& text) {
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < list->count() && list->currentText() != text; ++i) QTest::keyClick(list, Qt::Key_Down);
    if (list->currentText() != text) qFatal("no item %s", qPrintable(text));
}

void clickRow(StringGrid* grid, int row) {
    const QRect cell = grid->visualRect(grid->model()->index(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

}  // namespace solvendix::ui::testing
