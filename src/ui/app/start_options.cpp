/*
 * Splits the command line into the program's own options and the arguments left for Qt. The first
 * argument goes to qtArguments. --program-folder and --today are taken out in either "--name
 * value" or "--name=value" form. Any other word starting with "--" is an error, and everything
 * else, single-dash Qt options included, is passed on to Qt in order.
 */
#include "ui/app/start_options.h"

#include "core/date.h"

namespace solvendix::ui {
namespace {

constexpr std::string_view kProgramFolder = "--program-folder";
constexpr std::string_view kToday = "--today";

// "--name value" or "--name=value"; advances `i` past a separate value.
std::optional<std::string> optionValue(const std::vector<std::string>& arguments, std::size_t& i,
                                       std::string_view name, bool& missing) {
    const std::string& argument = arguments[i];
    missing = false;
    if (argument == name) {
        if (i + 1 >= arguments.size()) {
            missing = true;
            return std::nullopt;
        }
        return arguments[++i];
    }
    // The '=' must follow the name directly, so "--today=" yields an empty value.
    if (argument.size() > name.size() && argument.compare(0, name.size(), name) == 0 && argument[name.size()] == '=')
        return argument.substr(name.size() + 1);
    return std::nullopt;
}

}  // namespace

Expected<StartOptions> parseStartOptions(const std::vector<std::string>& arguments) {
    StartOptions options;
    // Qt needs the program name first.
    if (!arguments.empty()) options.qtArguments.push_back(arguments.front());
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        bool missing = false;
        if (auto folder = optionValue(arguments, i, kProgramFolder, missing); folder || missing) {
            // Both a separate value that is missing and an empty value after '=' are rejected.
            if (missing || folder->empty())
                return Error{"Die Option --program-folder braucht einen Ordner."};
            options.programFolder = *folder;
        } else if (auto day = optionValue(arguments, i, kToday, missing); day || missing) {
            if (missing) return Error{"Die Option --today braucht ein Datum (TT.MM.JJJJ)."};
            const auto parsed = parseDate(*day);
            if (!parsed) return Error{"Ungültiges Datum für --today: \"" + *day + "\" (erwartet TT.MM.JJJJ)."};
            options.today = *parsed;
        } else if (arguments[i].rfind("--", 0) == 0) {
            return Error{"Unbekannte Option: " + arguments[i]};
        } else {
            options.qtArguments.push_back(arguments[i]);
        }
    }
    return options;
}

std::string startUsage() {
    return "Aufruf: solvendix [--program-folder ORDNER] [--today TT.MM.JJJJ]\n"
           "  --program-folder ORDNER  der Programmordner mit \"PZF.dat\" und \"Solvendix.ini\"\n"
           "                           (Vorgabe: SOLVENDIX_HOME, sonst der aktuelle Ordner;\n"
           "                           ein installiertes Programm: ~/.local/share/solvendix)\n"
           "  --today TT.MM.JJJJ       der Tag, der als heute gilt (Vorgabe: das Systemdatum)\n";
}

}  // namespace solvendix::ui
