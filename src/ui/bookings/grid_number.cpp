/*
 * Reads a grid row's first cell as an integer. An invalid text is shown to the user as a plain
 * message, and the value parseInteger produced is still returned.
 */
#include "ui/bookings/grid_number.h"

#include <string>

#include "core/integer_parse.h"
#include "ui/platform/platform.h"
#include "ui/widgets/string_grid.h"

namespace solvendix::ui {

std::int64_t runningNumber(const StringGrid& grid, int row, Platform& platform, QWidget* window) {
    const std::string text = grid.cell(row, 0).toStdString();
    const IntegerParse number = parseInteger(text);
    if (!number.valid)
        platform.showMessage(window, MessageKind::Plain, QString::fromStdString(invalidIntegerMessage(text)));
    return number.value;
}

}  // namespace solvendix::ui
