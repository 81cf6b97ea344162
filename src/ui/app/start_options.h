#pragma once
// The desktop program's own command-line options. Options Qt understands itself
// (a single dash, e.g. -platform offscreen) are left for QApplication.

#include <optional>
#include <string>
#include <vector>

#include "core/expected.h"

namespace solvendix::ui {

struct StartOptions {
    std::optional<std::string> programFolder;  // --program-folder DIR
    std::optional<double> today;               // --today DD.MM.YYYY, as a whole day
    std::vector<std::string> qtArguments;      // the program name and everything else, for Qt
};

Expected<StartOptions> parseStartOptions(const std::vector<std::string>& arguments);

// The usage lines shown after an option error.
std::string startUsage();

}  // namespace solvendix::ui
