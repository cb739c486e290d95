// The Map page on the stock tables, driven as the window drives it. First the whole map: the model,
// Graphviz's layout and the painting of the 44 screens, target 30 ms or less. Then a cell edit:
// the time the window's thread is busy with it (the model, the warnings and, when no link changed, the
// redraw) against 16 ms; and when a link changed, the time until the new layout is drawn (the page's
// own thread spends it in Graphviz) and the window thread's part of it. Runs offscreen.
#include "figures.h"
#include "tests/support/exe/exe_builder.h"
#include "ui/map/menu_map_page.h"

#include <QApplication>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

// The stock tables with screen labels; the page edits no cells here.
class StockMap : public kelvaro::MapHost {
public:
    std::optional<kelvaro::MapInput> MapOfTables() const override
    {
        kelvaro::MapInput input;
        input.tables = tables;
        input.shownTable = 4;
        for (int n = 0; n < kelvaro::kTableCount; ++n)
            input.screenLabels.push_back(std::to_string(n) + ") Screen " + std::to_string(n));
        return input;
    }
    QString LineCell(int, int) const override { return {}; }
    void SetLineCell(int, int, const QString&) override {}

    std::vector<kelvaro::MenuTable> tables = kelvaro::test::GameTables();
};

struct Bench {
    StockMap host;
    kelvaro::MenuMapPage page{host};

    Bench()
    {
        page.resize(900, 600);
        page.show();
    }

    // The update the page schedules, run now: how long the window's thread is busy with it.
    double Update()
    {
        page.ScheduleUpdate();
        const auto start = Clock::now();
        QCoreApplication::processEvents();
        return Ms(start);
    }

    void WaitForLayout(int layouts)
    {
        while (page.Layouts() < layouts)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    // What the update left to repaint, painted as the screen shows it.
    double Paint()
    {
        const auto start = Clock::now();
        for (int pass = 0; pass < 3; ++pass) {  // the scene's queued updates, then the repaint they ask for
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        }
        return Ms(start);
    }
};

// Line 6 of screen 4 leads elsewhere than before: each call moves the link.
void MoveALink(Bench& bench)
{
    auto& to = bench.host.tables[4].lines[6].LineDestMenu;
    to = static_cast<std::uint8_t>(to == 28 ? 27 : 28);
}

}  // namespace

int main(int argc, char** argv)
{
    using kelvaro::bench::Figure;
    using kelvaro::bench::Repeat;
    using kelvaro::bench::Verdict;
    const int repetitions = kelvaro::bench::Repetitions(argc, argv, 5);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int kRounds = 20;
    std::printf("%62s %9s %9s %9s\n", "", "min", "median", "max");

    Verdict("model + layout + paint of the 44 screens, mean ms",
            Repeat(repetitions,
                   [] {
                       double whole = 0;
                       for (int round = 0; round < kRounds; ++round) {
                           Bench fresh;
                           const auto start = Clock::now();
                           fresh.Update();
                           fresh.WaitForLayout(1);
                           fresh.Paint();
                           whole += Ms(start);
                       }
                       return whole / kRounds;
                   }),
            "<=", 30);

    Bench bench;
    bench.Update();
    bench.WaitForLayout(1);
    bench.Paint();
    std::vector<double> stillUpdate;
    std::vector<double> stillPaint;
    Verdict("redraw after an edit that keeps the links, mean ms",
            Repeat(repetitions,
                   [&] {
                       double still = 0;
                       double update = 0;
                       double paint = 0;
                       for (int round = 0; round < kRounds; ++round) {
                           bench.host.tables[4].lines[1].LinePosY =
                               static_cast<std::int16_t>(100 + round);  // no link changes
                           const auto start = Clock::now();
                           update += bench.Update();
                           paint += bench.Paint();
                           still += Ms(start);
                       }
                       stillUpdate.push_back(update / kRounds);
                       stillPaint.push_back(paint / kRounds);
                       return still / kRounds;
                   }),
            "<=", 16);
    Figure("  of which the update, ms", kelvaro::bench::SpreadOf(stillUpdate));
    Figure("  of which the painting, ms", kelvaro::bench::SpreadOf(stillPaint));
    std::vector<double> relaid;
    Verdict("window's thread busy after an edit that moves a link, mean ms",
            Repeat(repetitions,
                   [&] {
                       double busy = 0;
                       double drawn = 0;
                       for (int round = 0; round < kRounds; ++round) {
                           MoveALink(bench);  // a link moves
                           const int layouts = bench.page.Layouts();
                           const auto start = Clock::now();
                           busy += bench.Update();
                           bench.WaitForLayout(layouts + 1);
                           bench.Paint();
                           drawn += Ms(start);
                       }
                       relaid.push_back(drawn / kRounds);
                       return busy / kRounds;
                   }),
            "<=", 16);
    Figure("  its new layout drawn, mean ms from the edit", kelvaro::bench::SpreadOf(relaid));
    // The new layout taken in and painted, once Graphviz is surely done: the window's thread alone.
    constexpr int kTakeIns = 5;
    Figure("  of which the window's thread, taking it in and painting it", Repeat(repetitions, [&] {
               double takeIn = 0;
               for (int round = 0; round < kTakeIns; ++round) {
                   MoveALink(bench);
                   const int layouts = bench.page.Layouts();
                   bench.Update();
                   QThread::msleep(200);
                   const auto start = Clock::now();
                   bench.WaitForLayout(layouts + 1);
                   bench.Paint();
                   takeIn += Ms(start);
               }
               return takeIn / kTakeIns;
           }));
    return 0;
}
