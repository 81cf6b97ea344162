#pragma once
// The dates of a salary period: whole months, and no overlap with the other
// periods of the same employee (Date_verify).

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace solvendix {

inline constexpr std::string_view kFromNotFirstDayMessage =
    "Im Feld 'gültig von: ' muss der erste Tag des\rentsprechenden Monats angegeben werden.\r\r"
    "Datum wird automatisch korregiert.";
inline constexpr std::string_view kToNotLastDayMessage =
    "Im Feld 'gültig bis: ' muss der letzte Tag des\rentsprechenden Monats angegeben werden.\r\r"
    "Datum wird automatisch korregiert.";
inline constexpr std::string_view kReversedDatesMessage =
    "Das Datum im Feld 'gültig von' muss kleiner\r\rsein als das Datum im Feld 'gültig bis' !";
inline constexpr std::string_view kOverlappingDatesMessage =
    "Das Gültigkeitsdatum überschneidet sich\r\rmit einem schon vorhandenem Datum!";

// The first and the last day of the day's month (whole days).
int firstDayOfMonth(double day);
int lastDayOfMonth(double day);

// A period's days as the period list shows them (whole days).
struct PeriodDays {
    int from = 0;
    int to = 0;
};

enum class DateVerdict { Valid, Reversed, Overlapping };

// Date_verify: `from` after `to` is Reversed. Otherwise the new period overlaps
// a listed one when its first or its last day falls into that period (bounds
// included); a listed period that lies wholly inside the new one does not
// count. `changedRow` (0-based) is the row being changed, left out.
DateVerdict Date_verify(PeriodDays period, const std::vector<PeriodDays>& listed,
                        std::optional<std::size_t> changedRow = std::nullopt);

}  // namespace solvendix
