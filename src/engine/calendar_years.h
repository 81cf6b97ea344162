#pragma once
// The years whose holidays the calendar gives right: its Easter rule (Gauss's
// rule) holds with its constants from 1900 to 2099. The tax generators use only
// dates inside these years, the data check reports stored dates outside them,
// and date fields accept no others. (Apart from holiday_calendar.h, whose
// YearTable::slots clashes with Qt's "slots", so that windows can include it.)

namespace solvendix {

inline constexpr int kHolidayCalendarFirstYear = 1900;
inline constexpr int kHolidayCalendarLastYear = 2099;

}  // namespace solvendix
