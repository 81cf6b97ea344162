/*
 * Holds a record file's raw bytes and maps grid rows to fixed-size records, optionally through a
 * filter's ascending list of shown positions. Cells are formatted on demand by the cell-text
 * callback, which receives the record bytes, its file position and the column. setContent builds
 * the new row set before swapping, compares the overlapping rows record by record, and reports
 * inserted, removed and changed rows to the view. A minimum row count pads the grid with blank
 * rows that have empty text.
 */
#include "ui/widgets/record_grid_model.h"

#include <algorithm>

namespace solvendix::ui {

RecordGridModel::RecordGridModel(QStringList columnTitles, std::size_t recordSize, CellText cellText, QObject* parent)
    : GridModel(std::move(columnTitles), parent), recordSize_(recordSize), cellText_(std::move(cellText)) {}

std::vector<std::uint32_t> RecordGridModel::shownPositions(const Bytes& content) const {
    std::vector<std::uint32_t> shown;
    // Without a filter no list is kept; the row number is then the record position itself.
    if (!filter_) return shown;
    // A trailing partial record is ignored: 250 bytes with a record size of 100 give two records.
    const std::size_t count = content.size() / recordSize_;
    for (std::size_t i = 0; i < count; ++i)
        if (filter_(ByteView(content).subspan(i * recordSize_, recordSize_), i))
            shown.push_back(static_cast<std::uint32_t>(i));
    return shown;
}

int RecordGridModel::recordRowsOf(const Bytes& content, const std::vector<std::uint32_t>& shown) const {
    return static_cast<int>(filter_ ? shown.size() : content.size() / recordSize_);
}

ByteView RecordGridModel::recordOfRowIn(const Bytes& content, const std::vector<std::uint32_t>& shown, int row) const {
    // Blank padding rows and negative rows give an empty view.
    if (row < 0 || row >= recordRowsOf(content, shown)) return {};
    const std::size_t position = filter_ ? shown[static_cast<std::size_t>(row)] : static_cast<std::size_t>(row);
    return ByteView(content).subspan(position * recordSize_, recordSize_);
}

int RecordGridModel::recordRows() const { return recordRowsOf(content_, shown_); }

// Example: 3 records with a minimum of 10 give 10 rows, with rows 3 to 9 blank.
int RecordGridModel::rows() const { return std::max(recordRows(), minimumRows_); }

ByteView RecordGridModel::recordOfRow(int row) const { return recordOfRowIn(content_, shown_, row); }

std::optional<std::size_t> RecordGridModel::positionOfRow(int row) const {
    if (row < 0 || row >= recordRows()) return std::nullopt;
    return filter_ ? shown_[static_cast<std::size_t>(row)] : static_cast<std::size_t>(row);
}

int RecordGridModel::rowOfPosition(std::size_t position) const {
    if (!filter_) return position < content_.size() / recordSize_ ? static_cast<int>(position) : -1;
    const auto found = std::lower_bound(shown_.begin(), shown_.end(), position);
    // The position's index in the shown list is its row.
    return found != shown_.end() && *found == position ? static_cast<int>(found - shown_.begin()) : -1;
}

QString RecordGridModel::cell(int row, int column) const {
    if (column < 0 || column >= columns()) return {};
    const auto position = positionOfRow(row);
    if (!position) return {};
    return QString::fromStdString(cellText_(recordOfRow(row), *position, column));
}

std::vector<std::string> RecordGridModel::rowTexts(int row) const {
    const auto position = positionOfRow(row);
    if (!position) return {};
    const ByteView record = recordOfRow(row);
    // When set, the row-texts callback replaces the per-column loop.
    if (rowTexts_) return rowTexts_(record, *position);
    std::vector<std::string> texts;
    for (int column = 0; column < columns(); ++column) texts.push_back(cellText_(record, *position, column));
    return texts;
}

void RecordGridModel::setMinimumRows(int rows) {
    minimumRows_ = std::max(rows, 0);
    // A reset is used because blank rows may appear or vanish at the end.
    beginResetModel();
    endResetModel();
}

void RecordGridModel::setContent(Bytes content) {
    // The new shown list comes from the new bytes with the current filter, before any member
    // changes, so old and new rows can be compared.
    std::vector<std::uint32_t> shown = shownPositions(content);
    const int oldRows = rows();
    const int newRows = std::max(recordRowsOf(content, shown), minimumRows_);

    // Rows both contents have: the first and the last one whose record differs.
    const int common = std::min(oldRows, newRows);
    int firstChanged = -1;
    int lastChanged = -1;
    for (int row = 0; row < common; ++row) {
        const ByteView before = recordOfRow(row);
        const ByteView after = recordOfRowIn(content, shown, row);
        // Blank rows compare as empty, so a blank row that now holds a record counts as changed.
        const bool same = before.size() == after.size() && std::equal(before.begin(), before.end(), after.begin());
        if (same) continue;
        if (firstChanged < 0) firstChanged = row;
        lastChanged = row;
    }

    // The content is swapped between begin and end, so the view sees the old row count before and
    // the new one after.
    if (newRows > oldRows) {
        beginInsertRows({}, oldRows, newRows - 1);
        content_ = std::move(content);
        shown_ = std::move(shown);
        endInsertRows();
    } else if (newRows < oldRows) {
        beginRemoveRows({}, newRows, oldRows - 1);
        content_ = std::move(content);
        shown_ = std::move(shown);
        endRemoveRows();
    } else {
        content_ = std::move(content);
        shown_ = std::move(shown);
    }
    // One dataChanged covers every row from the first to the last difference, across all columns.
    // Example: old 5 rows, new 7, rows 1 and 3 differ: rows 5 to 6 are inserted and rows 1 to 3
    // are reported changed.
    if (firstChanged >= 0) emit dataChanged(index(firstChanged, 0), index(lastChanged, columns() - 1));
}

}  // namespace solvendix::ui
