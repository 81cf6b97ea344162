/*
 * Paints the program logo once into a 420 by 220 pixmap with a transparent background. It draws a
 * small bar chart with a gold curve, a euro coin over the chart's top-left corner, the program
 * name sized to fit right of the chart, a gold rule and a subtitle. The helpers draw into the
 * painter that solvendixLogo opens, and the order of their calls decides what overlaps what.
 */
#include "ui/app/logo.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace solvendix::ui {
namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 220;

void drawCoin(QPainter& painter, QPointF centre, double radius) {
    // The gradient centre sits a third of the radius up and left of the coin centre, which puts a
    // highlight there.
    QRadialGradient gold(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
    gold.setColorAt(0, QColor(255, 236, 150));
    gold.setColorAt(1, QColor(205, 150, 30));
    painter.setPen(QPen(QColor(150, 105, 10), 3));
    painter.setBrush(gold);
    painter.drawEllipse(centre, radius, radius);
    QFont font(QStringLiteral("Serif"));
    // The euro sign is 1.2 times the radius high, so 31 px for radius 26.
    font.setPixelSize(static_cast<int>(radius * 1.2));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(120, 80, 0));
    painter.drawText(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), Qt::AlignCenter,
                     QStringLiteral("€"));
}

// Rising bars with a curve over them: the balance that the forecast keeps above zero.
void drawChart(QPainter& painter, const QRectF& area) {
    const double heights[] = {0.35, 0.5, 0.42, 0.68, 0.82};
    // Example with the 130 by 105 area used: slot 26, bar width 16.64 starting 4.68 into its slot,
    // and the first bar 36.75 tall.
    const double slot = area.width() / 5;
    QPainterPath curve;
    for (int i = 0; i < 5; ++i) {
        const double h = area.height() * heights[i];
        const QRectF bar(area.left() + i * slot + slot * 0.18, area.bottom() - h, slot * 0.64, h);
        QLinearGradient shade(bar.topLeft(), bar.bottomLeft());
        shade.setColorAt(0, QColor(120, 190, 255));
        shade.setColorAt(1, QColor(40, 100, 190));
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawRoundedRect(bar, 3, 3);
        // The curve runs 10 px above the middle of each bar's top.
        const QPointF top(bar.center().x(), bar.top() - 10);
        if (i == 0)
            curve.moveTo(top);
        else
            curve.lineTo(top);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 214, 90), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(curve);
}

}  // namespace

QPixmap solvendixLogo() {
    QPixmap pixmap(kWidth, kHeight);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    drawChart(painter, QRectF(20, 40, 130, 105));
    // Drawn after the chart, so the coin covers the chart's top-left corner.
    drawCoin(painter, QPointF(48, 38), 26);

    // The name fills the space right of the chart, whatever the installed fonts.
    const QString name = QStringLiteral("Solvendix");
    const QRectF nameArea(165, 40, kWidth - 165 - 15, 100);
    QFont title(QStringLiteral("Serif"));
    title.setBold(true);
    title.setItalic(true);
    int pixels = 64;
    // Shrinks from 64 px one pixel at a time until the name fits the 240 px wide area, and stops
    // at 12 px even if it still does not fit.
    for (title.setPixelSize(pixels); pixels > 12 && QFontMetrics(title).horizontalAdvance(name) > nameArea.width();
         title.setPixelSize(--pixels)) {
    }
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(nameArea, Qt::AlignLeft | Qt::AlignVCenter, name);

    painter.setPen(QPen(QColor(255, 214, 90), 2));
    painter.drawLine(QPointF(20, 158), QPointF(kWidth - 20, 158));

    QFont subtitle(QStringLiteral("Sans Serif"));
    subtitle.setPixelSize(20);
    painter.setFont(subtitle);
    painter.setPen(QColor(210, 225, 255));
    painter.drawText(QRectF(0, 165, kWidth, 40), Qt::AlignCenter, QStringLiteral("Liquiditäts-Berechnung"));
    return pixmap;
}

}  // namespace solvendix::ui
