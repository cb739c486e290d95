// Whole runs of a program, measured from outside: its wall time and its peak resident memory.
#pragma once

#include <string>
#include <vector>

namespace kelvaro::bench {

// Wall time of one whole run of a program, in seconds.
double RunSeconds(const std::vector<std::string>& argv);

// The fastest of several runs, in seconds.
double FastestOf(int runs, const std::vector<std::string>& argv);

// Whole runs of two programs taken in turns: in each repetition the fastest of runsEach runs of each,
// and the time of the first over the second's.
std::vector<double> RatiosOfRuns(int repetitions, int runsEach, const std::vector<std::string>& first,
                                 const std::vector<std::string>& second);

// Peak resident memory of a program's own image, in KiB; -1 when it could not be read.
long PeakRssKiB(const std::vector<std::string>& argv);

}  // namespace kelvaro::bench
