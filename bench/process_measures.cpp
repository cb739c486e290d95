/*
 * Times and weighs whole program runs from the parent process. Wall time is a steady clock read
 * around start and wait, and the comparing functions build on it by keeping the smallest of
 * repeated runs. Peak memory takes another path: the child runs under ptrace and its figure is
 * read at its exit stop.
 */
#include "process_measures.h"

#include "tests/support/base/run_program.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kelvaro::bench {

using test::StartProgram;
using test::WaitProgram;

double RunSeconds(const std::vector<std::string>& argv)
{
    const auto start = std::chrono::steady_clock::now();
    WaitProgram(StartProgram(argv));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double FastestOf(int runs, const std::vector<std::string>& argv)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i)
        best = std::min(best, RunSeconds(argv));
    return best;
}

std::vector<double> RatiosOfRuns(int repetitions, int runsEach, const std::vector<std::string>& first,
                                 const std::vector<std::string>& second)
{
    std::vector<double> ratios;
    for (int r = 0; r < repetitions; ++r) {
        // Both minima start above a real run's time. Fastest runs of 0.2 s and 0.4 s push 0.5, and
        // taking turns lets a slow spell of the machine fall on both programs.
        double a = 1e9;
        double b = 1e9;
        for (int i = 0; i < runsEach; ++i) {
            a = std::min(a, RunSeconds(first));
            b = std::min(b, RunSeconds(second));
        }
        ratios.push_back(a / b);
    }
    return ratios;
}

// Read from /proc when the program stops on its way out, so that nothing of this process (copied
// into the child by fork) is counted.
long PeakRssKiB(const std::vector<std::string>& argv)
{
    const pid_t pid = StartProgram(argv, true);
    int status = 0;
    ::waitpid(pid, &status, 0);  // stopped at the exec
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT));
    ::ptrace(PTRACE_CONT, pid, nullptr, nullptr);
    long peak = -1;
    while (::waitpid(pid, &status, 0) == pid && !WIFEXITED(status) && !WIFSIGNALED(status)) {
        // An event stop carries its number above SIGTRAP in the status. At the exit event the
        // child's memory still exists, so VmHWM can still be read.
        if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
            std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
            char line[256];
            while (f && std::fgets(line, sizeof line, f))
                if (std::strncmp(line, "VmHWM:", 6) == 0)
                    peak = std::atol(line + 6);
            if (f)
                std::fclose(f);
        }
        // A real signal is handed on to the child, while a SIGTRAP from tracing is swallowed.
        const int sig = WIFSTOPPED(status) && WSTOPSIG(status) != SIGTRAP ? WSTOPSIG(status) : 0;
        ::ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(sig)));
    }
    return peak;
}

}  // namespace kelvaro::bench
