#pragma once
// Return (or Enter) on a push button that has the focus presses it, as Space
// does. Buttons of our windows are not auto-default (so Return in a field never
// presses one by accident), and Qt lets such a button ignore Return; where
// "Enter moves on" leads the focus to a button, the next Return should press it.
//
//     returnPressesButton(saveButton);

class QAbstractButton;

namespace solvendix::ui {

void returnPressesButton(QAbstractButton* button);

}  // namespace solvendix::ui
