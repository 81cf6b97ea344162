// taxes: the rows of the tax register as its window lists them after the sort.

#include "bookings/tax_register.h"
#include "cli/cli.h"
#include "cli/command_args.h"
#include "cli/commands.h"
#include "cli/engine_output.h"

namespace solvendix::cli {

int runTaxes(Context& context, const std::vector<std::string>& args) {
    auto parsed = parseCommandArgs(context.command, args, {}, 0, 0);
    if (!parsed) return context.usageError(parsed.error().message);
    auto settings = context.settings();
    if (!settings) return context.dataProblem(settings.error());
    // The settings' VAT rules must be readable. Otherwise the command stops with a data problem
    // before the data folder is looked up.
    if (const auto rules = settingsVatRules(context, *settings); !rules) return context.dataProblem(rules.error());
    auto folder = context.dataFolder();
    if (!folder) return context.dataProblem(folder.error());
    // A tax file that is not there lists no recorded taxes; the tool creates nothing.
    auto rows = TaxRegister(*folder).SG_anzeigen(*settings, context.fileWait);
    if (!rows) return context.dataProblem(rows.error());

    context.print(
        [&] {
            Json items = Json::array();
            for (std::size_t i = 0; i < rows->size(); ++i) {
                Json cells = Json::array();
                // The row's position i is passed along with the row, so a row's cells are built
                // from both.
                for (std::string& cell : taxRegisterCells((*rows)[i], i)) cells.push(Json(std::move(cell)));
                items.push(std::move(cells));
            }
            return Json::object({{"rows", std::move(items)}});
        },
        [&] {
            TextTable table;
            for (const TaxRegisterColumn& column : kTaxRegisterGrid) table.headers.emplace_back(column.title);
            // There are five alignments, one per column; they must match the entries of
            // kTaxRegisterGrid.
            table.align = {Align::Right, Align::Left, Align::Left, Align::Right, Align::Left};
            for (std::size_t i = 0; i < rows->size(); ++i) {
                const auto cells = taxRegisterCells((*rows)[i], i);
                // The cells are copied into a vector so the table row owns its strings.
                table.rows.emplace_back(cells.begin(), cells.end());
            }
            // The table shows this text when the register has no rows. The JSON then holds an
            // empty "rows" array.
            table.emptyText = "Keine Steuern.";
            return table;
        });
    return kExitDone;
}

}  // namespace solvendix::cli
