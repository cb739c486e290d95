// Running a built program as a separate process and collecting what it printed.
#pragma once

#include <string>
#include <vector>

namespace kelvaro::test {

struct ProgramResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs argv[0] with the arguments; extraEnv entries are "NAME=value".
ProgramResult RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {});

// The program as an unprivileged user when the tests run as root (a copy run through setpriv),
// else as it is.
ProgramResult RunProgramUnprivileged(const std::string& program, const std::vector<std::string>& args);

bool RunningAsRoot();

// Starts a program with its output thrown away and returns its process id at once; WaitProgram
// collects it. With stopAtExec the program asks to be traced and stops at its exec, for a parent that
// follows it with ptrace (the memory measurement of the benchmarks).
int StartProgram(const std::vector<std::string>& argv, bool stopAtExec = false);
int WaitProgram(int pid);

}  // namespace kelvaro::test
