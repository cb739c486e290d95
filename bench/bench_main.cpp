// Speed and memory of the search, the export and the import, as ratios measured side by side in one
// run so that the machine's own speed cancels out: the search against a plain read of the same file
// (in this process, and as whole processes against cat), the scanner against the byte-by-byte loop
// over bytes already in memory, and the search's peak memory.
#include "bench_files.h"
#include "figures.h"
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
    // Marks the sum as used, so that the optimiser cannot drop the work that leads to it.
    benchmark::DoNotOptimize(total);
}

void BM_PlainRead(benchmark::State& state, FileKind kind, std::size_t size)
{
    // The file is made or found before the timed loop, so that writing it is not counted.
    const std::string path = BenchFile(kind, size);
    for (auto _ : state)
        PlainRead(path);
    // Total bytes over all iterations, from which the library works out the throughput it prints.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void BM_Locate(benchmark::State& state, FileKind kind, std::size_t size)
{
    const std::string path = BenchFile(kind, size);
    for (auto _ : state)
        benchmark::DoNotOptimize(LocateBlocks(path));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

// The search's own work apart from reading: the game-sized file's bytes already in memory.
const std::vector<std::uint8_t>& BytesInMemory(FileKind kind)
{
    static std::map<FileKind, std::vector<std::uint8_t>> held;
    // The first request for a kind creates an empty vector, which marks it as not loaded yet.
    // References into a std::map stay valid when another kind is added, so the returned one can be
    // kept.
    auto& bytes = held[kind];
    if (bytes.empty()) {
        const std::string path = BenchFile(kind, kGameSize);
        bytes.resize(kGameSize);
        const int fd = ::open(path.c_str(), O_RDONLY);
        std::size_t got = 0;
        ssize_t n = 0;
        // A read may return less than was asked, so each one continues at got until the buffer is
        // full or the file ends.
        while (got < bytes.size() && (n = ::read(fd, bytes.data() + got, bytes.size() - got)) > 0)
            got += static_cast<std::size_t>(n);
        ::close(fd);
    }
    return bytes;
}

void BM_ScanInMemory(benchmark::State& state, FileKind kind)
{
    const auto& bytes = BytesInMemory(kind);
    for (auto _ : state) {
        // A new scanner for each iteration, so that nothing is carried over from the pass before;
        // making it is part of the measured time.
        SignatureScanner scanner;
        scanner.Feed(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(scanner.Result());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// The search as first described: every position compared byte by byte.
void BM_ReferenceInMemory(benchmark::State& state, FileKind kind)
{
    // The same buffer that BM_ScanInMemory uses, so the two times differ by the method and not by
    // the data.
    const auto& bytes = BytesInMemory(kind);
    for (auto _ : state)
        benchmark::DoNotOptimize(test::ReferenceSearch(bytes.data(), bytes.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// A small executable with a readable block, for the export and the import, bound as an Open binds it.
ExeBinding TableBinding()
{
    // The static initialiser writes the executable once per process, on the first call; later
    // calls only open and bind it again.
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
        // Removing the last export is kept off the clock, and each timed export starts with no
        // file at that path.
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
    // A file left by an earlier run is removed and a new one exported, all before the loop, so
    // that only the import is timed.
    std::remove(ini.c_str());
    ExportMenuTables(binding, ini);
    for (auto _ : state)
        ImportMenuTables(binding, ini);
}

// The time per iteration of each repetition of each benchmark, beside the usual console output.
class RepetitionReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // The base class prints the usual rows; without this call the console table would be
        // missing.
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                seconds[r.run_name.function_name].push_back(r.real_accumulated_time /
                                                            static_cast<double>(r.iterations));
    }
    // Per repetition, the first benchmark's time over the second's.
    std::vector<double> Ratios(const std::string& first, const std::string& second) const
    {
        std::vector<double> ratios;
        const auto a = seconds.find(first);
        const auto b = seconds.find(second);
        // A benchmark that did not run, for instance because a filter left it out, gives an empty
        // list, and main then skips its verdict.
        if (a == seconds.end() || b == seconds.end())
            return ratios;
        // Repetitions are paired by position and a surplus on either side is dropped: {6, 8} over
        // {2, 4} gives {3, 2}.
        for (std::size_t i = 0; i < std::min(a->second.size(), b->second.size()); ++i)
            ratios.push_back(a->second[i] / b->second[i]);
        return ratios;
    }
    std::map<std::string, std::vector<double>> seconds;
};

}  // namespace

int main(int argc, char** argv)
{
    // Read before benchmark::Initialize, which takes the flags it knows out of argv, and needed
    // already when the benchmarks are registered.
    const int repetitions = Repetitions(argc, argv, 5);
    const struct {
        const char* name;
        FileKind kind;
        std::size_t size;
    } files[] = {
        {"game14MB", FileKind::GameLike, kGameSize},           {"early14MB", FileKind::EarlyMatch, kGameSize},
        {"adversarial14MB", FileKind::Adversarial, kGameSize}, {"game256MB", FileKind::GameLike, kBigSize},
        {"adversarial256MB", FileKind::Adversarial, kBigSize},
    };
    const auto add = [&](const std::string& name, auto body) {
        benchmark::RegisterBenchmark(name.c_str(), body)->Unit(benchmark::kMillisecond)->Repetitions(repetitions);
    };
    for (const auto& f : files) {
        const auto kind = f.kind;
        const auto size = f.size;
        // The bodies run later, in RunSpecifiedBenchmarks, when this loop's variables are gone, so
        // they capture kind and size by value. The names are the keys the figures below look up;
        // change both together.
        add(std::string("PlainRead/") + f.name, [=](benchmark::State& s) { BM_PlainRead(s, kind, size); });
        add(std::string("Locate/") + f.name, [=](benchmark::State& s) { BM_Locate(s, kind, size); });
    }
    for (const FileKind kind : {FileKind::GameLike, FileKind::Adversarial}) {
        const std::string name = kind == FileKind::GameLike ? "game14MB" : "adversarial14MB";
        add("ScanInMemory/" + name, [=](benchmark::State& s) { BM_ScanInMemory(s, kind); });
        add("ReferenceInMemory/" + name, [=](benchmark::State& s) { BM_ReferenceInMemory(s, kind); });
    }
    add("Export44Tables", BM_Export);
    add("ImportExportedFile", BM_Import);

    benchmark::Initialize(&argc, argv);
    RepetitionReporter reporter;
    // Runs everything registered above and fills reporter.seconds, so the figures can only be
    // worked out after it.
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // The %*s with width 7 and an empty text prints seven spaces, to set the headings over their
    // columns.
    std::printf("\nFigures (each repetition's pair measured side by side):%*s%9s %9s %9s\n", 7, "", "min", "median",
                "max");
    for (const auto& f : files) {
        const std::string n = f.name;
        // Search time over plain read time: smaller is better, and the bound of 3 allows three
        // times the plain read.
        const auto ratios = reporter.Ratios("Locate/" + n, "PlainRead/" + n);
        if (!ratios.empty())
            Verdict("search / plain chunked read, " + n, SpreadOf(ratios), "<=", 3);
    }
    for (const std::string n : {"game14MB", "adversarial14MB"}) {
        // Here the slower reference comes first, so larger is better and the bound is a minimum:
        // 150 ms against 10 ms gives 15.
        const auto ratios = reporter.Ratios("ReferenceInMemory/" + n, "ScanInMemory/" + n);
        if (!ratios.empty())
            Verdict("byte-by-byte loop / scanner, bytes in memory, " + n, SpreadOf(ratios), ">=", 15);
    }
    const auto ms = [&](const char* name) {
        // A copy, so that the change to milliseconds (0.012 s becomes 12) leaves the reporter's
        // seconds as they are.
        std::vector<double> values = reporter.seconds[name];
        for (double& v : values)
            v *= 1e3;
        return values;
    };
    if (!reporter.seconds["Export44Tables"].empty())
        Verdict("export of 44 tables, ms", SpreadOf(ms("Export44Tables")), "<=", 20);
    if (!reporter.seconds["ImportExportedFile"].empty())
        Verdict("import of an exported file, ms", SpreadOf(ms("ImportExportedFile")), "<=", 20);

    // Whole processes: the command-line tool against cat, and its peak memory on the big file.
    for (const auto& f : {files[0], files[2], files[3]}) {
        // Entries 0, 2 and 3 are game14MB, adversarial14MB and game256MB; reordering the table
        // changes what is compared here.
        const std::string path = BenchFile(f.kind, f.size);
        Verdict("kelvaro-cli locate / cat, " + std::string(f.name),
                SpreadOf(RatiosOfRuns(repetitions, 10, {KELVARO_CLI_PATH, "locate", path}, {"cat", path})), "<=", 1.3);
    }
    const auto peakMiB = [&](const std::string& path) {
        // Dividing by 1024.0 turns KiB into MiB and keeps the fraction: 7680 KiB gives 7.5.
        return Repeat(repetitions, [&] { return PeakRssKiB({KELVARO_CLI_PATH, "locate", path}) / 1024.0; });
    };
    // A bound of 8 MiB on a 256 MiB file can only be met by a search that does not hold the whole
    // file in memory.
    Verdict("peak resident memory of kelvaro-cli locate on 256 MB, MiB",
            peakMiB(BenchFile(FileKind::GameLike, kBigSize)), "<=", 8);
    // Given without a bound, to be set beside the figure for the big file: memory that grows with
    // the file's size would show as a gap between the two.
    Figure("the same on 14.4 MB, MiB", peakMiB(BenchFile(FileKind::GameLike, kGameSize)));
    return 0;
}
