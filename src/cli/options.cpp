/*
 * Splits the command-line words into global options, the command name and the command's own words
 * in one pass. apply checks and stores each global option's value, and an invalid value stops
 * parsing with its error. The first word that is not an option becomes the command; the words
 * after it, dashed ones included, go to the command.
 */
#include "cli/options.h"

#include <string_view>

#include "core/date.h"

namespace solvendix::cli {
namespace {

constexpr std::string_view kProgramFolder = "--program-folder";
constexpr std::string_view kToday = "--today";
constexpr std::string_view kFormat = "--format";

bool isGlobalOption(std::string_view name) { return name == kProgramFolder || name == kToday || name == kFormat; }

// Called only for names that isGlobalOption accepts, so the last branch is --format. A repeated
// option overwrites the earlier value.
Status apply(Invocation& invocation, std::string_view name, const std::string& value) {
    if (name == kProgramFolder) {
        if (value.empty()) return Error{"Der Programmordner darf nicht leer sein."};
        invocation.programFolder = value;
    } else if (name == kToday) {
        const auto day = parseDate(value);
        if (!day) return Error{"Ungültiges Datum für --today: \"" + value + "\" (erwartet TT.MM.JJJJ)."};
        invocation.today = *day;
    } else {
        const auto format = parseOutputFormat(value);
        if (!format) return Error{"Unbekanntes Format: \"" + value + "\" (möglich: table, json, csv)."};
        invocation.format = *format;
    }
    return {};
}

}  // namespace

Expected<Invocation> parseInvocation(const std::vector<std::string>& args) {
    Invocation invocation;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (optionsEnded) {
            // "cmd -- -x" passes "--" and "-x" to cmd, while "-- cmd -x" makes cmd the command and
            // passes only "-x".
            if (invocation.command.empty())
                invocation.command = word;
            else
                invocation.args.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            if (!invocation.command.empty()) invocation.args.push_back(word);
            continue;
        }
        // Help is only recorded, so the remaining words are still parsed and a bad option after it
        // still fails.
        if (word == "--help" || word == "-h") {
            invocation.help = true;
            continue;
        }
        const auto equals = word.find('=');
        // Without '=', substr up to npos makes the whole word the name.
        const std::string name = word.substr(0, equals);
        if (isGlobalOption(name)) {
            std::string value;
            if (equals != std::string::npos) {
                value = word.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                // The next word is taken even if it starts with a dash: "--today --format" hands
                // "--format" to the date check, which refuses it.
                value = args[++i];
            } else {
                return Error{"Die Option " + name + " braucht einen Wert."};
            }
            if (auto status = apply(invocation, name, value); !status) return status.error();
            continue;
        }
        if (invocation.command.empty()) {
            // Before the command, any dashed word that is not a global option is refused, but a
            // lone "-" becomes the command.
            if (word.size() > 1 && word[0] == '-') return Error{"Unbekannte Option: " + name};
            invocation.command = word;
        } else {
            invocation.args.push_back(word);
        }
    }
    return invocation;
}

}  // namespace solvendix::cli
