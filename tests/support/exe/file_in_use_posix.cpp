#include "file_in_use.h"

#include "tests/support/base/run_program.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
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
    holder_->pid = StartProgram({path, "60"});
    for (int i = 0; i < 200; ++i) {  // until the program has really started from the file
        const int probe = ::open(path.c_str(), O_RDWR);
        if (probe < 0)
            break;
        ::close(probe);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

FileInUse::~FileInUse()
{
    if (holder_->pid > 0) {
        ::kill(holder_->pid, SIGKILL);
        WaitProgram(holder_->pid);
    }
}

}  // namespace kelvaro::test
