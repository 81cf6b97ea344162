/*
 * Sizes the area to the full width and browse height; place must run before showBrowse or
 * showEntry, which only resize the grid and show or hide the panel under it.
 */
#include "ui/bookings/grid_over_panel.h"

#include "ui/bookings/register_layout.h"
#include "ui/widgets/grid_focus_guard.h"

namespace solvendix::ui {

GridOverPanel::GridOverPanel(int width, int browseHeight, int entryHeight, QWidget* parent)
    : QWidget(parent), browseHeight_(browseHeight), entryHeight_(entryHeight) {
    setFixedSize(width, browseHeight);
}

void GridOverPanel::place(QWidget* grid, QWidget* panel, QWidget* firstField) {
    grid_ = grid;
    panel_ = panel;
    firstField_ = firstField;
    // Example: browse 321, entry 245 puts the panel kPanelGap below 245, with height
    // 321−245−kPanelGap.
    panel_->setGeometry(0, entryHeight_ + kPanelGap, width(), browseHeight_ - entryHeight_ - kPanelGap);
    grid_->setGeometry(0, 0, width(), browseHeight_);
    grid_->raise();
    guardGridFocus(grid_, entryHeight_, firstField_);
}

void GridOverPanel::showBrowse() { setGridHeight(browseHeight_); }

void GridOverPanel::showEntry() {
    setGridHeight(entryHeight_);
    firstField_->setFocus(Qt::OtherFocusReason);
}

void GridOverPanel::setGridHeight(int height) {
    grid_->resize(grid_->width(), height);
    // The panel is visible exactly when the grid is shorter than the area.
    panel_->setVisible(height < browseHeight_);
}

}  // namespace solvendix::ui
