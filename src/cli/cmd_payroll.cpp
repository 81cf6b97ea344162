// payroll: the payroll-tax rows, then the social-contribution rows.

#include "cli/cli.h"
#include "cli/command_args.h"
#include "cli/commands.h"
#include "cli/engine_output.h"
#include "engine/payroll.h"

namespace solvendix::cli {

int runPayroll(Context& context, const std::vector<std::string>& args) {
    auto parsed = parseCommandArgs(context.command, args, {}, 0, 0);
    if (!parsed) return context.usageError(parsed.error().message);
    auto settings = context.settings();
    if (!settings) return context.dataProblem(settings.error());
    auto folder = context.dataFolder();
    if (!folder) return context.dataProblem(folder.error());

    // The due dates follow the federal state of the settings, as in the VAT run.
    const int state = settings->Bundesland;
    // The same calendar object is handed to both computations.
    HolidayCalendar calendar;
    // Payroll tax is computed first; if it fails, the social contributions are not computed at
    // all.
    auto lst = LSt_berechnen(*folder, state, context.fileWait, calendar);
    if (!lst) return context.dataProblem(lst.error());
    auto sv = SV_berechnen(*folder, state, context.fileWait, calendar);
    if (!sv) return context.dataProblem(sv.error());

    context.print([&] { return Json::object({{"lst", taxRowsJson(*lst)}, {"sv", taxRowsJson(*sv)}}); },
                  [&] {
                      // Only the table joins both lists, payroll tax rows first. The JSON keeps
                      // them apart under "lst" and "sv".
                      TaxRows all = *lst;
                      all.insert(all.end(), sv->begin(), sv->end());
                      TextTable table = taxRowTable(all);
                      table.emptyText = "Keine Lohnsteuer und keine Sozialabgaben.";
                      return table;
                  });
    return kExitDone;
}

}  // namespace solvendix::cli
