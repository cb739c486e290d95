/*
 * Fills a temporary folder with files that a program must refuse and records, for each one, the
 * error text to expect and how the test has to run it. Some cases are damaged copies of a good
 * executable, others are obstacles from the file system such as a folder, a missing path or a file
 * in use. The last case keeps a child process running, which the destructor ends. Snapshot and
 * Exists let a test look at a path before and after an attempt and compare.
 */
#include "bad_executables.h"

#include "exe_builder.h"
#include "run_program.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace kelvaro::test {

BadExecutables::BadExecutables()
{
    // Only records a case and creates nothing: the file has to be made separately, or left out on
    // purpose for the missing ones. The path is always built under dir_.
    const auto add = [this](const std::string& name, const std::string& file, const std::string& text,
                            bool rejected = false, bool unprivileged = false) {
        cases_.push_back({name, dir_.File(file), text, rejected, unprivileged});
    };
    const std::string rejectedText = "Invalid gta_sa.exe !";

    WriteText(dir_.File("empty.exe"), "");
    add("empty", "empty.exe", rejectedText, true);
    ExeBuilder(10, 0).Write(dir_.File("ten.exe"));
    add("ten bytes", "ten.exe", rejectedText, true);
    ExeBuilder(100000, 0x90).Write(dir_.File("nosig.exe"));
    add("no signature", "nosig.exe", rejectedText, true);

    ExeLayout layout;
    auto cut = GoodExecutable(layout).Bytes();
    cut.resize(cut.size() - 5);  // picture signature stays, a menu signature is cut off at the end
    // Overwrites the last five bytes with the start of the signature, so a search that compares
    // without checking the remaining length would read past the end here.
    std::copy(MenuSignatureA.begin(), MenuSignatureA.begin() + 5, cut.end() - 5);
    ExeBuilder b(cut.size());
    b.Put(0, cut);
    auto noMenu = b.Bytes();
    std::fill(noMenu.begin() + layout.MenuBase - 4, noMenu.begin() + layout.MenuBase, 0);  // the real one gone
    WriteBytes(dir_.File("cutoff.exe"), noMenu);
    add("signature cut off at the end", "cutoff.exe", rejectedText, true);

    ExeLayout late;
    late.size = 20000;
    // The block takes 24944 - 15000 = 9944 bytes, but a file of 20000 bytes has only 5000 left
    // after MenuBase.
    late.MenuBase = 15000;  // the block would run to 24944
    late.PictureBase = 1000;
    late.tables.clear();
    GoodExecutable(late).Write(dir_.File("blockpast.exe"));
    add("block past the end", "blockpast.exe", "Read beyond end of file");

    ExeLayout pic;
    pic.size = static_cast<std::size_t>(pic.PictureBase) + 317;
    auto picBytes = GoodExecutable(pic).Bytes();
    // Leaves 316 bytes from PictureBase to the end, one short of the 317 the layout was sized for.
    picBytes.resize(picBytes.size() - 1);
    WriteBytes(dir_.File("picturepast.exe"), picBytes);
    add("picture block past the end", "picturepast.exe", "Read beyond end of file");

    ::mkdir(dir_.File("folder.exe").c_str(), 0755);
    add("a directory", "folder.exe", "File access denied");
    add("a missing file", "missing.exe", "File not found");
    add("a missing folder", "nofolder/gta_sa.exe", "Invalid filename");

    GoodExecutable().Write(dir_.File("readonly.exe"));
    ::chmod(dir_.File("readonly.exe").c_str(), 0444);
    // Mode 0444 does not stop root, so this case is flagged to be run as an unprivileged user.
    add("read-only as an unprivileged user", "readonly.exe", "File access denied", false, true);

    const int fd = ::open(dir_.File("huge.exe").c_str(), O_CREAT | O_WRONLY, 0644);
    if (fd >= 0) {
        if (::ftruncate(fd, std::int64_t{1} << 31) != 0) {
        }
        ::close(fd);
    }
    add("2 GiB (sparse)", "huge.exe", "File is too large: executables of 2 GiB or more are not searched");

    // A program's own file while it runs: the system refuses to open it for writing.
    std::filesystem::copy_file("/bin/sleep", dir_.File("running.exe"));
    ::chmod(dir_.File("running.exe").c_str(), 0755);
    // The program sleeps for 60 seconds, so the tests that use this case have to be done with it
    // by then.
    runningPid_ = StartProgram({dir_.File("running.exe"), "60"});
    // At most 200 rounds of 5 ms, about one second. An open that succeeds means the file is not
    // busy yet, and the handle is closed again before the next try.
    for (int i = 0; i < 200; ++i) {  // until the program has really started from the file
        const int probe = ::open(dir_.File("running.exe").c_str(), O_RDWR);
        if (probe < 0)
            break;
        ::close(probe);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    add("a running program's file", "running.exe", "I/O error 32");
}

BadExecutables::~BadExecutables()
{
    // The check matters because kill treats 0 and negative ids as process groups or as every
    // process it may signal. Waiting after the kill reaps the child before dir_ is destroyed.
    if (runningPid_ > 0) {
        ::kill(runningPid_, SIGKILL);
        WaitProgram(runningPid_);
    }
}

std::string Snapshot(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return "<missing>";
    if (!S_ISREG(st.st_mode))
        return "<not a file>";
    // Above 64 MiB (1 << 26 bytes) the size and modification time stand in for the content, so the
    // 2 GiB case is never read into memory.
    if (st.st_size > (1 << 26))
        return "<large " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtime) + ">";
    return ReadText(path);
}

// True for folders as well as files; a path that stat cannot reach for whatever reason counts as
// absent.
bool Exists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

}  // namespace kelvaro::test
