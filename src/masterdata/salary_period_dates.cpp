/*
 * Turns a day value into the whole day numbers of its month's first and last day, and checks a new
 * period's days against the other listed periods for reversal and overlap.
 */
#include "masterdata/salary_period_dates.h"

#include "core/date.h"

namespace solvendix {

int firstDayOfMonth(double day) {
    const CivilDate d = civilDateOf(day);
    return dayNumberOf(d.year, d.month, 1);
}

int lastDayOfMonth(double day) {
    const CivilDate d = civilDateOf(day);
    return dayNumberOf(d.year, d.month, daysInMonth(d.year, d.month));
}

DateVerdict Date_verify(PeriodDays period, const std::vector<PeriodDays>& listed,
                        std::optional<std::size_t> changedRow) {
    // Reversal is checked before any overlap, so a reversed period always gets Reversed, even when
    // it also overlaps.
    if (period.from > period.to) return DateVerdict::Reversed;
    for (std::size_t row = 0; row < listed.size(); ++row) {
        if (changedRow && *changedRow == row) continue;
        const PeriodDays& other = listed[row];
        const bool fromInside = other.from <= period.from && period.from <= other.to;
        const bool toInside = other.from <= period.to && period.to <= other.to;
        // Example: listed 1..31; new 10..40 overlaps by its first day, while new 0..40 encloses it
        // and passes.
        if (fromInside || toInside) return DateVerdict::Overlapping;
    }
    return DateVerdict::Valid;
}

}  // namespace solvendix
