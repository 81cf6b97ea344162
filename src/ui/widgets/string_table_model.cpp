/*
 * Holds the texts as one string list per row. setRows replaces them all under a model reset, and
 * cell returns empty text for a missing row or cell.
 */
#include "ui/widgets/string_table_model.h"

namespace solvendix::ui {

StringTableModel::StringTableModel(QStringList columnTitles, QObject* parent)
    : GridModel(std::move(columnTitles), parent) {}

void StringTableModel::setRows(std::vector<QStringList> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

QString StringTableModel::cell(int row, int column) const {
    if (row < 0 || row >= rows() || column < 0) return {};
    const QStringList& cells = rows_[static_cast<std::size_t>(row)];
    return column < cells.size() ? cells.at(column) : QString();
}

}  // namespace solvendix::ui
