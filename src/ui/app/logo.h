#pragma once
// The program's picture: shown in the middle of the main window and in the Info window.

#include <QPixmap>

namespace solvendix::ui {

// The logo for the navy main window (light drawing, transparent background).
QPixmap solvendixLogo();

}  // namespace solvendix::ui
