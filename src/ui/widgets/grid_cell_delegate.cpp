#include "ui/widgets/grid_cell_delegate.h"

#include <QApplication>
#include <QPainter>

namespace solvendix::ui {

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QString text = cell.text;
    cell.text.clear();
    const QStyle* style = cell.widget != nullptr ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);

    constexpr int kTextMargin = 2;
    painter->save();
    painter->setClipRect(option.rect);
    painter->setFont(cell.font);
    const bool selected = cell.state.testFlag(QStyle::State_Selected);
    painter->setPen(selected ? cell.palette.highlightedText().color() : cell.palette.text().color());
    const Qt::Alignment horizontal = cell.displayAlignment & Qt::AlignHorizontal_Mask;
    painter->drawText(option.rect.adjusted(kTextMargin, 0, -kTextMargin, 0),
                      static_cast<int>((horizontal ? horizontal : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine),
                      text);
    painter->restore();
}

}  // namespace solvendix::ui
