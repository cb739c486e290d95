/*
 * Reduces repeated measurements to a sorted spread and prints them in fixed-width columns, so
 * figure lines and verdict lines align under one another.
 */
#include "figures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kelvaro::bench {

Spread SpreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // An even count has no middle value: with n = 4, values[1] and values[2] are averaged.
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, values.back()};
}

int Repetitions(int& argc, char** argv, int byDefault)
{
    int repetitions = byDefault;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        // The prefix is 14 characters long, so the number starts at argv[i] + 14; text without a
        // number gives 0, raised to 1. The last such option wins.
        if (std::strncmp(argv[i], "--repetitions=", 14) == 0)
            repetitions = std::max(1, std::atoi(argv[i] + 14));
        else
            argv[kept++] = argv[i];
    }
    // Callers then see only their own arguments: {prog, --repetitions=7, dir} leaves argc 2 with
    // dir at argv[1].
    argc = kept;
    std::printf("repetitions: %d (figures: minimum / median / maximum; a target is judged by the median)\n",
                repetitions);
    return repetitions;
}

namespace {

void PrintSpread(const std::string& what, const Spread& s)
{
    std::printf("%-62s %9.3f %9.3f %9.3f", what.c_str(), s.min, s.median, s.max);
}

}  // namespace

void Figure(const std::string& what, const Spread& spread)
{
    PrintSpread(what, spread);
    std::printf("\n");
}

bool Verdict(const std::string& what, const Spread& spread, const char* op, double target)
{
    // Any op other than "<=" is judged as ">="; a median equal to the target meets it either way.
    const bool met = std::strcmp(op, "<=") == 0 ? spread.median <= target : spread.median >= target;
    PrintSpread(what, spread);
    std::printf("  (target %s %g)  %s\n", op, target, met ? "met" : "MISSED");
    return met;
}

}  // namespace kelvaro::bench
