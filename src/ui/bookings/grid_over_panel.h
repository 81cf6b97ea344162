#pragma once
// The area of a register window that holds the grid and, hidden under it, the
// entry panel. While browsing the grid covers the whole area; during entry it
// shrinks to the entry height and leaves the panel free below it.
//
//     auto* area = new GridOverPanel(width, 321, 245, window);
//     QWidget* panel = buildEntryPanel(area);      // children of the area
//     auto* grid = new StringGrid(columns, area);
//     area->place(grid, panel, firstField);
//     area->showEntry();                           // panel shown, focus in firstField

#include <QWidget>

namespace solvendix::ui {

class GridOverPanel final : public QWidget {
public:
    GridOverPanel(int width, int browseHeight, int entryHeight, QWidget* parent);

    // Lays the grid over the panel; both must be children of this area. A grid
    // that gets the focus at entry height hands it on to firstField.
    void place(QWidget* grid, QWidget* panel, QWidget* firstField);

    // The grid at full height, the panel hidden.
    void showBrowse();
    // The grid at entry height, the panel shown and the focus in its first field.
    void showEntry();

private:
    void setGridHeight(int height);

    int browseHeight_;
    int entryHeight_;
    QWidget* grid_ = nullptr;
    QWidget* panel_ = nullptr;
    QWidget* firstField_ = nullptr;
};

}  // namespace solvendix::ui
