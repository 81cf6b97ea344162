#pragma once
// Reading the arguments of one command: positional words and options with a
// value ("--state 12" or "--state=12"); "--" ends the options.

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/expected.h"

namespace solvendix::cli {

struct CommandArgs {
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> options;  // name with its dashes, value

    // The value of an option given (the last one when given twice).
    std::optional<std::string> option(std::string_view name) const;
};

// Refuses options not in `valueOptions` and a count of positional arguments
// outside [minPositional, maxPositional], with a German message naming `command`.
Expected<CommandArgs> parseCommandArgs(std::string_view command, const std::vector<std::string>& args,
                                       std::initializer_list<std::string_view> valueOptions,
                                       std::size_t minPositional, std::size_t maxPositional);

// A whole decimal number within [min, max]; `what` names it in the message.
Expected<int> parseIntegerArgument(std::string_view text, int min, int max, std::string_view what);

}  // namespace solvendix::cli
