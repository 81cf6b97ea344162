/*
 * Puts one event filter on every field of a form that turns Return and Enter into a move: to the
 * next field, to the save button, or back to the first field. The filter's parent is the first
 * field, so it is deleted along with that field. Fields and button are held by QPointer, so a
 * deleted widget reads as null.
 */
#include "ui/widgets/enter_moves_on.h"

#include <QKeyEvent>
#include <QWidget>

namespace solvendix::ui {
namespace {

bool shown(const QWidget* widget) { return widget && widget->isVisibleTo(widget->window()); }

}  // namespace

void enterMovesOn(const std::vector<QWidget*>& fields, QWidget* saveButton) {
    // An empty list creates no filter, since the filter needs a first field to be its parent.
    if (!fields.empty()) new EnterMovesOn(fields, saveButton, false);
}

void enterMovesOnWhileEditing(const std::vector<QWidget*>& fields, QWidget* saveButton) {
    if (!fields.empty()) new EnterMovesOn(fields, saveButton, true);
}

EnterMovesOn::EnterMovesOn(std::vector<QWidget*> fields, QWidget* saveButton, bool onlyWhileSaveShown)
    : QObject(fields.front()), saveButton_(saveButton), onlyWhileSaveShown_(onlyWhileSaveShown) {
    for (QWidget* field : fields) {
        fields_.emplace_back(field);
        field->installEventFilter(this);
    }
}

bool EnterMovesOn::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    // In editing mode, Enter passes through unchanged while the save button is hidden.
    if (onlyWhileSaveShown_ && !shown(saveButton_)) return false;

    std::size_t index = 0;
    while (index < fields_.size() && fields_[index] != watched) ++index;
    // A watched object that is not in the list keeps its Enter.
    if (index == fields_.size()) return false;

    QWidget* next = nullptr;
    if (index + 1 < fields_.size())
        next = fields_[index + 1];
    else if (saveButton_ && saveButton_->isEnabled() && shown(saveButton_))
        next = saveButton_;
    else
        next = fields_.front();
    // A deleted field reads as null here. The key is still swallowed, but the focus stays where it
    // is.
    if (next) next->setFocus(Qt::TabFocusReason);
    return true;
}

}  // namespace solvendix::ui
