// Time of one preview redraw after a cell edit: the layout of the edited texts, then a paint of the
// frame into an image of the page's size. Target: 2 ms or less. Runs offscreen; prints and ends.
#include "exe/menu_layout.h"
#include "tests/support/exe/exe_builder.h"
#include "ui/menu_preview.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdio>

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
        preview.ShowLayout(kelvaro::LayOutTexts(texts, n), lookup);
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
    return 0;
}
