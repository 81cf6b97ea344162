#include "cli/cli.h"

#include <cmath>
#include <exception>
#include <memory>

#include "cli/commands.h"
#include "cli/context.h"
#include "cli/options.h"

namespace solvendix::cli {
namespace {

// A day given on the command line counts as today at the current time of day,
// as in the program itself.
std::unique_ptr<Clock> clockFor(const Invocation& invocation) {
    if (!invocation.today) return std::make_unique<SystemClock>();
    const double now = SystemClock().now();
    return std::make_unique<FixedClock>(*invocation.today + (now - std::floor(now)));
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return run(args, out, err, RunOptions{});
}

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const RunOptions& options) {
    auto invocation = parseInvocation(args);
    if (!invocation) return reportUsageError(err, invocation.error().message);
    if (invocation->help) {
        out << usageText();
        return kExitDone;
    }
    if (invocation->command.empty()) return reportUsageError(err, "Kein Befehl angegeben.");
    const Command* command = findCommand(invocation->command);
    if (!command) return reportUsageError(err, "Unbekannter Befehl: " + invocation->command);

    const std::unique_ptr<Clock> clock = clockFor(*invocation);
    BoundedWait wait(options.fileWaitLimit);
    Context context{command->name, invocation->programFolder, *clock, invocation->format, out, err, wait};
    int code = kExitDone;
    try {
        code = command->handler(context, invocation->args);
    } catch (const std::exception& error) {
        return context.dataProblem(Error{std::string("Interner Fehler: ") + error.what()});
    }
    // A result that did not reach its reader (a full disk, a closed pipe) is no success.
    if (!out.flush()) return context.dataProblem(Error{"Die Ausgabe konnte nicht vollständig geschrieben werden."});
    return code;
}

}  // namespace solvendix::cli
