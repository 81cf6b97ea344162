#pragma once
// The grid of the booking windows: a read-only table view with one header row,
// whole-row selection, fixed row height and column widths in pixels, over a
// GridModel. By default it shows texts of its own (setRows); a window over a
// record file gives it a RecordGridModel instead. Rows are counted from 0 (the
// header is not a row).
//
//     auto* grid = new StringGrid({{"lfd. Nr.", 50}, {"Datum", 80}, {"Betrag", 90}}, this);
//     grid->setRows(std::move(rows));          // or grid->setGridModel(recordModel)
//     grid->setCurrentRow(0);
//     int n = grid->selectedRow();            // -1 when there is none
//     QString nr = grid->cell(n, 0);

#include <QTableView>
#include <vector>

#include "ui/widgets/string_table_model.h"

namespace solvendix::ui {

struct GridColumn {
    QString title;
    int width;  // pixels
};

QStringList columnTitles(const std::vector<GridColumn>& columns);

class StringGrid final : public QTableView {
    Q_OBJECT

public:
    explicit StringGrid(const std::vector<GridColumn>& columns = {}, QWidget* parent = nullptr);

    // Shows another model (owned by the caller or the grid's parent); the
    // columns keep their widths.
    void setGridModel(GridModel* model);
    GridModel& gridModel() const { return *model_; }

    void setColumns(const std::vector<GridColumn>& columns);
    // Replaces every row of the grid's own texts; afterwards no row is selected.
    void setRows(std::vector<QStringList> rows);

    int rowCount() const { return model_->rows(); }
    QString cell(int row, int column) const { return model_->cell(row, column); }
    // Selects the row, makes it current and scrolls it into view; out of range
    // (or a fixed row): nothing is selected.
    void setCurrentRow(int row);
    int selectedRow() const;

signals:
    // The selected row changed (-1: none).
    void selectedRowChanged(int row);

private:
    void applyColumnWidths();

    StringTableModel texts_;
    GridModel* model_ = &texts_;
    std::vector<int> widths_;
};

}  // namespace solvendix::ui
