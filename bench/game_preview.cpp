// The game's look in the preview, on two folders the benchmark writes: one of the stock files' shapes
// (DXT3 font atlases of 512 x 512, DXT1 backgrounds with the 2048 x 2048 map, thirteen icons, the
// pointer, a GXT of about 740 KB, models/gta3.img with the 144 radar tiles of 128 x 128 among 16,000
// other entries) and the same with an HD fronten2.txd (eight DXT5 pictures of 2048 x 2048 with full
// mip chains, about 45 MB). Targets: reading a folder 30 ms or less; the first paint of a screen whose
// picture is not decoded yet (stock or HD), and of the Map page, 25 ms or less; a redraw after a cell
// edit 0.5 ms or less; the command-line tool's scene at most 1.3 times its list on the same executable
// (1.5 with the HD folder), with a peak memory of 20 MiB or less. Runs offscreen; prints and ends.
// With a folder named, the folders are written there (and beside it, "-hd") and kept, for a profiler.
#include "figures.h"
#include "process_measures.h"

#include "game/game_folder.h"
#include "scene/menu_scene.h"
#include "tests/support/base/files.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/exe/exe_builder.h"
#include "tests/support/game/game_folder_writer.h"
#include "tests/support/game/img_writer.h"
#include "ui/preview/game_textures.h"
#include "ui/preview/menu_preview.h"
#include "ui/preview/stand_in_font.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <tuple>

