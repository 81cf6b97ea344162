/*
 * Filters events on a grid and, when the grid is a scroll area, on its viewport, which receives
 * the mouse events. Whether the guard acts is decided afresh at each event from the grid's current
 * height, so shrinking or growing the grid switches it on or off without any further call.
 */
#include "ui/widgets/grid_focus_guard.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QWidget>

namespace solvendix::ui {

void guardGridFocus(QWidget* grid, int smallHeight, QWidget* focusInstead) {
    new GridFocusGuard(grid, smallHeight, focusInstead);
}

GridFocusGuard::GridFocusGuard(QWidget* grid, int smallHeight, QWidget* focusInstead)
    : QObject(grid), grid_(grid), smallHeight_(smallHeight), focusInstead_(focusInstead) {
    grid->installEventFilter(this);
    // Only scroll areas have a viewport; for other widgets the mouse is never blocked.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(grid)) {
        viewport_ = area->viewport();
        viewport_->installEventFilter(this);
    }
}

bool GridFocusGuard::guarding() const { return grid_->height() <= smallHeight_; }

bool GridFocusGuard::eventFilter(QObject* watched, QEvent* event) {
    // The FocusIn still reaches the grid; the focus is moved on only afterwards.
    if (watched == grid_ && event->type() == QEvent::FocusIn && guarding() && focusInstead_)
        focusInstead_->setFocus(Qt::OtherFocusReason);
    if (watched == viewport_ && guarding()) {
        // The selected row identifies the line being changed: a click must not move it.
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
                return true;
            default:
                break;
        }
    }
    // Other events, and every event while the grid is taller than smallHeight_, pass through.
    return false;
}

}  // namespace solvendix::ui
