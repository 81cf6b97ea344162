#pragma once
// While a register's entry panel is open its grid is shrunk to a small height;
// a grid that gets the focus at that height hands it on to the entry panel, and
// mouse clicks on its rows are ignored, so the selected row cannot change.
//
//     guardGridFocus(ui.grid, 120, ui.editDatum);

#include <QObject>
#include <QPointer>

class QWidget;

namespace solvendix::ui {

// Hands on the focus whenever the grid's height is at most smallHeight pixels.
void guardGridFocus(QWidget* grid, int smallHeight, QWidget* focusInstead);

// The event filter behind guardGridFocus; it belongs to the grid.
class GridFocusGuard final : public QObject {
    Q_OBJECT

public:
    GridFocusGuard(QWidget* grid, int smallHeight, QWidget* focusInstead);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool guarding() const;

    QWidget* grid_;
    QWidget* viewport_ = nullptr;
    int smallHeight_;
    QPointer<QWidget> focusInstead_;
};

}  // namespace solvendix::ui
