/*
 * The constructor pushes the wait cursor onto Qt's override-cursor stack and the destructor pops
 * it, so nested objects restore cursors in order.
 */
#include "ui/platform/hourglass_cursor.h"

#include <QApplication>
#include <QCursor>

namespace solvendix::ui {

HourglassCursor::HourglassCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

HourglassCursor::~HourglassCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace solvendix::ui
