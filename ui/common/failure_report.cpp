/*
 * Turns exceptions into text and shows them through the registered dialogs. A command runs under
 * RunCommand, which takes the text while the exception is still alive and shows it after the
 * handler has ended. Without registered dialogs a failure is dropped silently.
 */
#include "ui/common/failure_report.h"

#include "base/failure.h"
#include "ui/common/user_dialogs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <new>
#include <optional>
#include <stdexcept>

namespace kelvaro {

namespace {
UserDialogs* g_dialogs = nullptr;
bool g_showing = false;
}  // namespace

void SetFailureDialogs(UserDialogs* dialogs) { g_dialogs = dialogs; }

QString FailureCaption(const QString& programFilePath)
{
    QString name = QFileInfo(programFilePath).fileName();
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    // For "/opt/KELVARO.bin.old" the cut leaves "KELVARO", which becomes "Kelvaro" here.
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

std::string CurrentFailureText()
{
    try {
        // Throws the current exception again just to sort it by type. It must be called from
        // inside a catch handler; with no exception in flight this would end the program.
        throw;
    } catch (const Failure& f) {
        return f.what();
    } catch (const std::bad_alloc&) {
        return "Out of memory";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown failure";
    }
}

void ShowFailure(const std::string& text)
{
    QCoreApplication* app = QCoreApplication::instance();
    // Widgets belong to the application's thread. The queued call carries its own copy of the
    // text, and the calling thread does not wait for the box.
    if (app && QThread::currentThread() != app->thread()) {
        QMetaObject::invokeMethod(
            app, [text] { ShowFailure(text); }, Qt::QueuedConnection);
        return;
    }
    if (!g_dialogs || g_showing)
        return;
    g_showing = true;
    const QString caption = FailureCaption(app ? QCoreApplication::applicationFilePath() : QStringLiteral("kelvaro"));
    g_dialogs->ShowFailure(QString::fromStdString(WithFullStop(text)), caption);
    g_showing = false;
}

void RunCommand(const std::function<void()>& command)
{
    std::optional<std::string> failure;
    try {
        command();
    } catch (...) {
        failure = CurrentFailureText();
    }
    // Shown outside the handler: the box runs its own event loop.
    if (failure)
        ShowFailure(*failure);
}

}  // namespace kelvaro
