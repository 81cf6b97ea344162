#pragma once
// Input as a user gives it: keys typed into the field that has the focus, list
// items chosen with the cursor keys, clicks on grid rows.

#include <QString>

class QComboBox;
class QWidget;

namespace solvendix::ui {
class StringGrid;
}

namespace solvendix::ui::testing {

// Makes the field's window the active one and tabs into the field (which
// selects its text, so typing replaces it; a field that has the focus already
// gets Ctrl+A), then types the text key by key.
void typeOver(QWidget* field, const QString& text);
// Tabs into the list and moves to the item with the cursor keys.
void chooseItem(QComboBox* list, const QString& text);
// A left click in the middle of a grid row.
void clickRow(StringGrid* grid, int row);

}  // namespace solvendix::ui::testing
