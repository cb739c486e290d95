/*
 * Wraps Qt's event delivery: an exception from a handler is turned into text inside the catch
 * block, shown after it, and the event is reported as not handled.
 */
#include "ui/app/kelvaro_application.h"

#include "ui/common/failure_report.h"

#include <optional>
#include <string>

namespace kelvaro {

KelvaroApplication::KelvaroApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Kelvaro"));
}

bool KelvaroApplication::notify(QObject* receiver, QEvent* event)
{
    std::optional<std::string> failure;
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        failure = CurrentFailureText();
    }
    ShowFailure(*failure);
    return false;
}

}  // namespace kelvaro
