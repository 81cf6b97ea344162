#pragma once
// The global options of solvendix-cli and the command they come with.

#include <optional>
#include <string>
#include <vector>

#include "cli/output.h"
#include "core/expected.h"

namespace solvendix::cli {

struct Invocation {
    std::string programFolder = ".";
    std::optional<double> today;  // the day given with --today
    OutputFormat format = OutputFormat::Table;
    bool help = false;
    std::string command;            // empty when none was given
    std::vector<std::string> args;  // the words after the command, global options taken out
};

// Global options may stand before or after the command, as "--name value" or
// "--name=value"; everything after "--" is passed to the command unchanged.
Expected<Invocation> parseInvocation(const std::vector<std::string>& args);

}  // namespace solvendix::cli
