#include "ui/widgets/string_table_model.h"

namespace solvendix::ui {

StringTableModel::StringTableModel(QStringList columnTitles, QObject* parent)
    : QAbstractTableModel(parent), titles_(std::move(columnTitles)) {}

void StringTableModel::setColumnTitles(QStringList titles) {
    beginResetModel();
    titles_ = std::move(titles);
    endResetModel();
}

void StringTableModel::setRows(std::vector<QStringList> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void StringTableModel::setColumnAlignment(int column, Qt::Alignment alignment) {
    if (column < 0) return;
    if (alignments_.size() <= static_cast<std::size_t>(column))
        alignments_.resize(static_cast<std::size_t>(column) + 1, Qt::AlignLeft | Qt::AlignVCenter);
    alignments_[static_cast<std::size_t>(column)] = alignment | Qt::AlignVCenter;
    if (!rows_.empty()) emit dataChanged(index(0, column), index(rows() - 1, column), {Qt::TextAlignmentRole});
}

QString StringTableModel::cell(int row, int column) const {
    if (row < 0 || row >= rows() || column < 0) return {};
    const QStringList& cells = rows_[static_cast<std::size_t>(row)];
    return column < cells.size() ? cells.at(column) : QString();
}

int StringTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows(); }

int StringTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(titles_.size());
}

QVariant StringTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return cell(index.row(), index.column());
    if (role == Qt::TextAlignmentRole && static_cast<std::size_t>(index.column()) < alignments_.size())
        return QVariant::fromValue(alignments_[static_cast<std::size_t>(index.column())]);
    return {};
}

QVariant StringTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < titles_.size())
        return titles_.at(section);
    return {};
}

}  // namespace solvendix::ui
