// forecast: the liquidity forecast as its window shows it after a build, with
// the opening balance, the overdraft limit, the warning and the summary line.

#include "cli/cli.h"
#include "cli/command_args.h"
#include "cli/commands.h"
#include "core/amount.h"
#include "core/date.h"
#include "evaluations/forecast_table.h"

namespace solvendix::cli {
namespace {

// An absent day becomes JSON null, not an empty string.
Json dateOrNull(const std::optional<int>& day) { return day ? Json(formatDate(*day)) : Json(); }

// lowest_planned is null when the summary has no planned lowest point. Otherwise it is an object
// with the formatted amount and date.
Json summaryJson(const ForecastSummary& summary) {
    Json lowest;
    if (summary.lowestPlanned)
        lowest = Json::object({{"amount", formatAmount(summary.lowestPlanned->amount)},
                               {"date", formatDate(summary.lowestPlanned->day)}});
    return Json::object({{"lowest_planned", std::move(lowest)},
                         {"first_below_zero", dateOrNull(summary.firstBelowZero)},
                         {"first_overdraft_breach", dateOrNull(summary.firstOverdraftBreach)}});
}

}  // namespace

int runForecast(Context& context, const std::vector<std::string>& args) {
    auto parsed = parseCommandArgs(context.command, args, {}, 0, 0);
    if (!parsed) return context.usageError(parsed.error().message);
    auto settings = context.settings();
    if (!settings) return context.dataProblem(settings.error());
    auto folder = context.dataFolder();
    if (!folder) return context.dataProblem(folder.error());
    // context.today() is passed in, so --today shifts the forecast. The build is asked to assume
    // an opening balance when its file is missing (AssumeIfMissing) instead of failing.
    auto forecast = buildForecast(*settings, *folder, context.today(), OpeningBalanceFile::AssumeIfMissing,
                                  context.fileWait);
    if (!forecast) return context.dataProblem(forecast.error());

    context.print(
        [&] {
            Json rows = Json::array();
            // The JSON cells are the same formatted strings as the table cells, taken from
            // forecastRowTexts, not raw numbers.
            for (std::size_t r = 0; r < forecast->rows.size(); ++r) {
                Json cells = Json::array();
                for (std::string& text : forecastRowTexts(*forecast, r)) cells.push(std::move(text));
                rows.push(std::move(cells));
            }
            return Json::object({{"opening", Json::object({{"amount", formatAmount(forecast->opening.Betrag)},
                                                           {"date", formatDate(forecast->opening.Datum)}})},
                                 {"overdraft", formatAmount(forecast->overdraft)},
                                 {"rows", std::move(rows)},
                                 {"warning", forecast->warning},
                                 {"summary", summaryJson(forecast->summary)}});
        },
        [&] {
            TextTable table;
            table.headers = forecastHeadings();
            // There are nine alignments, one per column. They must stay in step with
            // forecastHeadings and forecastRowTexts.
            table.align = {Align::Left,  Align::Right, Align::Left,  Align::Right, Align::Left,
                           Align::Right, Align::Right, Align::Right, Align::Right};
            for (std::size_t r = 0; r < forecast->rows.size(); ++r) table.rows.push_back(forecastRowTexts(*forecast, r));
            table.emptyText = "Keine Kontobewegungen.";
            // The notes always come in this order: opening balance, summary line, and then the
            // warning text only when forecast->warning is set.
            table.notes.push_back("Kontostand vor erster Buchung: " + formatAmount(forecast->opening.Betrag) +
                                  " Euro am " + formatDate(forecast->opening.Datum));
            table.notes.push_back(forecastSummaryText(*forecast));
            if (forecast->warning) table.notes.push_back(oneLine(kOpeningBalanceWarning));
            return table;
        });
    return kExitDone;
}

}  // namespace solvendix::cli
