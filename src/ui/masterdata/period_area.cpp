/*
 * Stacks three children in one area: the list, a clipping frame holding the panel, and a
 * still-picture overlay. place() spreads the list over the whole area. It sets the clip to
 * panelHeight_ and gives the panel its full height inside the clip, so only the panel's top part
 * shows. slidePanelTo moves that height and repaints the changed band. Between showStillPictures
 * and showLiveWidgets, the overlay paints grabbed pixmaps and the live widgets are not moved.
 */
#include "ui/masterdata/period_area.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace solvendix::ui {

class PeriodArea::StillPictures final : public QWidget {
public:
    explicit StillPictures(QWidget* parent) : QWidget(parent) {
        // Opaque: the live widgets underneath are not painted while it shows.
        setAttribute(Qt::WA_OpaquePaintEvent);
        hide();
    }

    void take(QWidget* list, QWidget* panel) {
        // grab captures the widgets as they look now; later changes appear only after the next
        // take.
        list_ = list->grab();
        panel_ = panel->grab();
    }
    void drop() {
        list_ = QPixmap();
        panel_ = QPixmap();
    }
    int panelHeight = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        // The window colour first, then the list picture over the dirty rectangle, then the panel
        // picture over the part of it above panelHeight. With panelHeight 120 and a dirty band
        // 100..140, the panel covers 100..120 and the list shows in 120..140.
        painter.fillRect(event->rect(), palette().window());
        const QRect listPart = event->rect();
        drawPart(painter, list_, listPart);
        drawPart(painter, panel_, listPart.intersected(QRect(0, 0, width(), panelHeight)));
    }

private:
    static void drawPart(QPainter& painter, const QPixmap& picture, const QRect& part) {
        if (part.isEmpty() || picture.isNull()) return;
        // Grabbed pixmaps are in device pixels, so the source is scaled: with ratio 2, the part
        // (0,10,300,5) reads from (0,20,600,10).
        const qreal ratio = picture.devicePixelRatio();
        const QRectF source(part.x() * ratio, part.y() * ratio, part.width() * ratio, part.height() * ratio);
        painter.drawPixmap(QRectF(part), picture, source);
    }

    QPixmap list_;
    QPixmap panel_;
};

PeriodArea::PeriodArea(QWidget* parent)
    : QWidget(parent), clip_(new QWidget(this)), still_(new StillPictures(this)) {}

void PeriodArea::setList(QWidget* list) { list_ = list; }

void PeriodArea::setPanel(QWidget* panel, int fullHeight) {
    panel_ = panel;
    fullPanelHeight_ = fullHeight;
    // Reparenting into the clip is what cuts the panel off at the clip's height.
    panel_->setParent(clip_);
}

// Clamped to 0..fullPanelHeight_: with a full height of 200, asking for 250 gives 200 and -5 gives
// 0. It does not place anything by itself.
void PeriodArea::setPanelHeight(int height) { panelHeight_ = std::clamp(height, 0, fullPanelHeight_); }

// The clip is hidden at height 0, so a hidden clip counts as 0.
int PeriodArea::shownPanelHeight() const { return clip_->isVisible() ? clip_->height() : 0; }

void PeriodArea::slidePanelTo(int height) {
    const bool still = still_->isVisibleTo(this);
    // While the still pictures show, the clip does not move, so the old height is the overlay's
    // own.
    const int before = still ? still_->panelHeight : shownPanelHeight();
    setPanelHeight(height);
    // While the still pictures show, only the overlay's height changes; the live widgets are
    // placed when showLiveWidgets runs.
    if (still) still_->panelHeight = panelHeight_;
    else place();
    const int after = panelHeight_;
    QWidget* painted = still ? static_cast<QWidget*>(still_) : this;
    // Repaints from the smaller height over the difference plus one row: 80 to 100 repaints y
    // 80..100.
    painted->repaint(0, std::min(before, after), width(), std::abs(after - before) + 1);
}

void PeriodArea::showStillPictures() {
    // Nothing to paint while the window is not on screen.
    if (!list_ || !panel_ || !isVisible() || still_->isVisibleTo(this)) return;
    // Placed first, so the pictures show the list and the panel at the current height and size.
    place();
    still_->take(list_, panel_);
    still_->panelHeight = panelHeight_;
    still_->setGeometry(rect());
    still_->raise();
    still_->show();
}

void PeriodArea::showLiveWidgets() {
    // Places the live widgets at the height reached while sliding, then removes the overlay and
    // frees its pixmaps.
    if (!still_->isVisibleTo(this)) return;
    place();
    still_->hide();
    still_->drop();
}

void PeriodArea::place() {
    if (list_) list_->setGeometry(rect());
    if (panel_) {
        clip_->setGeometry(0, 0, width(), panelHeight_);
        panel_->setGeometry(0, 0, width(), fullPanelHeight_);
        // The panel itself stays visible; hiding the clip at height 0 is what hides it.
        clip_->setVisible(panelHeight_ > 0);
        panel_->setVisible(true);
        // The clip lies over the list. The overlay, when shown, is raised after it, so it stays on
        // top.
        clip_->raise();
    }
    if (still_->isVisibleTo(this)) {
        still_->setGeometry(rect());
        still_->raise();
    }
}

void PeriodArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

}  // namespace solvendix::ui
