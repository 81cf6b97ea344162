#pragma once
// Layout pieces shared by the register windows and the cash book.

#include <QString>

class QHBoxLayout;
class QPushButton;
class QTableView;
class QWidget;

namespace solvendix::ui {

class Platform;

// Space between the grid at entry height and the entry panel under it.
inline constexpr int kPanelGap = 4;

// The heading of a window; with a notice, the notice in red bold beside it and a
// help button that opens the help topic.
QHBoxLayout* headingRow(QWidget* window, const QString& heading, const QString& notice, Platform& platform,
                        const QString& helpTopic);

// The grids' column widths are pixel widths made for a small font; the grid
// text uses one that fits them. Rows are as high as that font needs unless a
// height is given.
void useCompactFont(QTableView* grid, int rowHeight = 0);

// A push button that Enter in a field never presses by accident.
QPushButton* registerButton(QWidget* parent, const QString& objectName, const QString& text);

}  // namespace solvendix::ui
