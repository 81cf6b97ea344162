#pragma once
// The records a register grid shows and the row the window's actions work on:
// choosing and following the highlighted row, showing a file's content or what a
// change left, and handing the bytes of the shown record to the identity check.
// Rows count from 1; the first `fixedRows` rows (the cash book's opening record)
// are shown but never chosen.

#include <QObject>
#include <cstdint>
#include <functional>
#include <string>

#include "core/expected.h"
#include "core/record_codec.h"
#include "store/record_changes.h"

class QWidget;

namespace solvendix::ui {

class Platform;
class RecordGridModel;
class StringGrid;

class ShownRecords final : public QObject {
    Q_OBJECT

public:
    // What differs between the windows.
    struct Hooks {
        // The chosen row follows the highlight only while this holds (browsing).
        std::function<bool()> following;
        // Switches the buttons that need a record to choose.
        std::function<void(bool hasRecords)> enableButtons;
        // Reads the file afresh and shows it with the given row chosen.
        std::function<void(int row)> reread;
    };

    // Messages go to the user over `window`, which also owns this object.
    ShownRecords(StringGrid& grid, RecordGridModel& model, int fixedRows, Platform& platform, QWidget* window,
                 Hooks hooks);

    // The row the actions work on.
    int row() const { return row_; }
    // Back to the first row that can be chosen.
    void resetRow() { row_ = firstRow(); }
    // Chooses and highlights a row, kept between the first choosable and the last row.
    void selectRow(int row);
    // The highlighted row that shows a choosable record; 0 when none is.
    int selectedRow() const;
    // Makes the highlighted record the one the actions work on; false when none is.
    bool chooseSelected();
    // The running number shown in the chosen row; a text that is no number is
    // reported and the value of its leading digits is used.
    std::int64_t selectedNumber();
    // The bytes of the record in the chosen row, as the grid showed them.
    Bytes shownBytes() const;

    // Shows new content with the given row chosen (0: the first, with the buttons
    // that need a record off).
    void showContent(Bytes content, int row);
    // Shows the file as a change left it. A failed change is reported and the file
    // read afresh; a change refused because another workstation changed the
    // record first is reported, naming the file at `path`.
    void showUpdate(Expected<LineUpdate> update, const std::string& path);

private:
    int firstRow() const { return fixedRows_ + 1; }
    // Chooses `row` in the content just shown.
    void showRows(int row);
    void showError(const std::string& message);

    StringGrid& grid_;
    RecordGridModel& model_;
    int fixedRows_;
    Platform& platform_;
    QWidget* window_;
    Hooks hooks_;
    int row_;
};

}  // namespace solvendix::ui
