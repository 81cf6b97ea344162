/*
 * Turns a subclass's rows() and cell() into a read-only Qt table model. Row count, display text,
 * per-column alignment and item flags all come from those two hooks, the stored titles and the
 * alignments list. The titles also set the column count. Subclasses override fixedRow to make rows
 * unselectable.
 */
#include "ui/widgets/grid_model.h"

namespace solvendix::ui {

GridModel::GridModel(QStringList columnTitles, QObject* parent)
    : QAbstractTableModel(parent), titles_(std::move(columnTitles)) {}

void GridModel::setColumnTitles(QStringList titles) {
    beginResetModel();
    titles_ = std::move(titles);
    endResetModel();
}

void GridModel::setColumnAlignment(int column, Qt::Alignment alignment) {
    if (column < 0) return;
    // Columns that are skipped get left alignment. For example, setting column 3 first fills
    // columns 0 to 2 with AlignLeft | AlignVCenter.
    if (alignments_.size() <= static_cast<std::size_t>(column))
        alignments_.resize(static_cast<std::size_t>(column) + 1, Qt::AlignLeft | Qt::AlignVCenter);
    // Vertical centring is always added, so callers pass only the horizontal part.
    alignments_[static_cast<std::size_t>(column)] = alignment | Qt::AlignVCenter;
    // Only this column's alignment role is refreshed; with no rows there is no index to report.
    if (rows() > 0) emit dataChanged(index(0, column), index(rows() - 1, column), {Qt::TextAlignmentRole});
}

bool GridModel::fixedRow(int) const { return false; }

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows(); }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns(); }

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return cell(index.row(), index.column());
    // Columns that were never given an alignment return nothing, so the view uses its default.
    if (role == Qt::TextAlignmentRole && static_cast<std::size_t>(index.column()) < alignments_.size())
        return QVariant::fromValue(alignments_[static_cast<std::size_t>(index.column())]);
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < titles_.size())
        return titles_.at(section);
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    // Fixed rows get no flags, so the view can neither select them nor make them current.
    if (!index.isValid() || fixedRow(index.row())) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

}  // namespace solvendix::ui
