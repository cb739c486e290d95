// The one failure type of the program: it carries the exact text the user sees.
#pragma once

#include <stdexcept>
#include <string>

namespace kelvaro {

// A failure raised by the core and shown once, at the edge (window or command-line tool).
// what() is the user's text without the closing full stop; see WithFullStop.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text of a file error code: 2 "File not found", 3 "Invalid filename", 4 "Too many open files",
// 5 "File access denied", 100 "Read beyond end of file", 101 "Disk full", else "I/O error <code>".
std::string IoErrorText(int code);

// A file error of the executable's access: the text of its code, without the file's name, which the
// caller knows (the window shows the text alone, the command line names the file).
class FileFailure : public Failure {
public:
    explicit FileFailure(int code) : Failure(IoErrorText(code)) {}
    explicit FileFailure(const std::string& text) : Failure(text) {}
};

// Raises the file error with the given code.
[[noreturn]] void RaiseIoError(int code);

// File error codes with a fixed meaning.
constexpr int kIoFileNotFound = 2;
constexpr int kIoInvalidFilename = 3;
constexpr int kIoTooManyOpenFiles = 4;
constexpr int kIoAccessDenied = 5;
constexpr int kIoReadOnlyMedium = 19;
constexpr int kIoSharingViolation = 32;
constexpr int kIoReadBeyondEnd = 100;
constexpr int kIoDiskFull = 101;
constexpr int kIoFileNotAssigned = 102;

// "'<text>' is not a valid integer value"
std::string NotAnIntegerText(const std::string& text);
[[noreturn]] void RaiseNotAnInteger(const std::string& text);

// "Range check error"
constexpr const char* kRangeCheckText = "Range check error";
[[noreturn]] void RaiseRangeCheck();

// The text as a failure box shows it: a full stop is appended when the last character sorts after
// the full stop (letters and digits do; a blank, "!" or ")" do not).
std::string WithFullStop(const std::string& text);

}  // namespace kelvaro