namespace {

constexpr std::size_t kGameSize = 14383616;
constexpr int kDisplaySettings = 4;  // back7
constexpr int kLoadGame = 9;         // back2
constexpr int kMap = 5;              // the radar tiles in the map's window

double Ms(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

std::uintmax_t FolderBytes(const std::string& folder)
{
    std::uintmax_t total = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            total += entry.file_size();
    return total;
}

struct Folder {
    std::shared_ptr<const kelvaro::GameAssets> assets;
    std::shared_ptr<const kelvaro::GameTextures> textures;
};

Folder ReadFolder(const std::string& path)
{
    auto assets = std::make_shared<kelvaro::GameAssets>(kelvaro::ReadGameFolder(path, kelvaro::GameLanguage::American));
    auto textures = std::make_shared<kelvaro::GameTextures>(*assets);
    return {std::move(assets), std::move(textures)};
}

// Lays out, builds and paints one table of the stock tables, as the page does after a change.
void Paint(kelvaro::MenuPreview& preview, QImage& image, const Folder& folder, int table, int posY = -1)
{
    static const auto tables = kelvaro::test::GameTables();
    static const kelvaro::KeyLookup none;
    kelvaro::TableTexts texts = kelvaro::TextsFromTable(tables[static_cast<std::size_t>(table)]);
    if (posY >= 0)
        texts.cells[1][kelvaro::kColPosY] = std::to_string(posY);  // the edit
    const kelvaro::MenuLayout layout = kelvaro::LayOutTexts(texts, table);
    preview.ShowLayout(layout,
                       kelvaro::BuildMenuScene(layout, {folder.assets.get(), none, 1, kelvaro::StandInWidth, {}}),
                       folder.textures);
    QPainter painter(&image);
    preview.Render(painter, QRectF(0, 0, image.width(), image.height()));
}

// Writes a stock-shaped game folder (HD front-end pictures with hd) with the executable.
void WriteFolder(const std::string& path, bool hd)
{
    kelvaro::test::GameFolderPlan plan;
    plan.stockShapes = true;
    plan.hdFrontEnd = hd;
    plan.texts = kelvaro::test::ShippedKeyTexts();
    for (int i = 0; plan.texts.size() < 12500; ++i)  // mission texts fill MAIN up to a stock size
        plan.texts.push_back(
            {"M" + std::to_string(i), "~s~Go to the ~y~place~s~ and wait for number " + std::to_string(i)});
    kelvaro::test::WriteGameFolder(path, plan);
    // The radar tiles as the game keeps them, among as many other entries as its archive holds.
    kelvaro::test::WriteText(path + "/models/gta3.img", kelvaro::test::RadarTilesImg(128, {}, 16000));
    kelvaro::test::ExeLayout exe;
    exe.size = kGameSize;
    exe.tables = kelvaro::test::GameTables();
    kelvaro::test::GoodExecutable(exe).Write(path + "/gta_sa.exe");
}

// The mean time of the first paint of a table, each round on a folder read afresh (so nothing is
// decoded before it), the fonts decoded first as on the page.
double FirstPaintMs(kelvaro::MenuPreview& preview, QImage& image, const std::string& path, int table, int rounds)
{
    double total = 0;
    for (int round = 0; round < rounds; ++round) {
        const Folder folder = ReadFolder(path);
        Paint(preview, image, folder, kDisplaySettings);
        const auto one = std::chrono::steady_clock::now();
        Paint(preview, image, folder, table);
        total += Ms(one);
    }
    return total / rounds;
}

}  // namespace

int main(int argc, char** argv)
{
    using kelvaro::bench::Figure;
    using kelvaro::bench::Repeat;
    using kelvaro::bench::SpreadOf;
    using kelvaro::bench::Verdict;
    const int repetitions = kelvaro::bench::Repetitions(argc, argv, 5);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kelvaro::test::TempDir scratch;
    const std::string stock = argc > 1 ? argv[1] : scratch.Path() + "/stock";
    const std::string hd = stock + "-hd";
    WriteFolder(stock, false);
    WriteFolder(hd, true);
    std::printf("%-62s %9.1f\n", "stock-shaped game folder written for the test, MB", FolderBytes(stock) / 1e6);
    std::printf("%-62s %9.1f\n", "  of which the GXT, KB",
                std::filesystem::file_size(stock + "/text/american.gxt") / 1e3);
    std::printf("%-62s %9.1f\n", "HD folder's fronten2.txd, MB",
                std::filesystem::file_size(hd + "/models/fronten2.txd") / 1e6);

    constexpr int kLoads = 20;
    for (const std::string& path : {stock, hd}) {
        const Folder folder = ReadFolder(path);
        if (!folder.assets->warnings.empty())
            std::printf("unexpected warning: %s\n", folder.assets->warnings.front().c_str());
    }
    const auto readMs = [&](const std::string& path) {
        return Repeat(repetitions, [&] {
            const auto start = std::chrono::steady_clock::now();
            for (int round = 0; round < kLoads; ++round)
                ReadFolder(path);
            return Ms(start) / kLoads;
        });
    };
    std::printf("%62s %9s %9s %9s\n", "", "min", "median", "max");
    Verdict("game folder read, mean of 20, ms", readMs(stock), "<=", 30);
    Verdict("the same with the HD fronten2.txd, ms", readMs(hd), "<=", 30);

    kelvaro::MenuPreview preview;
    preview.resize(480, 360);
    QImage image(480, 360, QImage::Format_ARGB32_Premultiplied);
    constexpr int kFirsts = 10;
    Verdict("first paint of a screen whose picture is not decoded yet, ms",
            Repeat(repetitions, [&] { return FirstPaintMs(preview, image, stock, kLoadGame, kFirsts); }), "<=", 25);
    Verdict("the same with an HD background (2048 x 2048, mip levels), ms",
            Repeat(repetitions, [&] { return FirstPaintMs(preview, image, hd, kLoadGame, kFirsts); }), "<=", 25);
    Verdict("first paint of the Map page, its tiles read from gta3.img, ms",
            Repeat(repetitions, [&] { return FirstPaintMs(preview, image, stock, kMap, kFirsts); }), "<=", 25);

    constexpr int kRounds = 2000;
    const Folder folder = ReadFolder(stock);
    Verdict("redraw with the game's glyphs after one cell edit, mean ms",
            Repeat(repetitions,
                   [&] {
                       const auto start = std::chrono::steady_clock::now();
                       for (int round = 0; round < kRounds; ++round)
                           Paint(preview, image, folder, round % kelvaro::kTableCount, 100 + round % 200);
                       return Ms(start) / kRounds;
                   }),
            "<=", 0.5);

    const std::string cli = KELVARO_CLI_PATH;
    for (const auto& [path, target, name] : {std::tuple{stock, 1.3, "stock"}, std::tuple{hd, 1.5, "HD"}}) {
        const std::string exePath = path + "/gta_sa.exe";
        const std::vector<std::string> scene{cli, "scene", exePath, std::to_string(kDisplaySettings), "--game", path};
        Verdict(std::string("kelvaro-cli scene / list, ") + name + " folder",
                SpreadOf(kelvaro::bench::RatiosOfRuns(repetitions, 5, scene, {cli, "list", exePath})), "<=", target);
        Verdict(std::string("peak resident memory of kelvaro-cli scene, ") + name + ", MiB",
                Repeat(repetitions, [&] { return kelvaro::bench::PeakRssKiB(scene) / 1024.0; }), "<=", 20);
    }
    return 0;
}
