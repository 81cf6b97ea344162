#pragma once
// The running number in the first column of a register grid's row.

#include <cstdint>

class QWidget;

namespace solvendix::ui {

class Platform;
class StringGrid;

// A text that is no number is reported to the user over `window`, and the
// value of its leading digits is used.
std::int64_t runningNumber(const StringGrid& grid, int row, Platform& platform, QWidget* window);

}  // namespace solvendix::ui
