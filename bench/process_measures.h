// Whole runs of a program, measured from outside: its wall time and its peak resident memory.
#pragma once

#include <string>
#include <vector>

namespace kelvaro::bench {

// Wall time of one whole run of a program, in seconds.
double RunSeconds(const std::vector<std::string>& argv);

// The fastest of several runs, in seconds.
double FastestOf(int runs, const std::vector<std::string>& argv);

// Peak resident memory of a program's own image, in KiB; -1 when it could not be read.
long PeakRssKiB(const std::vector<std::string>& argv);

}  // namespace kelvaro::bench
