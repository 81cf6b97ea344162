/*
 * Keeps row_, the 1-based row the window's actions use, in step with the grid and the model.
 * Highlight changes update it while the following hook holds. showContent and showUpdate load
 * bytes into the model and choose a row through showRows, which also switches the record buttons.
 * A failed update is reported and handed to the reread hook.
 */
#include "ui/bookings/shown_records.h"

#include <QWidget>
#include <algorithm>
#include <climits>

#include "bookings/booking_texts.h"
#include "ui/bookings/grid_number.h"
#include "ui/platform/platform.h"
#include "ui/widgets/record_grid_model.h"
#include "ui/widgets/string_grid.h"

namespace solvendix::ui {

ShownRecords::ShownRecords(StringGrid& grid, RecordGridModel& model, int fixedRows, Platform& platform,
                           QWidget* window, Hooks hooks)
    : QObject(window),
      grid_(grid),
      model_(model),
      fixedRows_(fixedRows),
      platform_(platform),
      window_(window),
      hooks_(std::move(hooks)),
      row_(firstRow()) {
    connect(&grid_, &StringGrid::selectedRowChanged, this, [this](int row) {
        // Grid rows are 0-based and row_ is 1-based, so grid row 2 makes row_ 3; highlights on
        // fixed rows are ignored.
        if (row >= fixedRows_ && hooks_.following()) row_ = row + 1;
    });
}

void ShownRecords::selectRow(int row) {
    // std::max keeps the upper bound from falling below the lower one, which std::clamp requires;
    // e.g. with no fixed rows and 5 rows, 0 becomes 1 and 9 becomes 5, and with no rows the result
    // is 1.
    row_ = std::clamp(row, firstRow(), std::max(firstRow(), grid_.rowCount()));
    grid_.setCurrentRow(row_ - 1);
}

int ShownRecords::selectedRow() const {
    const int row = grid_.selectedRow();
    // A row whose record is empty, such as the padding row of an empty file, counts as none.
    return row >= fixedRows_ && !model_.recordOfRow(row).empty() ? row + 1 : 0;
}

bool ShownRecords::chooseSelected() {
    const int row = selectedRow();
    if (row == 0) return false;
    row_ = row;
    return true;
}

std::int64_t ShownRecords::selectedNumber() { return runningNumber(grid_, row_ - 1, platform_, window_); }

Bytes ShownRecords::shownBytes() const {
    const ByteView record = model_.recordOfRow(row_ - 1);
    return Bytes(record.begin(), record.end());
}

void ShownRecords::showContent(Bytes content, int row) {
    model_.setContent(std::move(content));
    showRows(row);
}

void ShownRecords::showRows(int row) {
    const int count = model_.recordRows();
    // With no records past the fixed rows, or row 0, the first row is chosen and the record
    // buttons go off.
    if (count <= fixedRows_ || row == 0) {
        selectRow(firstRow());
        hooks_.enableButtons(false);
        return;
    }
    hooks_.enableButtons(true);
    selectRow(std::clamp(row, firstRow(), count));
}

void ShownRecords::showUpdate(Expected<LineUpdate> update, const std::string& path) {
    if (!update) {
        showError(update.error().message);
        // The file is read afresh with the row that was chosen before.
        hooks_.reread(row_);
        return;
    }
    if (update->changedElsewhere) showError(changedElsewhereMessage(path));
    model_.setContent(std::move(update->content));
    const std::size_t record = update->rowToSelect;  // 1 = first record of the file; 0: none
    if (update->changedElsewhere && record < static_cast<std::size_t>(firstRow())) {
        showRows(firstRow());
        grid_.setCurrentRow(-1);  // the record is gone: nothing stays chosen
        return;
    }
    if (record == 0) return showRows(0);
    // A filtered grid leaves records out: the record's row, else the last one.
    const int row = model_.rowOfPosition(record - 1);
    showRows(row < 0 ? INT_MAX : row + 1);
}

void ShownRecords::showError(const std::string& message) {
    platform_.showMessage(window_, MessageKind::Error, QString::fromStdString(message));
}

}  // namespace solvendix::ui
