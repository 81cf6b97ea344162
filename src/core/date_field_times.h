#pragma once
// Every date field keeps a fixed time of day: setting it replaces only the day,
// and a date read from it is the day plus that time.

#include <optional>
#include <string_view>

namespace solvendix {

struct DateFieldTime {
    std::string_view window;
    std::string_view field;
    int hour;
    int minute;
    int second;
    int centisecond;

    double fraction() const;
};

// The fixed time of day of a window's date field, if the field has one.
std::optional<double> dateFieldTimeOfDay(std::string_view window, std::string_view field);

// The value a date field yields for a day: the whole day plus the field's time.
double dateFieldValue(double day, double timeOfDayFraction);

}  // namespace solvendix
