// Time of one preview redraw after a cell edit, and of one step of a drag on the page (the place with
// its snapping, both coordinate cells, the layout, the paint): the layout of the edited texts, then a
// paint of the frame into an image of the page's size. Target: 2 ms or less each. Runs offscreen;
// prints and ends.
#include "figures.h"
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
#include <vector>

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
    using kelvaro::bench::Figure;
    using kelvaro::bench::Repeat;
    using kelvaro::bench::SpreadOf;
    using kelvaro::bench::Verdict;
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::time_point since) {
        return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
    };
    const int repetitions = kelvaro::bench::Repetitions(argc, argv, 5);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto tables = kelvaro::test::GameTables();
    const kelvaro::KeyLookup lookup = [](const std::string& key) { return "Text of " + key; };
    kelvaro::MenuPreview preview;
    preview.resize(480, 360);
    QImage image(480, 360, QImage::Format_ARGB32_Premultiplied);
    std::printf("%62s %9s %9s %9s\n", "", "min", "median", "max");

    constexpr int kRounds = 2000;
    std::vector<double> worst;
    Verdict("preview redraw after one cell edit, mean ms",
            Repeat(repetitions,
                   [&] {
                       double slowest = 0;
                       const auto start = Clock::now();
                       for (int round = 0; round < kRounds; ++round) {
                           const int n = round % kelvaro::kTableCount;
                           kelvaro::TableTexts texts = kelvaro::TextsFromTable(tables[static_cast<std::size_t>(n)]);
                           texts.cells[1][kelvaro::kColPosY] = std::to_string(100 + round % 200);  // the edit
                           const auto one = Clock::now();
                           Show(preview, texts, n, lookup);
                           QPainter painter(&image);
                           preview.Render(painter, QRectF(0, 0, 480, 360));
                           painter.end();
                           slowest = std::max(slowest, ms(one));
                       }
                       worst.push_back(slowest);
                       return ms(start) / kRounds;
                   }),
            "<=", 2);
    Figure("the same, slowest of 2000, ms", SpreadOf(worst));

    // A drag of line 1 of the display settings across the frame, one pointer step at a time.
    constexpr int kTable = 4;
    kelvaro::TableTexts texts = kelvaro::TextsFromTable(tables[kTable]);
    const kelvaro::SnapTargets targets = kelvaro::SnapTargetsFor(kelvaro::LayOutTexts(texts, kTable), 1);
    std::vector<double> dragWorst;
    Verdict("preview redraw for one step of a drag, mean ms",
            Repeat(repetitions,
                   [&] {
                       double slowest = 0;
                       const auto start = Clock::now();
                       for (int round = 0; round < kRounds; ++round) {
                           const auto one = Clock::now();
                           const kelvaro::LinePlace place =
                               kelvaro::PlaceLine(40 + round % 560, 60 + (round * 7) % 380, targets, true);
                           texts.cells[1][kelvaro::kColPosX] = std::to_string(place.x);
                           texts.cells[1][kelvaro::kColPosY] = std::to_string(place.y);
                           Show(preview, texts, kTable, lookup);
                           QPainter painter(&image);
                           preview.Render(painter, QRectF(0, 0, 480, 360));
                           painter.end();
                           slowest = std::max(slowest, ms(one));
                       }
                       dragWorst.push_back(slowest);
                       return ms(start) / kRounds;
                   }),
            "<=", 2);
    Figure("the same, slowest of 2000, ms", SpreadOf(dragWorst));
    return 0;
}
