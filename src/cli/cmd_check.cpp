// check: the consistency check of the settings record and the data folder.

#include "cli/cli.h"
#include "cli/command_args.h"
#include "cli/commands.h"
#include "evaluations/data_check.h"

namespace solvendix::cli {

int runCheck(Context& context, const std::vector<std::string>& args) {
    // The command takes no options and no positional words, so any argument at all is a usage
    // error.
    if (auto parsed = parseCommandArgs(context.command, args, {}, 0, 0); !parsed)
        return context.usageError(parsed.error().message);
    const auto bytes = context.settingsBytes();
    if (!bytes) return context.dataProblem(bytes.error());

    // Problems collect in a fixed order: those of the settings record, then leftover temporary
    // files in the program folder, then those of the data folder. Both outputs keep that order.
    std::vector<DataProblem> problems = checkSettingsRecord(*bytes);
    auto programLeftovers = leftoverTemporaryFileProblems(context.programFolder, FileFolder::Program);
    problems.insert(problems.end(), std::make_move_iterator(programLeftovers.begin()),
                    std::make_move_iterator(programLeftovers.end()));
    // The data folder is only examined when the settings record has exactly the size of TIniRec
    // and its stored data folder shows no fault. Otherwise the earlier problems stand alone,
    // because no folder path can be derived.
    if (bytes->size() == TIniRec::kSize) {
        const auto settings = decodeRecord<TIniRec>(*bytes);
        if (!storedDataFolderFault(settings.Datenverzeichnis)) {
            auto found = checkDataFolder(context.dataFolderPath(settings), context.fileWait);
            problems.insert(problems.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
        }
    }

    context.print(
        [&] {
            Json list = Json::array();
            for (const DataProblem& p : problems)
                list.push(Json::object({{"file", Json(p.file)},
                                        {"record", p.record ? Json(*p.record) : Json()},
                                        {"problem", Json(oneLine(p.problem))}}));
            return Json::object({{"problems", std::move(list)}});
        },
        [&] {
            TextTable table;
            table.headers = {"Datei", "Datensatz", "Problem"};
            table.align = {Align::Left, Align::Right, Align::Left};
            for (const DataProblem& p : problems)
                table.rows.push_back({p.file, p.record ? std::to_string(*p.record) : "", oneLine(p.problem)});
            table.emptyText = "Keine Probleme gefunden.";
            return table;
        });
    // Any problem found, including a leftover temporary file, gives exit code 2 even though the
    // check itself ran to the end.
    return problems.empty() ? kExitDone : kExitDataProblem;
}

}  // namespace solvendix::cli
