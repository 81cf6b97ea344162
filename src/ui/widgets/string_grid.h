#pragma once
// The grid of the register windows: a read-only table view over a
// StringTableModel with one header row, whole-row selection, fixed row height
// and column widths in pixels. Rows are counted from 0 (the header is not a row).
//
//     auto* grid = new StringGrid({{"lfd. Nr.", 50}, {"Datum", 80}, {"Betrag", 90}}, this);
//     grid->setRows(std::move(rows));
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

class StringGrid final : public QTableView {
    Q_OBJECT

public:
    explicit StringGrid(const std::vector<GridColumn>& columns = {}, QWidget* parent = nullptr);

    void setColumns(const std::vector<GridColumn>& columns);
    // Replaces every row; afterwards no row is selected.
    void setRows(std::vector<QStringList> rows);
    StringTableModel& table() { return model_; }
    const StringTableModel& table() const { return model_; }

    int rowCount() const { return model_.rows(); }
    QString cell(int row, int column) const { return model_.cell(row, column); }
    // Selects the row, makes it current and scrolls it into view; out of range:
    // nothing is selected.
    void setCurrentRow(int row);
    int selectedRow() const;

signals:
    // The selected row changed (-1: none).
    void selectedRowChanged(int row);

private:
    StringTableModel model_;
};

}  // namespace solvendix::ui
