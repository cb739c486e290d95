/*
 * Runs programs with fork and exec, in two ways. RunProgram gathers both output streams until they
 * close and then waits for the exit, while StartProgram returns as soon as the exec has succeeded
 * and leaves the process to be collected by WaitProgram. Both children end in Exec, which never
 * returns.
 */
#include "run_program.h"

#include "temp_dir.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <stdexcept>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kelvaro::test {

namespace {

// In the child: runs the program, or writes why it could not to failureFd (when given) and ends.
[[noreturn]] void Exec(const std::vector<std::string>& argv, int failureFd = -1)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // execvp needs a null pointer after the last argument. The argv given must hold at least the
    // program name.
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    // Reached only when execvp failed. errno is saved first because the write may change it, and
    // _exit keeps the child from flushing buffers or running exit handlers inherited from the test
    // process.
    const int error = errno;
    if (failureFd >= 0)
        (void)!::write(failureFd, &error, sizeof error);
    ::_exit(127);
}

}  // namespace

ProgramResult RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv)
{
    int outPipe[2];
    int errPipe[2];
    if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::dup2(outPipe[1], 1);
        ::dup2(errPipe[1], 2);
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        // putenv keeps the pointer instead of copying, which works because the strings live until
        // the exec. Only the child's environment changes.
        for (const std::string& e : extraEnv)
            ::putenv(const_cast<char*>(e.c_str()));
        Exec(argv);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    ProgramResult result;
    // Both pipes are watched together: draining one first could hang if the child filled the other
    // and blocked. The parent's write ends are closed by now, or the end of the output would never
    // arrive.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    int open = 2;
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buf[4096];
            const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                (i == 0 ? result.out : result.err).append(buf, static_cast<std::size_t>(n));
            } else {
                ::close(fds[i].fd);
                // poll skips entries with a negative descriptor, so a finished stream is not
                // reported again.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A death by signal is reported as a shell does: SIGKILL, number 9, gives 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

int StartProgram(const std::vector<std::string>& argv, bool stopAtExec)
{
    // The exec closes this pipe: its end is the sign that the program runs from its own file. Until
    // then the program may not have started at all, and a caller that went on at once would race it.
    int started[2];
    if (::pipe2(started, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::close(started[0]);
        if (stopAtExec)
            ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        const int devnull = ::open("/dev/null", O_RDWR);
        ::dup2(devnull, 1);
        ::dup2(devnull, 2);
        Exec(argv, started[1]);
    }
    ::close(started[1]);
    // A successful exec closes the pipe and the read returns 0. A failed one sends its errno, so
    // got is positive and error holds the reason.
    int error = 0;
    ssize_t got = 0;
    do
        got = ::read(started[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    ::close(started[0]);
    if (got > 0) {
        // The child has already failed, but it must still be reaped or it stays a zombie.
        WaitProgram(pid);
        throw std::runtime_error("Cannot start " + argv.at(0) + ": " + std::strerror(error));
    }
    return pid;
}

int WaitProgram(int pid)
{
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool RunningAsRoot() { return ::geteuid() == 0; }

ProgramResult RunProgramUnprivileged(const std::string& program, const std::vector<std::string>& args)
{
    std::vector<std::string> argv{program};
    if (RunningAsRoot()) {
        // A copy in a folder everyone may enter: the build folder may lie where the other user cannot go.
        static const TempDir copyDir;
        const std::string copy = copyDir.File(std::filesystem::path(program).filename().string());
        std::filesystem::copy_file(program, copy, std::filesystem::copy_options::overwrite_existing);
        ::chmod(copy.c_str(), 0755);
        argv = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", copy};
    }
    // The arguments follow either the program itself or the copy behind the setpriv options.
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv);
}

}  // namespace kelvaro::test
