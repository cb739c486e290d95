// A mod of 40 fields and 20 texts (ten keys in two languages) applied to a copy of the game, against
// what the same changes cost without a mod: an import of all 44 tables and a text --set of the same
// texts in each language. Target: the mod at most twice that. Each side is timed through the same
// library calls the command line makes, the median of many runs, every run writing its files (the
// mod applied and taken off in turn). Prints and ends.
#include "mod/mod_apply.h"
#include "exe/menu_export.h"
#include "exe/table_ops.h"
#include "figures.h"
#include "game/gxt_writer.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/exe/exe_builder.h"
#include "tests/support/game/game_folder_writer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace kelvaro;

namespace {

constexpr int kRuns = 40;  // even: each repetition ends with the mod removed
constexpr std::size_t kGameSize = 14383616;

double Ms(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// 40 line positions across the tables, and ten shipped keys reworded in both languages.
Mod BenchMod(const std::vector<MenuTable>& tables, const std::vector<test::GxtEntry>& texts)
{
    Mod mod;
    for (int i = 0; i < 40; ++i) {
        const int table = i % kTableCount;
        const int line = i / kTableCount;
        const std::int16_t y = tables[static_cast<std::size_t>(table)].lines[static_cast<std::size_t>(line)].LinePosY;
        mod.fields.push_back({{table, line + 1, kColPosY}, std::to_string(y), std::to_string(y + 3)});
    }
    for (const char* language : {"american", "german"})
        for (std::size_t k = 0; k < 10; ++k)
            mod.texts.push_back({language,
                                 {texts[k].key, GxtKeyHash(texts[k].key)},
                                 GxtToUtf8(texts[k].text),
                                 GxtToUtf8(texts[k].text) + " (mod)"});
    return mod;
}

}  // namespace

int main(int argc, char** argv)
{
    const int repetitions = bench::Repetitions(argc, argv, 5);
    test::TempDir dir;
    const std::vector<test::GxtEntry> texts = test::ShippedKeyTexts();
    for (const char* language : {"american", "german"}) {
        test::GameFolderPlan plan;
        plan.language = language;
        plan.texts = texts;
        plan.fontsDat = plan.fontsTxd = plan.frontEnd = false;
        test::WriteGameFolder(dir.Path(), plan);
    }
    test::ExeLayout layout;
    layout.size = kGameSize;
    layout.tables = test::GameTables();
    const std::string exe = dir.File("gta_sa.exe");
    test::GoodExecutable(layout).Write(exe);
    const ExeBinding binding = test::OpenedBinding(exe);
    const Mod mod = BenchMod(layout.tables, texts);
    // The tables without and with the mod, for the imports that do the same as each apply or remove.
    const std::string stockIni = dir.File("stock.ini");
    const std::string moddedIni = dir.File("modded.ini");
    ExportMenuTables(binding, stockIni);
    (void)ApplyMod(mod, binding, dir.Path(), false, CharTable::Standard());
    ExportMenuTables(binding, moddedIni);
    (void)ApplyMod(Reversed(mod), binding, dir.Path(), false, CharTable::Standard());

    std::vector<double> applyMs;
    std::vector<double> withoutMs;
    const Mod reversed = Reversed(mod);
    const auto ratio = [&] {
        std::vector<double> applying;
        std::vector<double> without;
        for (int run = 0; run < kRuns; ++run) {
            const auto start = std::chrono::steady_clock::now();
            const ModWriting writing =
                ApplyMod(run % 2 ? reversed : mod, binding, dir.Path(), false, CharTable::Standard());
            applying.push_back(Ms(start));
            if (writing.check.ToMake() != 60) {
                std::fprintf(stderr, "run %d made %d changes, not 60\n", run, writing.check.ToMake());
                std::exit(1);
            }

            // The same state written again the other way: the tables imported, the texts set.
            const bool modded = run % 2 == 0;
            const auto other = std::chrono::steady_clock::now();
            (void)ImportMenuTables(binding, modded ? moddedIni : stockIni);
            for (const char* language : {"american", "german"}) {
                std::vector<GxtTextEdit> edits;
                for (const TextChange& change : mod.texts)
                    if (change.language == language)
                        edits.push_back({change.key.name, modded ? change.after : *change.before});
                (void)WriteGxtTexts(dir.File(std::string("text/") + language + ".gxt"), edits, nullptr);
            }
            without.push_back(Ms(other));
        }
        applyMs.push_back(Median(applying));
        withoutMs.push_back(Median(without));
        return Median(applying) / Median(without);
    };
    std::printf("%62s %9s %9s %9s\n", "", "min", "median", "max");
    const bench::Spread ratios = bench::Repeat(repetitions, ratio);
    bench::Figure("mod apply of 40 fields and 20 texts, median of 40, ms", bench::SpreadOf(applyMs));
    bench::Figure("import of 44 tables + text --set in 2 languages, median, ms", bench::SpreadOf(withoutMs));
    bench::Verdict("mod apply / (import + text --set)", ratios, "<=", 2);
    return 0;
}
