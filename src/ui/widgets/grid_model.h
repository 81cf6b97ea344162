#pragma once
// The model behind every grid: a read-only table with column titles whose cells
// a subclass formats only when the view asks for them (the visible rows).
// Rows are counted from 0 (the header is not a row).

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

namespace solvendix::ui {

class GridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit GridModel(QStringList columnTitles = {}, QObject* parent = nullptr);

    void setColumnTitles(QStringList titles);
    // Right-align a column, e.g. amounts.
    void setColumnAlignment(int column, Qt::Alignment alignment);

    virtual int rows() const = 0;
    // The text of a cell; "" outside the table.
    virtual QString cell(int row, int column) const = 0;
    // A row the user cannot choose (a fixed row): clicks on it leave the
    // selection as it is and the cursor keys pass it by.
    virtual bool fixedRow(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    int columns() const { return static_cast<int>(titles_.size()); }

private:
    QStringList titles_;
    std::vector<Qt::Alignment> alignments_;
};

}  // namespace solvendix::ui
