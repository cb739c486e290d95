// How every benchmark program states its figures: each measure taken in a stated number of
// repetitions, given as its minimum, median and maximum, and judged against its target by the median.
#pragma once

#include <string>
#include <vector>

namespace kelvaro::bench {

struct Spread {
    double min = 0;
    double median = 0;
    double max = 0;
};

// The spread of the values (at least one).
Spread SpreadOf(std::vector<double> values);

// The number of repetitions: --repetitions=N among the arguments (taken out of them), else
// byDefault. Every program prints the count it uses.
int Repetitions(int& argc, char** argv, int byDefault);

// One line: the measure's name, its minimum, median and maximum.
void Figure(const std::string& what, const Spread& spread);

// The same with its target ("<=" or ">=") and whether the median meets it; returns that.
bool Verdict(const std::string& what, const Spread& spread, const char* op, double target);

// The values of repeated runs of measure (one value each).
template <typename Measure>
Spread Repeat(int repetitions, Measure measure)
{
    std::vector<double> values;
    for (int i = 0; i < repetitions; ++i)
        values.push_back(measure());
    return SpreadOf(values);
}

}  // namespace kelvaro::bench
