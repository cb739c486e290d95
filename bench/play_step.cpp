// A step of Play in the whole window, on the stock tables with a game folder of the stock files'
// shapes: the time from a key (Enter, or Esc going back) to the next screen painted with the game's
// glyphs and artwork, target 16 ms or less. The window switches the table list, the grid and the
// preview as for any table change. The first visit of each screen (its picture decoded then) and the
// later ones are given apart. Runs offscreen; prints and ends.
#include "figures.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/exe/exe_builder.h"
#include "tests/support/game/game_folder_writer.h"
#include "tests/ui/fake_dialogs.h"
#include "ui/main_window/frm_main.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSettings>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kDisplaySetup = 4;

double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

struct Timing {
    double total = 0;
    double worst = 0;
    int steps = 0;

    void Add(double ms)
    {
        total += ms;
        worst = std::max(worst, ms);
        ++steps;
    }
    double Mean() const { return steps ? total / steps : 0; }
};

class Player {
public:
    explicit Player(kelvaro::TFrmMain& window) : w_(window) {}

    // Presses a key on the frame and waits for what the window does with it, the frame painted.
    double Press(int key)
    {
        const auto start = Clock::now();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w_.PreviewCanvas, &press);
        QCoreApplication::processEvents();  // the page's one redraw after the events at hand
        w_.PreviewCanvas->repaint();
        return Ms(start);
    }

    int Screen() const { return w_.MenuTableList->currentRow(); }

private:
    kelvaro::TFrmMain& w_;
};

}  // namespace

int main(int argc, char** argv)
{
    const int repetitions = kelvaro::bench::Repetitions(argc, argv, 5);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kelvaro::test::TempDir scratch;
    qputenv("HOME", QByteArray::fromStdString(scratch.Path()));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(scratch.File("config")));  // never the user's settings

    // The game folder beside the executable, which the page reads as the game folder.
    kelvaro::test::GameFolderPlan plan;
    plan.stockShapes = true;
    plan.texts = kelvaro::test::ShippedKeyTexts();
    kelvaro::test::WriteGameFolder(scratch.Path(), plan);
    kelvaro::test::ExeLayout exe;
    exe.tables = kelvaro::test::GameTables();
    kelvaro::test::GoodExecutable(exe).Write(scratch.File("gta_sa.exe"));

    kelvaro::test::FakeDialogs dialogs;
    kelvaro::TFrmMain window(dialogs, scratch.Path() + "/");
    window.resize(900, 700);
    window.show();
    dialogs.answers.push_back(QString::fromStdString(scratch.File("gta_sa.exe")));
    window.btnExecute->click();
    window.Groups->setCurrentWidget(window.PreviewPage);
    window.PreviewPage->Play->Start(kelvaro::MenuPlay::From::MainMenu);
    QCoreApplication::processEvents();
    window.PreviewCanvas->repaint();
    if (!window.PreviewCanvas->ShowsGameFiles()) {
        std::printf("the preview does not show the game folder's files\n");
        return 1;
    }

    // Main Menu > Options > Display Setup and back, over and over: each Enter and Esc shows a screen.
    Player player(window);
    Timing first;
    constexpr int kRounds = 10;
    std::vector<double> worst;
    const auto walk = [&](bool firstRound) {
        Timing later;
        for (int round = 0; round < (firstRound ? 1 : kRounds); ++round) {
            Timing& timing = firstRound ? first : later;
            player.Press(Qt::Key_Down);
            timing.Add(player.Press(Qt::Key_Return));  // Options
            player.Press(Qt::Key_Down);
            player.Press(Qt::Key_Down);
            timing.Add(player.Press(Qt::Key_Return));  // Display Setup
            if (firstRound && player.Screen() != kDisplaySetup) {
                std::printf("the walk did not reach Display Setup (table %d)\n", player.Screen());
                std::exit(1);
            }
            timing.Add(player.Press(Qt::Key_Escape));
            timing.Add(player.Press(Qt::Key_Escape));
            if (firstRound && player.Screen() != kelvaro::kMainMenuScreen) {
                std::printf("the walk did not come back to the main menu (table %d)\n", player.Screen());
                std::exit(1);
            }
        }
        if (!firstRound)
            worst.push_back(later.worst);
        return later.Mean();
    };
    walk(true);
    std::printf("%62s %9s %9s %9s\n", "", "min", "median", "max");
    std::printf("%-62s %9.3f\n", "a step's first visit (the screen's picture decoded), mean ms", first.Mean());
    kelvaro::bench::Verdict("a step: Enter or Esc to the next screen painted, mean of 40, ms",
                            kelvaro::bench::Repeat(repetitions, [&] { return walk(false); }), "<=", 16);
    kelvaro::bench::Figure("the same, slowest of 40, ms", kelvaro::bench::SpreadOf(worst));
    return 0;
}
