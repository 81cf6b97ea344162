/*
 * Splits the words of one command into positional arguments and valued options, checks how many
 * positional words there are, and parses bounded whole numbers. parseCommandArgs walks the words
 * once, left to right, and fills a CommandArgs. CommandArgs::option then looks up an option's
 * value from that list. Every failure comes back as an Expected error with a German message, which
 * the shown handlers pass on to context.usageError.
 */
#include "cli/command_args.h"

#include <algorithm>
#include <charconv>

namespace solvendix::cli {

std::optional<std::string> CommandArgs::option(std::string_view name) const {
    // Searching from the back makes the last of repeated options win: "--state 1 --state 2" yields
    // "2".
    for (auto it = options.rbegin(); it != options.rend(); ++it)
        if (it->first == name) return it->second;
    return std::nullopt;
}

Expected<CommandArgs> parseCommandArgs(std::string_view command, const std::vector<std::string>& args,
                                       std::initializer_list<std::string_view> valueOptions,
                                       std::size_t minPositional, std::size_t maxPositional) {
    const std::string name(command);
    CommandArgs parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // Any word not starting with '-' is positional, and so is a lone "-". After "--", every
        // word is positional, even "-x".
        if (optionsEnded || word.size() < 2 || word[0] != '-') {
            parsed.positional.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        // The word is split at its first '=', so "--state=12" gives the name "--state" and the
        // value "12". "--state=" gives an empty value.
        const auto equals = word.find('=');
        const std::string option = word.substr(0, equals);
        if (std::find(valueOptions.begin(), valueOptions.end(), option) == valueOptions.end())
            return Error{"Unbekannte Option für " + name + ": " + option};
        if (equals != std::string::npos) {
            parsed.options.emplace_back(option, word.substr(equals + 1));
        } else if (i + 1 < args.size()) {
            // Without '=', the next word is taken as the value even if it begins with '-', and it
            // is skipped as an argument.
            parsed.options.emplace_back(option, args[++i]);
        } else {
            return Error{"Die Option " + option + " braucht einen Wert."};
        }
    }
    if (parsed.positional.size() < minPositional) return Error{"Zu wenige Argumente für " + name + "."};
    if (parsed.positional.size() > maxPositional)
        return Error{"Zu viele Argumente für " + name + ": " + parsed.positional[maxPositional]};
    return parsed;
}

Expected<int> parseIntegerArgument(std::string_view text, int min, int max, std::string_view what) {
    int value = 0;
    // from_chars accepts a leading '-' but not '+' or spaces. Trailing characters such as in "12a"
    // fail the end check, and a number outside int sets an error code.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return Error{std::string(what) + " muss eine ganze Zahl von " + std::to_string(min) + " bis " +
                     std::to_string(max) + " sein, nicht \"" + std::string(text) + "\"."};
    return value;
}

}  // namespace solvendix::cli
