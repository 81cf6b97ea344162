#pragma once
// A read-only table of texts with column titles, for grids of many rows: the
// whole content is replaced in one step (setRows), which stays fast for 65,000
// rows. Rows shorter than the column count show empty cells.

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

namespace solvendix::ui {

class StringTableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit StringTableModel(QStringList columnTitles = {}, QObject* parent = nullptr);

    void setColumnTitles(QStringList titles);
    void setRows(std::vector<QStringList> rows);
    void clear() { setRows({}); }
    // Right-align a column, e.g. amounts.
    void setColumnAlignment(int column, Qt::Alignment alignment);

    int rows() const { return static_cast<int>(rows_.size()); }
    // "" outside the table.
    QString cell(int row, int column) const;
    const QStringList& row(int row) const { return rows_.at(static_cast<std::size_t>(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList titles_;
    std::vector<QStringList> rows_;
    std::vector<Qt::Alignment> alignments_;
};

}  // namespace solvendix::ui
