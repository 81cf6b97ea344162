/*
 * Creates a label owned by parent, using the inherited font made bold and 1.3 times larger; for
 * example, 9 pt becomes 11.7 pt.
 */
#include "ui/widgets/heading_label.h"

#include <QFont>
#include <QLabel>

namespace solvendix::ui {

QLabel* headingLabel(const QString& text, QWidget* parent) {
    auto* heading = new QLabel(text, parent);
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    heading->setFont(font);
    return heading;
}

}  // namespace solvendix::ui
