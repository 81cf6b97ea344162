#pragma once
// Draws a grid cell's text the classic way: two pixels from the edge the text is
// aligned to, running up to the other edge, clipped at the cell and never
// shortened with an ellipsis. The column widths of the windows are measured for
// this; Qt's default margins would cut dates to "12.12.2…".

#include <QStyledItemDelegate>

namespace solvendix::ui {

class GridCellDelegate : public QStyledItemDelegate {
public:
    // Space between the cell's edge and its text, on the side the text is aligned to.
    static constexpr int kTextMargin = 2;
    // The part of a cell that holds its text.
    static QRect textArea(const QRect& cell, Qt::Alignment alignment);

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace solvendix::ui
