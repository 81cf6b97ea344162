/*
 * Builds the shared button row and switches it between browsing and entry. enterEntry puts
 * "speichern" in the layout slot of the button that started the entry and switches off every other
 * action. enterBrowse shows and enables all actions again. "&Schließen" and "speichern" are never
 * among the actions.
 */
#include "ui/bookings/register_button_row.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include "ui/bookings/grid_over_panel.h"
#include "ui/bookings/register_layout.h"

namespace solvendix::ui {

RegisterButtonRow::RegisterButtonRow(GridOverPanel& area, QDialog* window, const std::vector<SideButton>& sideButtons)
    : QWidget(window), area_(area) {
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    // Made in the order the Tab key visits them.
    newButton_ = registerButton(this, QStringLiteral("BitBtn_new"), QStringLiteral("neu"));
    changeButton_ = registerButton(this, QStringLiteral("BitBtn_change"), QStringLiteral("ändern"));
    eraseButton_ = registerButton(this, QStringLiteral("BitBtn_erase"), QStringLiteral("löschen"));
    for (const SideButton& side : sideButtons) sideButtons_.push_back(registerButton(this, side.objectName, side.text));
    saveButton_ = registerButton(this, QStringLiteral("BitBtn_save"), QStringLiteral("speichern"));
    closeButton_ = registerButton(this, QStringLiteral("BitBtn_close"), QStringLiteral("&Schließen"));
    // The layout order differs from the creation order: "speichern" sits hidden among the first
    // group, and the side buttons and "&Schließen" come after the stretch.
    for (QPushButton* button : {newButton_, changeButton_, eraseButton_, saveButton_}) layout_->addWidget(button);
    layout_->addStretch(1);
    for (QPushButton* button : sideButtons_) layout_->addWidget(button);
    layout_->addWidget(closeButton_);
    saveButton_->hide();
    connect(closeButton_, &QPushButton::clicked, window, &QDialog::reject);
}

void RegisterButtonRow::addBrowseOnly(QWidget* widget) {
    // Inserting at the close button's index puts the widget just before it, and the new stretch
    // goes between the widget and "&Schließen".
    const int close = layout_->indexOf(closeButton_);
    layout_->insertWidget(close, widget);
    layout_->insertStretch(close + 1, 1);
    browseOnly_.push_back(widget);
}

// Gives "neu", "ändern", "löschen" and then the side buttons, in order; "speichern" and
// "&Schließen" are never included.
std::vector<QPushButton*> RegisterButtonRow::actions() const {
    std::vector<QPushButton*> buttons = {newButton_, changeButton_, eraseButton_};
    buttons.insert(buttons.end(), sideButtons_.begin(), sideButtons_.end());
    return buttons;
}

void RegisterButtonRow::enterBrowse() {
    mode_ = EntryMode::Browse;
    saveButton_->hide();
    // This also shows and enables again the button that enterEntry hid.
    for (QPushButton* button : actions()) {
        button->show();
        button->setEnabled(true);
    }
    for (QWidget* widget : browseOnly_) widget->show();
    area_.showBrowse();
}

void RegisterButtonRow::enterEntry(EntryMode mode, QPushButton* replaced) {
    mode_ = mode;
    // "speichern" is taken out first, so the index of `replaced` is read after any shift and
    // "speichern" lands exactly in that slot.
    layout_->removeWidget(saveButton_);
    layout_->insertWidget(layout_->indexOf(replaced), saveButton_);
    replaced->hide();
    saveButton_->show();
    for (QPushButton* button : actions())
        if (button != replaced) button->setEnabled(false);
    for (QWidget* widget : browseOnly_) widget->hide();
    area_.showEntry();
}

void RegisterButtonRow::setActionsEnabled(bool enabled) {
    for (QPushButton* button : actions()) button->setEnabled(enabled);
}

}  // namespace solvendix::ui
