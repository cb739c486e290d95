// The game's look in the preview: reading a stock-sized game folder (two 512 x 512 font atlases, seven
// 512 x 512 front-end pictures, a GXT of about 300 KB) with the images the page makes of it, target
// 150 ms or less; then one redraw of the page with the game's glyphs and picture after a cell edit,
// target 2 ms or less. Runs offscreen; prints and ends.
#include "game/game_folder.h"
#include "scene/menu_scene.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/exe/exe_builder.h"
#include "tests/support/game/game_folder_writer.h"
#include "ui/game_textures.h"
#include "ui/menu_preview.h"
#include "ui/stand_in_font.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {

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

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kelvaro::test::TempDir dir;
    kelvaro::test::GameFolderPlan plan;
    plan.atlasSize = 512;
    plan.pictureSize = 512;
    plan.texts = kelvaro::test::ShippedKeyTexts();
    for (int i = 0; plan.texts.size() < 5000; ++i)  // mission texts fill MAIN up to a stock size
        plan.texts.push_back(
            {"M" + std::to_string(i), "~s~Go to the ~y~place~s~ and wait for number " + std::to_string(i)});
    kelvaro::test::WriteGameFolder(dir.Path(), plan);
    std::printf("%-62s %8.1f\n", "game folder written for the test, MB", FolderBytes(dir.Path()) / 1e6);
    std::printf("%-62s %8.1f\n", "  of which the GXT, KB",
                std::filesystem::file_size(dir.File("text/american.gxt")) / 1e3);

    constexpr int kLoads = 20;
    double loadWorst = 0;
    const auto loadStart = std::chrono::steady_clock::now();
    std::shared_ptr<const kelvaro::GameAssets> assets;
    std::shared_ptr<const kelvaro::GameTextures> textures;
    for (int round = 0; round < kLoads; ++round) {
        const auto one = std::chrono::steady_clock::now();
        auto read =
            std::make_shared<kelvaro::GameAssets>(kelvaro::ReadGameFolder(dir.Path(), kelvaro::GameLanguage::American));
        textures = std::make_shared<kelvaro::GameTextures>(*read);
        assets = std::move(read);
        loadWorst = std::max(loadWorst, Ms(one));
    }
    const double loadMean = Ms(loadStart) / kLoads;
    if (!assets->warnings.empty())
        std::printf("unexpected warning: %s\n", assets->warnings.front().c_str());
    std::printf("%-62s %8.1f  (target <= 150)  %s\n", "game folder read with its images, mean ms", loadMean,
                loadMean <= 150 ? "met" : "MISSED");
    std::printf("%-62s %8.1f\n", "the same, slowest of 20, ms", loadWorst);

    const auto tables = kelvaro::test::GameTables();
    const kelvaro::KeyLookup none;
    kelvaro::MenuPreview preview;
    preview.resize(480, 360);
    QImage image(480, 360, QImage::Format_ARGB32_Premultiplied);
    constexpr int kRounds = 2000;
    double worst = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < kRounds; ++round) {
        const int n = round % kelvaro::kTableCount;
        kelvaro::TableTexts texts = kelvaro::TextsFromTable(tables[static_cast<std::size_t>(n)]);
        texts.cells[1][kelvaro::kColPosY] = std::to_string(100 + round % 200);  // the edit
        const auto one = std::chrono::steady_clock::now();
        const kelvaro::MenuLayout layout = kelvaro::LayOutTexts(texts, n);
        preview.ShowLayout(layout, kelvaro::BuildMenuScene(layout, {assets.get(), none, 1, kelvaro::StandInWidth}),
                           textures);
        QPainter painter(&image);
        preview.Render(painter, QRectF(0, 0, 480, 360));
        painter.end();
        worst = std::max(worst, Ms(one));
    }
    const double mean = Ms(start) / kRounds;
    std::printf("%-62s %8.3f  (target <= 2)  %s\n", "redraw with the game's glyphs after one cell edit, mean ms", mean,
                mean <= 2.0 ? "met" : "MISSED");
    std::printf("%-62s %8.3f\n", "the same, slowest of 2000, ms", worst);
    return 0;
}
