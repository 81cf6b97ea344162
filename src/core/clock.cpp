/*
 * Flooring now() gives today's day number; SystemClock turns the local wall time into a day number
 * plus a fraction for the time of day.
 */
#include "core/clock.h"

#include <cmath>
#include <ctime>

#include "core/date.h"

namespace solvendix {

double Clock::today() const { return std::floor(now()); }

double SystemClock::now() const {
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    return dayNumberOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           timeOfDay(local.tm_hour, local.tm_min, local.tm_sec);
}

}  // namespace solvendix
