#pragma once
// The lower part of the staff window: the period list fills it, and the period
// panel lies over the list's top part at the height it is given. The panel
// keeps its full size inside a clipping frame whose height moves, so a step of
// the sliding animation shows more or less of it without laying out its
// fields anew.

#include <QPixmap>
#include <QWidget>

namespace solvendix::ui {

class PeriodArea final : public QWidget {
public:
    explicit PeriodArea(QWidget* parent);

    void setList(QWidget* list);
    void setPanel(QWidget* panel, int fullHeight);

    int panelHeight() const { return panelHeight_; }
    void setPanelHeight(int height);

    // The height of the period panel as the screen shows it now.
    int shownPanelHeight() const;

    // Moves the panel to the given height and paints at once the band between
    // its old and its new lower edge, which is all that changed.
    void slidePanelTo(int height);

    // While only the panel slides, still pictures of the list and the panel
    // stand in for them: a step then paints a strip of two pictures instead of
    // every grid cell, field and frame the strip crosses. The live widgets stay
    // where they are (and keep the focus) underneath.
    void showStillPictures();
    void showLiveWidgets();

    void place();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class StillPictures;

    QWidget* list_ = nullptr;
    QWidget* clip_;
    QWidget* panel_ = nullptr;
    StillPictures* still_;
    int panelHeight_ = 0;
    int fullPanelHeight_ = 0;
};

}  // namespace solvendix::ui
