#pragma once
// The commands of solvendix-cli. The table itself and how to add a command:
// see commands.cpp.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/context.h"

namespace solvendix::cli {

// Runs one command with the arguments after its name; returns the exit code.
using CommandHandler = int (*)(Context& context, const std::vector<std::string>& args);

struct Command {
    std::string_view name;
    std::string_view arguments;  // for the usage text, e.g. "JAHR [--state N]"
    std::string_view summary;    // one German line for the usage text
    CommandHandler handler;
};

std::span<const Command> commandTable();
const Command* findCommand(std::string_view name);
// The usage text, listing every command of the table.
std::string usageText();

// The handlers, one file each (cmd_<name>.cpp).
int runDump(Context& context, const std::vector<std::string>& args);
int runCheck(Context& context, const std::vector<std::string>& args);
int runHolidays(Context& context, const std::vector<std::string>& args);
int runDueDate(Context& context, const std::vector<std::string>& args);
int runVat(Context& context, const std::vector<std::string>& args);
int runForecast(Context& context, const std::vector<std::string>& args);
int runPayroll(Context& context, const std::vector<std::string>& args);
int runTaxes(Context& context, const std::vector<std::string>& args);
int runOverdue(Context& context, const std::vector<std::string>& args);

}  // namespace solvendix::cli
