#pragma once
// solvendix-cli: the read-only companion of the program.

#include <ostream>
#include <string>
#include <vector>

namespace solvendix::cli {

// Runs one command line (without the program name); returns the exit code:
// 0 done, 1 wrong usage, 2 a data problem.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace solvendix::cli
