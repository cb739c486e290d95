// The one place where a failure raised by a command is caught and shown.
#pragma once

#include <QString>

#include <functional>
#include <string>

namespace kelvaro {

class UserDialogs;

// Where failures are shown; set once at start-up (tests set their own).
void SetFailureDialogs(UserDialogs* dialogs);

// The caption of failure boxes: the program file's name without folder, cut at its first full stop,
// every character after the first in lower case.
QString FailureCaption(const QString& programFilePath);

// The text of the exception being handled ("Out of memory" for a failed allocation).
std::string CurrentFailureText();

// Shows a failure with the full-stop rule; from another thread it is queued to the window's thread.
// A failure raised while a failure box is open is not shown a second time.
void ShowFailure(const std::string& text);

// Runs a command; a failure it raises ends it and is shown.
void RunCommand(const std::function<void()>& command);

}  // namespace kelvaro
