// The game's look in the preview, on a folder of the stock files' shapes (DXT3 font atlases of 512 x 512,
// DXT1 backgrounds with the 2048 x 2048 map, thirteen icons, the pointer, a GXT of about 740 KB, and
// models/gta3.img with the 144 radar tiles of 128 x 128 among 16,000 other entries): reading the
// folder, target 30 ms or less; the first paint of a screen whose picture is not decoded yet, and of
// the Map page with its tiles read from the archive, target 25 ms or less; a redraw after a cell edit, target 2 ms or
// less; and the command-line tool's scene against its list on the same executable (at most twice its time) with its
// peak memory (40 MiB or less). Runs offscreen; prints and ends. With a folder named, the game folder is written there
// and kept, for a profiler.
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

void Verdict(const char* what, double value, double target)
{
    std::printf("%-62s %8.2f  (target <= %g)  %s\n", what, value, target, value <= target ? "met" : "MISSED");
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

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kelvaro::test::TempDir scratch;
    const std::string folderPath = argc > 1 ? argv[1] : scratch.Path();
    const auto file = [&](const std::string& relative) { return folderPath + "/" + relative; };
    kelvaro::test::GameFolderPlan plan;
    plan.stockShapes = true;
    plan.texts = kelvaro::test::ShippedKeyTexts();
    for (int i = 0; plan.texts.size() < 12500; ++i)  // mission texts fill MAIN up to a stock size
        plan.texts.push_back(
            {"M" + std::to_string(i), "~s~Go to the ~y~place~s~ and wait for number " + std::to_string(i)});
    kelvaro::test::WriteGameFolder(folderPath, plan);
    // The radar tiles as the game keeps them, among as many other entries as its archive holds.
    kelvaro::test::WriteText(file("models/gta3.img"), kelvaro::test::RadarTilesImg(128, {}, 16000));
    kelvaro::test::ExeLayout exe;
    exe.size = kGameSize;
    exe.tables = kelvaro::test::GameTables();
    kelvaro::test::GoodExecutable(exe).Write(file("gta_sa.exe"));
    std::printf("%-62s %8.1f\n", "game folder written for the test, MB", FolderBytes(folderPath) / 1e6);
    std::printf("%-62s %8.1f\n", "  of which the GXT, KB", std::filesystem::file_size(file("text/american.gxt")) / 1e3);

    constexpr int kLoads = 20;
    double loadWorst = 0;
    const auto loadStart = std::chrono::steady_clock::now();
    Folder folder;
    for (int round = 0; round < kLoads; ++round) {
        const auto one = std::chrono::steady_clock::now();
        folder = ReadFolder(folderPath);
        loadWorst = std::max(loadWorst, Ms(one));
    }
    if (!folder.assets->warnings.empty())
        std::printf("unexpected warning: %s\n", folder.assets->warnings.front().c_str());
    Verdict("game folder read, mean ms", Ms(loadStart) / kLoads, 30);
    std::printf("%-62s %8.2f\n", "the same, slowest of 20, ms", loadWorst);

    // Each round reads the folder again, so nothing is decoded before its first paint.
    kelvaro::MenuPreview preview;
    preview.resize(480, 360);
    QImage image(480, 360, QImage::Format_ARGB32_Premultiplied);
    constexpr int kFirsts = 10;
    double firstWithFonts = 0;
    double firstPicture = 0;
    for (int round = 0; round < kFirsts; ++round) {
        folder = ReadFolder(folderPath);
        auto one = std::chrono::steady_clock::now();
        Paint(preview, image, folder, kDisplaySettings);
        firstWithFonts += Ms(one);
        one = std::chrono::steady_clock::now();
        Paint(preview, image, folder, kLoadGame);
        firstPicture += Ms(one);
    }
    std::printf("%-62s %8.2f\n", "first paint after the read (atlases and picture decoded), ms",
                firstWithFonts / kFirsts);
    Verdict("first paint of a screen whose picture is not decoded yet, ms", firstPicture / kFirsts, 25);
    double firstMap = 0;
    for (int round = 0; round < kFirsts; ++round) {
        folder = ReadFolder(folderPath);
        Paint(preview, image, folder, kDisplaySettings);  // the fonts decoded first, as on the page
        const auto one = std::chrono::steady_clock::now();
        Paint(preview, image, folder, kMap);
        firstMap += Ms(one);
    }
    Verdict("first paint of the Map page, its tiles read from gta3.img, ms", firstMap / kFirsts, 25);

    constexpr int kRounds = 2000;
    double worst = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < kRounds; ++round) {
        const auto one = std::chrono::steady_clock::now();
        Paint(preview, image, folder, round % kelvaro::kTableCount, 100 + round % 200);
        worst = std::max(worst, Ms(one));
    }
    Verdict("redraw with the game's glyphs after one cell edit, mean ms", Ms(start) / kRounds, 2);
    std::printf("%-62s %8.3f\n", "the same, slowest of 2000, ms", worst);

    const std::string cli = KELVARO_CLI_PATH;
    const std::string exePath = file("gta_sa.exe");
    const std::vector<std::string> scene{cli, "scene", exePath, std::to_string(kDisplaySettings), "--game", folderPath};
    const double list = kelvaro::bench::FastestOf(10, {cli, "list", exePath});
    const double drawn = kelvaro::bench::FastestOf(10, scene);
    std::printf("%-62s %8.1f\n", "kelvaro-cli list on a 14.4 MB executable, ms", list * 1e3);
    std::printf("%-62s %8.1f\n", "kelvaro-cli scene on the same with the folder, ms", drawn * 1e3);
    Verdict("kelvaro-cli scene / list", drawn / list, 2);
    Verdict("peak resident memory of kelvaro-cli scene, MiB", kelvaro::bench::PeakRssKiB(scene) / 1024.0, 40);
    return 0;
}
