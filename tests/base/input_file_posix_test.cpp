// What only POSIX systems have: a device, and named pipes with and without a program writing.
#include "base/input_file.h"
#include "tests/support/base/failure_matcher.h"
#include "tests/support/base/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace kelvaro {
namespace {

TEST(InputFilePosix, ADeviceIsNotAFile)
{
    EXPECT_THAT([] { ReadBoundedFileOrRaise("/dev/zero", kGxtFileLimit, "GXT file"); },
                test::FailsWith("/dev/zero is not a file"));
}

// A pipe nobody writes into reads as empty at once; one a program writes into reads to its end.
TEST(InputFilePosix, APipeIsReadWithoutWaitingForAWriter)
{
    test::TempDir dir;
    const std::string fifo = dir.File("pipe.ini");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ReadBoundedFileOrRaise(fifo, kIniFileLimit, "INI file"), "");

    // A program that has the pipe open for writing, as a shell's process substitution has: the read
    // waits for its bytes and its end.
    const int holder = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // lets the writer's open return
    ASSERT_GE(holder, 0);
    const int writer = ::open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    std::thread writing([writer] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the read below is waiting by now
        const std::string text = "[Table_0]\r\n";
        for (int i = 0; i < 3; ++i)
            (void)!::write(writer, text.data(), text.size());
        ::close(writer);
    });
    EXPECT_EQ(ReadBoundedFileOrRaise(fifo, kIniFileLimit, "INI file"), "[Table_0]\r\n[Table_0]\r\n[Table_0]\r\n");
    writing.join();
    ::close(holder);
}

TEST(InputFilePosix, APipeLongerThanTheLimitIsRefused)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::thread writer([&] {
        const std::string chunk(4096, 'x');
        for (int i = 0; i < 4; ++i)
            if (::write(fds[1], chunk.data(), chunk.size()) < 0)
                break;
        ::close(fds[1]);
    });
    const std::string path = "/dev/fd/" + std::to_string(fds[0]);
    EXPECT_THAT([&] { ReadBoundedFileOrRaise(path, 10000, "fonts.dat"); },
                test::FailsWith(path + " is larger than 10000 bytes, more than any fonts.dat has"));
    // The writer ends before the pipe's last reader closes: its 16 KiB fit in the pipe, so it never
    // waits, and it never writes into a closed pipe (SIGPIPE).
    writer.join();
    ::close(fds[0]);
}

}  // namespace
}  // namespace kelvaro
