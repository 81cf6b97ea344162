/*
 * Hands the words after the program name, with the standard streams, to run.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "core/large_buffers.h"

int main(int argc, char** argv) {
    solvendix::returnLargeBuffersToTheSystem();
    std::vector<std::string> args(argv + 1, argv + argc);
    return solvendix::cli::run(args, std::cout, std::cerr);
}
