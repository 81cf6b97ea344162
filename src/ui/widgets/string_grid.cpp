#include "ui/widgets/string_grid.h"

#include <QHeaderView>

#include "ui/widgets/grid_cell_delegate.h"

namespace solvendix::ui {

StringGrid::StringGrid(const std::vector<GridColumn>& columns, QWidget* parent) : QTableView(parent) {
    setModel(&model_);
    setItemDelegate(new GridCellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setHighlightSections(false);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { emit selectedRowChanged(current.isValid() ? current.row() : -1); });
    setColumns(columns);
}

void StringGrid::setColumns(const std::vector<GridColumn>& columns) {
    QStringList titles;
    for (const auto& column : columns) titles << column.title;
    model_.setColumnTitles(titles);
    for (std::size_t i = 0; i < columns.size(); ++i) setColumnWidth(static_cast<int>(i), columns[i].width);
}

void StringGrid::setRows(std::vector<QStringList> rows) { model_.setRows(std::move(rows)); }

void StringGrid::setCurrentRow(int row) {
    if (row < 0 || row >= model_.rows()) {
        clearSelection();
        setCurrentIndex({});
        return;
    }
    const QModelIndex index = model_.index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

int StringGrid::selectedRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() && selectionModel()->isRowSelected(current.row(), {}) ? current.row() : -1;
}

}  // namespace solvendix::ui
