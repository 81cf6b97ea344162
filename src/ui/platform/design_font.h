#pragma once
// The windows are laid out in pixels for a 96-dpi screen and a small sans-serif
// font of 8 points; a wider default font would cut column titles and labels.

class QApplication;

namespace solvendix::ui {

// Sets the application font to Liberation Sans 8 pt (Arial's metrics) when the
// font is installed; otherwise the system font stays.
void applyDesignFont(QApplication& application);

}  // namespace solvendix::ui
