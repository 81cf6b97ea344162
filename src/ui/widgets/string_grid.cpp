/*
 * Sets up a QTableView as a read-only grid with single whole-row selection and drives it through a
 * GridModel, by default its own text model. Column widths are stored so they can be applied again
 * after the model changes. The current-row signal is reconnected to each new selection model.
 * setCurrentRow refuses fixed and out-of-range rows.
 */
#include "ui/widgets/string_grid.h"

#include <QHeaderView>

#include "ui/widgets/grid_cell_delegate.h"

namespace solvendix::ui {

QStringList columnTitles(const std::vector<GridColumn>& columns) {
    QStringList titles;
    for (const auto& column : columns) titles << column.title;
    return titles;
}

StringGrid::StringGrid(const std::vector<GridColumn>& columns, QWidget* parent) : QTableView(parent) {
    setItemDelegate(new GridCellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid instead of moving from cell to cell.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height follows the font: six pixels more than a line of text.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setHighlightSections(false);
    setGridModel(&texts_);
    setColumns(columns);
}

void StringGrid::setGridModel(GridModel* model) {
    model_ = model;
    QItemSelectionModel* previous = selectionModel();
    setModel(model_);
    // setModel leaves the old selection model alive, so it is deleted here.
    delete previous;
    // A new model comes with a new selection model.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { emit selectedRowChanged(current.isValid() ? current.row() : -1); });
    // The stored widths are applied again so the columns keep them under the new model.
    applyColumnWidths();
}

void StringGrid::setColumns(const std::vector<GridColumn>& columns) {
    // Titles go only to the grid's own text model; while another model is shown, only the widths
    // take effect.
    texts_.setColumnTitles(columnTitles(columns));
    widths_.clear();
    for (const auto& column : columns) widths_.push_back(column.width);
    applyColumnWidths();
}

void StringGrid::applyColumnWidths() {
    for (std::size_t i = 0; i < widths_.size(); ++i) setColumnWidth(static_cast<int>(i), widths_[i]);
}

void StringGrid::setRows(std::vector<QStringList> rows) { texts_.setRows(std::move(rows)); }

void StringGrid::setCurrentRow(int row) {
    // Out of range or fixed: the selection and the current index are both cleared.
    if (row < 0 || row >= model_->rows() || model_->fixedRow(row)) {
        clearSelection();
        setCurrentIndex({});
        return;
    }
    const QModelIndex index = model_->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

int StringGrid::selectedRow() const {
    const QModelIndex current = currentIndex();
    // A current index is not enough, its row must also be selected; for example, after
    // clearSelection the result is -1.
    return current.isValid() && selectionModel()->isRowSelected(current.row(), {}) ? current.row() : -1;
}

}  // namespace solvendix::ui
