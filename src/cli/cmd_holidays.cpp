// holidays YEAR [--state N]: every day of a year that carries a day code.

#include "cli/cli.h"
#include "cli/command_args.h"
#include "cli/commands.h"
#include "cli/engine_output.h"
#include "core/date.h"
#include "engine/holiday_calendar.h"

namespace solvendix::cli {

int runHolidays(Context& context, const std::vector<std::string>& args) {
    auto parsed = parseCommandArgs(context.command, args, {"--state"}, 1, 1);
    if (!parsed) return context.usageError(parsed.error().message);
    // The year must be a whole number from 1 to 9999. Anything else is a usage error before the
    // state is looked at.
    const auto year = parseIntegerArgument(parsed->positional.front(), 1, 9999, "Das Jahr");
    if (!year) return context.usageError(year.error().message);
    const auto given = stateOption(*parsed);
    if (!given) return context.usageError(given.error().message);
    const auto state = given->has_value() ? Expected<int>(**given) : settingsState(context);
    if (!state) return context.dataProblem(state.error());

    struct Day {
        double date;
        int code;
    };
    std::vector<Day> days;
    // The year table's slots are read by day of year starting at 1. Slot 0 is never read here.
    const YearTable table = Feiertage_aufbauen(*year, *state);
    const int january1 = dayNumberOf(*year, 1, 1);
    // A leap year reads 366 slots, for example 2024. A common year reads 365, for example 2023, so
    // slot 366 is skipped there.
    const int length = isLeapYear(*year) ? 366 : 365;
    for (int slot = 1; slot <= length; ++slot)
        if (const int code = table.slots[static_cast<std::size_t>(slot)]; code != 0)
            days.push_back({static_cast<double>(january1 + slot - 1), code});

    context.print(
        [&] {
            Json items = Json::array();
            for (const Day& d : days)
                items.push(Json::object({{"date", Json(formatDate(d.date))},
                                         {"code", Json(d.code)},
                                         {"name", Json(holidayName(d.code))}}));
            return Json::object({{"year", Json(*year)}, {"state", Json(*state)}, {"days", std::move(items)}});
        },
        [&] {
            TextTable text;
            text.headers = {"Datum", "Code", "Name"};
            text.align = {Align::Left, Align::Right, Align::Left};
            for (const Day& d : days)
                text.rows.push_back({formatDate(d.date), std::to_string(d.code), std::string(holidayName(d.code))});
            // The state name appears only as a table note. The JSON carries the state as its
            // number.
            text.notes.push_back("Bundesland: " + federalStateName(*state));
            return text;
        });
    return kExitDone;
}

}  // namespace solvendix::cli
