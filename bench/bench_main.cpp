// Speed and memory of the search, the export and the import, as ratios measured side by side in one
// run so that the machine's own speed cancels out.
#include "bench_files.h"
#include "process_measures.h"

#include "exe/find.h"
#include "exe/menu_export.h"
#include "exe/open_sequence.h"
#include "tests/support/exe/exe_builder.h"
#include "tests/support/exe/search_reference.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

using namespace kelvaro;
using namespace kelvaro::bench;

namespace {

constexpr std::size_t kGameSize = 14383616;
constexpr std::size_t kBigSize = 256u * 1024 * 1024;

// What any method must at least do: read the file once, in 1 MiB chunks.
void PlainRead(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    std::vector<char> buf(1 << 20);
    std::size_t total = 0;
    ssize_t n = 0;
    while ((n = ::read(fd, buf.data(), buf.size())) > 0)
        total += static_cast<std::size_t>(n);
    ::close(fd);
    benchmark::DoNotOptimize(total);
}

void BM_PlainRead(benchmark::State& state, FileKind kind, std::size_t size)
{
    const std::string path = BenchFile(kind, size);
    for (auto _ : state)
        PlainRead(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void BM_Locate(benchmark::State& state, FileKind kind, std::size_t size)
{
    const std::string path = BenchFile(kind, size);
    for (auto _ : state)
        benchmark::DoNotOptimize(LocateBlocks(path));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void BM_Reference(benchmark::State& state, FileKind kind, std::size_t size)
{
    const std::string path = BenchFile(kind, size);
    for (auto _ : state)
        benchmark::DoNotOptimize(test::ReferenceLocate(path));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

// A small executable with a readable block, for the export and the import, bound as an Open binds it.
ExeBinding TableBinding()
{
    static const std::string path = [] {
        const std::string p = BenchDir() + "/kelvaro-bench-tables.exe";
        test::GoodExecutable().Write(p);
        return p;
    }();
    return BindOpened(path, RunOpenSequence(path, [](const std::string&) { return std::string(); }));
}

void BM_Export(benchmark::State& state)
{
    const ExeBinding binding = TableBinding();
    const std::string ini = BenchDir() + "/kelvaro-bench-export.ini";
    for (auto _ : state) {
        state.PauseTiming();
        std::remove(ini.c_str());
        state.ResumeTiming();
        ExportMenuTables(binding, ini);
    }
}

void BM_Import(benchmark::State& state)
{
    const ExeBinding binding = TableBinding();
    const std::string ini = BenchDir() + "/kelvaro-bench-import.ini";
    std::remove(ini.c_str());
    ExportMenuTables(binding, ini);
    for (auto _ : state)
        ImportMenuTables(binding, ini);
}

// Collects each benchmark's mean time per iteration beside the usual console output.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                seconds[r.run_name.function_name] = r.real_accumulated_time / static_cast<double>(r.iterations);
    }
    std::map<std::string, double> seconds;
};

void Verdict(const char* what, double value, const char* op, double target)
{
    const bool ok = std::string(op) == "<=" ? value <= target : value >= target;
    std::printf("%-62s %8.2f  (target %s %.0f)  %s\n", what, value, op, target, ok ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv)
{
    const struct {
        const char* name;
        FileKind kind;
        std::size_t size;
        bool reference;
    } files[] = {
        {"game14MB", FileKind::GameLike, kGameSize, true},
        {"early14MB", FileKind::EarlyMatch, kGameSize, true},
        {"adversarial14MB", FileKind::Adversarial, kGameSize, true},
        {"game256MB", FileKind::GameLike, kBigSize, true},
        {"adversarial256MB", FileKind::Adversarial, kBigSize, false},
    };
    for (const auto& f : files) {
        const auto kind = f.kind;
        const auto size = f.size;
        benchmark::RegisterBenchmark((std::string("PlainRead/") + f.name).c_str(), [=](benchmark::State& s) {
            BM_PlainRead(s, kind, size);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("Locate/") + f.name).c_str(), [=](benchmark::State& s) {
            BM_Locate(s, kind, size);
        })->Unit(benchmark::kMillisecond);
        if (f.reference) {
            auto* b = benchmark::RegisterBenchmark((std::string("Reference/") + f.name).c_str(),
                                                   [=](benchmark::State& s) { BM_Reference(s, kind, size); });
            b->Unit(benchmark::kMillisecond);
            if (size > kGameSize)
                b->Iterations(2);
        }
    }
    benchmark::RegisterBenchmark("Export44Tables", BM_Export)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ImportExportedFile", BM_Import)->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nRatios (same run):\n");
    auto& s = reporter.seconds;
    for (const auto& f : files) {
        const std::string n = f.name;
        if (!s.count("Locate/" + n) || !s.count("PlainRead/" + n))
            continue;
        Verdict(("search / plain chunked read, " + n).c_str(), s["Locate/" + n] / s["PlainRead/" + n], "<=", 3);
        if (s.count("Reference/" + n))
            Verdict(("reference / search, " + n).c_str(), s["Reference/" + n] / s["Locate/" + n], ">=", 15);
    }
    if (s.count("Export44Tables"))
        Verdict("export of 44 tables, ms", s["Export44Tables"] * 1e3, "<=", 20);
    if (s.count("ImportExportedFile"))
        Verdict("import of an exported file, ms", s["ImportExportedFile"] * 1e3, "<=", 20);

    // Whole processes: the command-line tool against cat, and its peak memory on the big file.
    for (const auto& f : {files[0], files[2]}) {
        const std::string path = BenchFile(f.kind, f.size);
        const double locate = FastestOf(15, {KELVARO_CLI_PATH, "locate", path});
        const double cat = FastestOf(15, {"cat", path});
        Verdict(("kelvaro-cli locate / cat, " + std::string(f.name)).c_str(), locate / cat, "<=", 3);
    }
    const long peak = PeakRssKiB({KELVARO_CLI_PATH, "locate", BenchFile(FileKind::GameLike, kBigSize)});
    const long peakSmall = PeakRssKiB({KELVARO_CLI_PATH, "locate", BenchFile(FileKind::GameLike, kGameSize)});
    Verdict("peak resident memory of kelvaro-cli locate on 256 MB, MiB", peak / 1024.0, "<=", 8);
    std::printf("%-62s %8.2f\n", "the same on 14.4 MB, MiB", peakSmall / 1024.0);
    return 0;
}
