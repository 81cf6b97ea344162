#pragma once
// Draws a grid cell's text the classic way: two pixels from the cell's edge,
// clipped at the cell, never shortened with an ellipsis. The column widths of the
// windows are measured for this; Qt's default margins would cut dates to "12.12.2…".

#include <QStyledItemDelegate>

namespace solvendix::ui {

class GridCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace solvendix::ui
