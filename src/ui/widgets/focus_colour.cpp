/*
 * Turns a field yellow while it has focus, through an event filter owned by the field. On FocusIn
 * the mode decides whether to colour the field; in entry state it may instead send the focus on to
 * another widget. On FocusOut the saved palette is put back. colour saves the field's current
 * palette before changing it, and coloured_ keeps colour and uncolour from running twice in a row.
 */
#include "ui/widgets/focus_colour.h"

#include <QComboBox>
#include <QEvent>
#include <QWidget>

namespace solvendix::ui {

void colourOnFocus(QWidget* field) { new FocusColour(field, FocusColour::Mode::Plain); }

void colourOnFocusWhileEditing(QWidget* field, QWidget* saveButton) {
    new FocusColour(field, FocusColour::Mode::WhileEditing, saveButton);
}

void colourOnFocusInEntryState(QWidget* field, QWidget* saveButton, QWidget* focusInstead) {
    new FocusColour(field, FocusColour::Mode::InEntryState, saveButton, focusInstead);
}

FocusColour::FocusColour(QWidget* field, Mode mode, QWidget* saveButton, QWidget* focusInstead)
    : QObject(field), field_(field), mode_(mode), saveButton_(saveButton), focusInstead_(focusInstead) {
    field->installEventFilter(this);
}

bool FocusColour::saveButtonShown() const {
    // Visibility is checked relative to the button's window, so a button set visible counts as
    // shown even while its window is hidden.
    return saveButton_ && saveButton_->isVisibleTo(saveButton_->window());
}

bool FocusColour::eventFilter(QObject* watched, QEvent* event) {
    if (watched != field_) return false;
    if (event->type() == QEvent::FocusIn) {
        switch (mode_) {
            case Mode::Plain: colour(); break;
            case Mode::WhileEditing:
                if (saveButtonShown()) colour();
                break;
            case Mode::InEntryState:
                // Focus that arrives while the button is hidden is passed on uncoloured. With no
                // focusInstead_, the field keeps the focus, uncoloured.
                if (saveButtonShown())
                    colour();
                else if (focusInstead_)
                    focusInstead_->setFocus(Qt::OtherFocusReason);
                break;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Uncolours in every mode; a field that was never coloured is left alone.
        uncolour();
    }
    // Always returns false, so the field still receives its own focus events.
    return false;
}

void FocusColour::colour() {
    // Without this check, a second FocusIn before a FocusOut would save the yellow palette as the
    // normal one.
    if (coloured_) return;
    normal_ = field_->palette();
    QPalette yellow = normal_;
    yellow.setColor(QPalette::Base, kFocusColour);
    // A combo box that cannot be typed into paints its face with the button colour.
    if (qobject_cast<QComboBox*>(field_)) yellow.setColor(QPalette::Button, kFocusColour);
    field_->setPalette(yellow);
    coloured_ = true;
}

void FocusColour::uncolour() {
    if (!coloured_) return;
    field_->setPalette(normal_);
    coloured_ = false;
}

}  // namespace solvendix::ui
