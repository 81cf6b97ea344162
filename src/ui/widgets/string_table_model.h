#pragma once
// A grid model over texts held row by row, for small tables whose content is
// replaced in one step (setRows). Rows shorter than the column count show empty
// cells. Grids over record files use RecordGridModel instead.

#include <QStringList>
#include <vector>

#include "ui/widgets/grid_model.h"

namespace solvendix::ui {

class StringTableModel final : public GridModel {
    Q_OBJECT

public:
    explicit StringTableModel(QStringList columnTitles = {}, QObject* parent = nullptr);

    void setRows(std::vector<QStringList> rows);
    void clear() { setRows({}); }

    int rows() const override { return static_cast<int>(rows_.size()); }
    QString cell(int row, int column) const override;
    const QStringList& row(int row) const { return rows_.at(static_cast<std::size_t>(row)); }

private:
    std::vector<QStringList> rows_;
};

}  // namespace solvendix::ui
