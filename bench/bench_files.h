// Large synthetic executables for the benchmarks, written once into a scratch folder.
#pragma once

#include <cstddef>
#include <string>

namespace kelvaro::bench {

enum class FileKind {
    GameLike,     // code-like random bytes, the block near the end as in the real executable
    EarlyMatch,   // the last match lies near the start of the file
    Adversarial,  // mostly "9D 9D 00 00" repeats: every other position starts like a menu signature
};

// Path of a page-cached file of the given size and kind (made on first use).
std::string BenchFile(FileKind kind, std::size_t size);

// The scratch folder (KELVARO_BENCH_DIR, else the temp folder).
std::string BenchDir();

}  // namespace kelvaro::bench
