// What the command-line tool's commands share: exit codes, the usage error, opening an executable as
// the editor opens it, and naming the file a failure concerns.
#pragma once

#include "base/failure.h"
#include "base/key_lookup.h"
#include "exe/exe_binding.h"
#include "exe/file_access.h"
#include "exe/open_sequence.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace kelvaro {

constexpr int kExitDone = 0;
constexpr int kExitRejected = 1;
constexpr int kExitFailure = 2;

// A wrong use of the command line: its reason, said before a short usage.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A failure of the executable's file named with the file, as the user gave it.
template <typename Command>
auto NamingExe(const std::string& exe, Command command) -> decltype(command())
{
    try {
        return command();
    } catch (const FileFailure& failure) {
        throw Failure(exe + ": " + failure.what());
    }
}

// Says that the executable was rejected; the exit code for it.
int Rejected();

// An executable opened as the editor opens it: the Open sequence with the shipped key names, then
// bound to the file.
struct OpenedExe {
    OpenOutcome outcome;
    ExeBinding binding;
    KeyLookup keyNames;  // the shipped dictionary of key texts
};

// Every command that works on an executable opens it here; nothing when it was rejected. The
// reading commands open it for reading only, so that they work where only an administrator writes.
std::optional<OpenedExe> OpenAccepted(const std::string& exe, ExeAccess access = ExeAccess::ReadOnly);

// The folder a file lies in, "." for a bare file name.
std::string FolderOf(const std::string& file);

}  // namespace kelvaro
