#pragma once
// solvendix-cli: the read-only companion of the program.

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

namespace solvendix::cli {

inline constexpr int kExitDone = 0;
inline constexpr int kExitUsage = 1;
inline constexpr int kExitDataProblem = 2;

struct RunOptions {
    // How long a file held by another copy of the program is waited for.
    std::chrono::milliseconds fileWaitLimit{10000};
};

// Runs one command line (without the program name); returns the exit code:
// 0 done, 1 wrong usage, 2 a data problem.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const RunOptions& options);

}  // namespace solvendix::cli
