// due-date DD.MM.YYYY [--state N]: the first working day on or after a date.

#include "cli/cli.h"
#include "cli/command_args.h"
#include "cli/commands.h"
#include "cli/engine_output.h"
#include "core/date.h"
#include "engine/holiday_calendar.h"

namespace solvendix::cli {

int runDueDate(Context& context, const std::vector<std::string>& args) {
    auto parsed = parseCommandArgs(context.command, args, {"--state"}, 1, 1);
    if (!parsed) return context.usageError(parsed.error().message);
    const std::string& text = parsed->positional.front();
    const auto date = parseDate(text);
    // An unreadable date is a usage error (exit 1), not a data problem.
    if (!date) return context.usageError("Kein gültiges Datum (TT.MM.JJJJ): \"" + text + "\".");
    // A malformed --state value is also a usage error.
    const auto given = stateOption(*parsed);
    if (!given) return context.usageError(given.error().message);
    // A given --state wins. Without it the state comes from the settings, and only a failure to
    // read them is a data problem (exit 2).
    const auto state = given->has_value() ? Expected<int>(**given) : settingsState(context);
    if (!state) return context.dataProblem(state.error());

    // The JSON output carries both the given date and the moved one, so a caller can see whether
    // Zahltag_verschieben changed it.
    const double due = Zahltag_verschieben(*date, *state);
    context.print(
        [&] {
            return Json::object(
                {{"date", Json(formatDate(*date))}, {"state", Json(*state)}, {"due", Json(formatDate(due))}});
        },
        [&] {
            TextTable table;
            table.headers = {"Datum", "Bundesland", "Zahltag"};
            table.rows.push_back({formatDate(*date), federalStateName(*state), formatDate(due)});
            return table;
        });
    return kExitDone;
}

}  // namespace solvendix::cli
