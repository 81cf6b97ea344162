#include "cli/cli.h"

namespace solvendix::cli {

int run(const std::vector<std::string>&, std::ostream&, std::ostream& err) {
    err << "solvendix-cli: noch keine Befehle\n";
    return 1;
}

}  // namespace solvendix::cli
