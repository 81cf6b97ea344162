// The command table of solvendix-cli: one line per command.
//
// To add a command `NAME`:
//   1. write src/cli/cmd_NAME.cpp with
//        int runNAME(Context& context, const std::vector<std::string>& args)
//      (namespace solvendix::cli). `args` are the words after the command name;
//      the global options are already taken out. Read arguments with
//      parseCommandArgs (command_args.h), find files with context.pathOf /
//      context.dataFolder, take "today" from context.today(), call the core,
//      and print with context.print(json builder, table builder) (output.h).
//      Return kExitDone; on a bad argument `return context.usageError(text);`,
//      on an unreadable or damaged file `return context.dataProblem(error);`.
//   2. declare the handler in commands.h;
//   3. put it in the table below. The usage text is made from this table.

#include "cli/commands.h"

#include <array>

namespace solvendix::cli {
namespace {

constexpr std::array kCommands = {
    Command{"dump", "DATEI", "alle Datensätze einer Datei mit den Feldnamen ihres Satzes", runDump},
    Command{"check", "", "prüft die Einstellungen und alle Dateien des Datenverzeichnisses", runCheck},
    Command{"holidays", "JAHR [--state N]", "die Feiertage eines Jahres", runHolidays},
    Command{"due-date", "TT.MM.JJJJ [--state N]", "der erste Werktag an oder nach einem Datum", runDueDate},
    Command{"vat", "", "die Umsatzsteuer-Vorauszahlungen", runVat},
    Command{"payroll", "", "Lohnsteuer und Sozialversicherung", runPayroll},
    Command{"forecast", "", "die Liquiditätsvorschau", runForecast},
    Command{"taxes", "", "die Steuern nach Zahltag", runTaxes},
    Command{"overdue", "", "die überfälligen Rechnungen", runOverdue},
};

}  // namespace

std::span<const Command> commandTable() { return kCommands; }

const Command* findCommand(std::string_view name) {
    for (const Command& command : kCommands)
        if (command.name == name) return &command;
    return nullptr;
}

std::string usageText() {
    std::string text =
        "Aufruf: solvendix-cli [--program-folder ORDNER] [--today TT.MM.JJJJ] [--format table|json|csv] "
        "BEFEHL [ARGUMENTE]\n"
        "\n"
        "Optionen:\n"
        "  --program-folder ORDNER  der Ordner mit \"Solvendix.ini\" (Vorgabe: der aktuelle Ordner)\n"
        "  --today TT.MM.JJJJ       der Tag, der als heute gilt (Vorgabe: das Systemdatum)\n"
        "  --format FORMAT          table (Tabelle), json oder csv (Vorgabe: table)\n"
        "\n"
        "Befehle:\n";
    std::size_t width = 0;
    for (const Command& command : kCommands) {
        const std::size_t length = command.name.size() + (command.arguments.empty() ? 0 : command.arguments.size() + 1);
        width = std::max(width, length);
    }
    for (const Command& command : kCommands) {
        std::string call(command.name);
        if (!command.arguments.empty()) call += " " + std::string(command.arguments);
        text += "  " + call + std::string(width - call.size() + 2, ' ') + std::string(command.summary) + "\n";
    }
    return text;
}

}  // namespace solvendix::cli
