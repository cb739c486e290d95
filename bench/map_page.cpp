// The Map page on the stock tables: the navigation model, Graphviz's layout and the painting of the
// 44 screens, target 50 ms or less; then a redraw after a cell edit, target 16 ms or less: a Y that
// changes no link (no new layout), and a Dest. menu that does (a new layout). Runs offscreen.
#include "graph/map_layout.h"
#include "nav/menu_navigation.h"
#include "tests/support/exe/exe_builder.h"
#include "ui/menu_map_view.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdio>

namespace {

double Ms(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

std::vector<std::string> Labels()
{
    std::vector<std::string> labels;
    for (int n = 0; n < kelvaro::kTableCount; ++n)
        labels.push_back(std::to_string(n) + ") Screen " + std::to_string(n));
    return labels;
}

// What the page does for one change: the model, a layout when the graph changed, the drawing.
struct Page {
    kelvaro::MenuMapView view;
    QImage image{900, 500, QImage::Format_ARGB32_Premultiplied};
    std::string dot;
    kelvaro::MapLayout layout;

    void Show(const std::vector<kelvaro::MenuTable>& tables, int shown)
    {
        const kelvaro::MenuNavigation map = kelvaro::NavigateMenus(tables);
        const std::string now = kelvaro::MapDot(map, Labels());
        if (now != dot) {
            layout = kelvaro::LayOutMap(map, Labels());
            dot = now;
        }
        view.ShowLayout(layout, map, shown, {});
        QPainter painter(&image);
        view.render(&painter);
    }
};

void Verdict(const char* what, double value, double target)
{
    std::printf("%-62s %8.2f  (target <= %g)  %s\n", what, value, target, value <= target ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<kelvaro::MenuTable> tables = kelvaro::test::GameTables();

    constexpr int kRounds = 20;
    double whole = 0;
    for (int round = 0; round < kRounds; ++round) {
        Page fresh;
        fresh.view.resize(900, 500);
        const auto start = std::chrono::steady_clock::now();
        fresh.Show(tables, 4);
        whole += Ms(start);
    }
    Verdict("model + layout + paint of the 44 screens, mean ms", whole / kRounds, 50);

    Page page;
    page.view.resize(900, 500);
    page.Show(tables, 4);
    double still = 0;
    double moved = 0;
    for (int round = 0; round < kRounds; ++round) {
        tables[4].lines[1].LinePosY = static_cast<std::int16_t>(100 + round);  // no link changes
        auto start = std::chrono::steady_clock::now();
        page.Show(tables, 4);
        still += Ms(start);
        tables[4].lines[6].LineDestMenu = static_cast<std::uint8_t>(round % 2 ? 27 : 28);  // a link moves
        start = std::chrono::steady_clock::now();
        page.Show(tables, 4);
        moved += Ms(start);
    }
    Verdict("redraw after an edit that keeps the links, mean ms", still / kRounds, 16);
    Verdict("redraw after an edit that moves a link (new layout), mean ms", moved / kRounds, 16);
    return 0;
}
