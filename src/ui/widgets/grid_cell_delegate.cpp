/*
 * Paints a grid cell in two passes. First the style draws the cell's background, selection and
 * focus with the text removed. Then the text is drawn by hand inside the area textArea gives,
 * clipped to the cell.
 */
#include "ui/widgets/grid_cell_delegate.h"

#include <QApplication>
#include <QPainter>

namespace solvendix::ui {

QRect GridCellDelegate::textArea(const QRect& cell, Qt::Alignment alignment) {
    // Example: a cell from x 0 to 79 gives 0 to 77 for right-aligned text and 2 to 79 for
    // left-aligned text; centred text gets the whole cell.
    if (alignment & Qt::AlignRight) return cell.adjusted(0, 0, -kTextMargin, 0);
    if (alignment & Qt::AlignHCenter) return cell;
    return cell.adjusted(kTextMargin, 0, 0, 0);
}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QString text = cell.text;
    // Clearing the text stops the style from drawing it, or eliding it, a second time.
    cell.text.clear();
    const QStyle* style = cell.widget != nullptr ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);

    painter->save();
    painter->setClipRect(option.rect);
    painter->setFont(cell.font);
    const bool selected = cell.state.testFlag(QStyle::State_Selected);
    painter->setPen(selected ? cell.palette.highlightedText().color() : cell.palette.text().color());
    Qt::Alignment horizontal = cell.displayAlignment & Qt::AlignHorizontal_Mask;
    // A cell with no horizontal alignment is drawn left-aligned.
    if (!horizontal) horizontal = Qt::AlignLeft;
    painter->drawText(textArea(option.rect, horizontal),
                      static_cast<int>(horizontal | Qt::AlignVCenter | Qt::TextSingleLine), text);
    painter->restore();
}

}  // namespace solvendix::ui
