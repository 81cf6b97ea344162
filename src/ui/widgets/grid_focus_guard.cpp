#include "ui/widgets/grid_focus_guard.h"

#include <QEvent>
#include <QWidget>

namespace solvendix::ui {

void guardGridFocus(QWidget* grid, int smallHeight, QWidget* focusInstead) {
    new GridFocusGuard(grid, smallHeight, focusInstead);
}

GridFocusGuard::GridFocusGuard(QWidget* grid, int smallHeight, QWidget* focusInstead)
    : QObject(grid), grid_(grid), smallHeight_(smallHeight), focusInstead_(focusInstead) {
    grid->installEventFilter(this);
}

bool GridFocusGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::FocusIn && grid_->height() <= smallHeight_ && focusInstead_)
        focusInstead_->setFocus(Qt::OtherFocusReason);
    return false;
}

}  // namespace solvendix::ui
