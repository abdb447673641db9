// Runs a command line in-process and keeps what it printed, for tests of the program's commands.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

struct CommandOutcome {
    int code;
    std::string out;
    std::string err;
};

inline CommandOutcome RunCommandLine(quartet::CommandLine& cli, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int code = cli.Run(args, out, err);
    return {code, out.str(), err.str()};
}
