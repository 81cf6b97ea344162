#pragma once
// What every window is given when it is created: the platform, the clock and the
// program folder (which holds "Solvendix.ini", "PZF.dat", "Version.dat").

#include <string>

#include "core/clock.h"
#include "ui/platform/platform.h"

namespace solvendix::ui {

struct AppContext {
    Platform& platform;
    const Clock& clock;
    std::string programFolder;
};

}  // namespace solvendix::ui
