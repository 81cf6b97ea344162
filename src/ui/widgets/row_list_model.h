#pragma once
// A grid model over a list of computed rows (the tax register's list, say):
// the rows are kept as values and a cell is formatted only when the view asks
// for it. An empty list shows one empty row.
//
//     auto* model = new RowListModel<TaxRegisterRow>(titles, [](const TaxRegisterRow& row, std::size_t i, int c) {
//         return cellText(row, i, c);
//     }, this);
//     model->setList(std::move(rows));

#include <QString>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "ui/widgets/grid_model.h"

namespace solvendix::ui {

template <class Row>
class RowListModel final : public GridModel {
public:
    using CellText = std::function<std::string(const Row& row, std::size_t index, int column)>;

    RowListModel(QStringList columnTitles, CellText cellText, QObject* parent = nullptr)
        : GridModel(std::move(columnTitles), parent), cellText_(std::move(cellText)) {}

    // Shows a new list (the view is reset: the rows are computed afresh).
    void setList(std::vector<Row> rows) {
        beginResetModel();
        list_ = std::move(rows);
        endResetModel();
    }
    const std::vector<Row>& list() const { return list_; }

    int rows() const override { return std::max<int>(1, static_cast<int>(list_.size())); }
    QString cell(int row, int column) const override {
        if (row < 0 || static_cast<std::size_t>(row) >= list_.size() || column < 0 || column >= columns()) return {};
        return QString::fromStdString(cellText_(list_[static_cast<std::size_t>(row)], static_cast<std::size_t>(row), column));
    }

private:
    CellText cellText_;
    std::vector<Row> list_;
};

}  // namespace solvendix::ui
