// Time from the start of the process's main() to the main window's first paint, as the editor starts.
// Run it on a display (for example under Xvfb); it prints the figure and ends.
#include "ui/app/editor_windows.h"
#include "ui/app/kelvaro_application.h"

#include <QEvent>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

class FirstPaint : public QObject {
public:
    explicit FirstPaint(std::chrono::steady_clock::time_point start) : start_(start) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            const auto ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
            std::printf("start to first paint: %.1f ms\n", ms);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::chrono::steady_clock::time_point start_;
    bool done_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    const auto start = std::chrono::steady_clock::now();
    kelvaro::KelvaroApplication app(argc, argv);
    kelvaro::EditorWindows windows;
    FirstPaint probe(start);
    windows.FrmMain.installEventFilter(&probe);
    windows.Show();
    return app.exec();
}
