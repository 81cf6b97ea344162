// vat: the VAT advance payments in the order the generator builds them, rows of
// amount 0 included.

#include "cli/cli.h"
#include "cli/command_args.h"
#include "cli/commands.h"
#include "cli/engine_output.h"
#include "engine/vat.h"

namespace solvendix::cli {

int runVat(Context& context, const std::vector<std::string>& args) {
    auto parsed = parseCommandArgs(context.command, args, {}, 0, 0);
    if (!parsed) return context.usageError(parsed.error().message);
    auto settings = context.settings();
    if (!settings) return context.dataProblem(settings.error());
    // A settings record whose VAT rules cannot be read is a data problem, reported before the data
    // folder is resolved.
    const auto rules = settingsVatRules(context, *settings);
    if (!rules) return context.dataProblem(rules.error());
    auto folder = context.dataFolder();
    if (!folder) return context.dataProblem(folder.error());
    auto vat = USt_berechnen(*settings, *folder, context.fileWait);
    if (!vat) return context.dataProblem(vat.error());

    // Both outputs print vat->USt_Liste, in the order it comes, through the same taxRowsJson and
    // taxRowTable helpers that payroll uses.
    context.print([&] { return Json::object({{"rows", taxRowsJson(vat->USt_Liste)}}); },
                  [&] {
                      TextTable table = taxRowTable(vat->USt_Liste);
                      table.emptyText = "Keine Umsatzsteuer-Vorauszahlungen.";
                      return table;
                  });
    return kExitDone;
}

}  // namespace solvendix::cli
