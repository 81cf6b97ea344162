/*
 * Prints that the command is not yet available and returns exit code 2 without reading its
 * arguments.
 */
#include "cli/cli.h"
#include "cli/commands.h"

namespace solvendix::cli {

int runPending(Context& context, const std::vector<std::string>&) {
    context.err << "Befehl " << context.command << " ist noch nicht verfügbar.\n";
    return kExitDataProblem;
}

}  // namespace solvendix::cli
