#pragma once
// The years the holiday calendar answers rightly: its Easter rule uses Gauss's
// constants for 1900 to 2099. Date fields offer no other years. (Kept apart from
// holiday_calendar.h so that windows can include it next to Qt's headers.)

namespace solvendix {

inline constexpr int kFirstCalendarYear = 1900;
inline constexpr int kLastCalendarYear = 2099;

}  // namespace solvendix
