#include "file_in_use.h"

#include "tests/support/base/run_program.h"

#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvaro::test {

// A running program's own file: the system refuses to open it for writing.
struct FileInUse::Holder {
    int pid = -1;
};

FileInUse::FileInUse(const std::string& path) : holder_(std::make_unique<Holder>())
{
    std::filesystem::copy_file("/bin/sleep", path);
    ::chmod(path.c_str(), 0755);
    // StartProgram returns once the program runs from the file. No probe opens it for writing here:
    // one that overlapped the start made the exec fail ("Text file busy"), and the file was never in use.
    holder_->pid = StartProgram({path, "60"});
}

FileInUse::~FileInUse()
{
    if (holder_->pid > 0) {
        ::kill(holder_->pid, SIGKILL);
        WaitProgram(holder_->pid);
    }
}

}  // namespace kelvaro::test
