// kelvaro-cli run as a separate program, as a user or a script runs it.
#pragma once

#include "tests/support/base/run_program.h"

namespace kelvaro::test {

// kelvaro-cli with the given arguments.
inline ProgramResult RunCli(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {})
{
    std::vector<std::string> argv{KELVARO_CLI_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv, extraEnv);
}

// The same as an unprivileged user when the tests run as root.
inline ProgramResult RunCliUnprivileged(const std::vector<std::string>& args)
{
    return RunProgramUnprivileged(KELVARO_CLI_PATH, args);
}

}  // namespace kelvaro::test
