// Time of one preview redraw after a cell edit, and of one step of a drag on the page (the place with
// its snapping, both coordinate cells, the layout, the paint): the layout of the edited texts, then a
// paint of the frame into an image of the page's size. Target: 2 ms or less each. Runs offscreen;
// prints and ends.
#include "scene/line_placing.h"
#include "scene/menu_layout.h"
#include "scene/menu_scene.h"
#include "tests/support/exe/exe_builder.h"
#include "ui/preview/menu_preview.h"
#include "ui/preview/stand_in_font.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdio>

namespace {

// What the page does for a redraw without game files: the layout, its scene in stand-ins.
void Show(kelvaro::MenuPreview& preview, const kelvaro::TableTexts& texts, int table, const kelvaro::KeyLookup& lookup)
{
    const kelvaro::MenuLayout layout = kelvaro::LayOutTexts(texts, table);
    preview.ShowLayout(layout, kelvaro::BuildMenuScene(layout, {nullptr, lookup, -1, kelvaro::StandInWidth, {}}));
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto tables = kelvaro::test::GameTables();
    const kelvaro::KeyLookup lookup = [](const std::string& key) { return "Text of " + key; };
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
        Show(preview, texts, n, lookup);
        QPainter painter(&image);
        preview.Render(painter, QRectF(0, 0, 480, 360));
        painter.end();
        worst =
            std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - one).count());
    }
    const double mean =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kRounds;
    std::printf("%-62s %8.3f  (target <= 2)  %s\n", "preview redraw after one cell edit, mean ms", mean,
                mean <= 2.0 ? "met" : "MISSED");
    std::printf("%-62s %8.3f\n", "the same, slowest of 2000, ms", worst);

    // A drag of line 1 of the display settings across the frame, one pointer step at a time.
    constexpr int kTable = 4;
    kelvaro::TableTexts texts = kelvaro::TextsFromTable(tables[kTable]);
    const kelvaro::SnapTargets targets = kelvaro::SnapTargetsFor(kelvaro::LayOutTexts(texts, kTable), 1);
    double dragWorst = 0;
    const auto dragStart = std::chrono::steady_clock::now();
    for (int round = 0; round < kRounds; ++round) {
        const auto one = std::chrono::steady_clock::now();
        const kelvaro::LinePlace place = kelvaro::PlaceLine(40 + round % 560, 60 + (round * 7) % 380, targets, true);
        texts.cells[1][kelvaro::kColPosX] = std::to_string(place.x);
        texts.cells[1][kelvaro::kColPosY] = std::to_string(place.y);
        Show(preview, texts, kTable, lookup);
        QPainter painter(&image);
        preview.Render(painter, QRectF(0, 0, 480, 360));
        painter.end();
        dragWorst = std::max(dragWorst,
                             std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - one).count());
    }
    const double dragMean =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - dragStart).count() / kRounds;
    std::printf("%-62s %8.3f  (target <= 2)  %s\n", "preview redraw for one step of a drag, mean ms", dragMean,
                dragMean <= 2.0 ? "met" : "MISSED");
    std::printf("%-62s %8.3f\n", "the same, slowest of 2000, ms", dragWorst);
    return 0;
}
