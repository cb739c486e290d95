#include "exe/failure.h"
#include "exe/file_access.h"
#include "tests/support/exe_builder.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kelvaro {
namespace {

using test::TempDir;

std::string OpenFailure(const std::string& path)
{
    try {
        FileAccess f(path);
    } catch (const Failure& e) {
        return e.what();
    }
    return "opened";
}

TEST(FileAccess, OpenFailuresCarryTheirTexts)
{
    TempDir dir;
    ::mkdir(dir.File("folder").c_str(), 0755);
    test::WriteText(dir.File("plain"), "x");
    EXPECT_EQ(OpenFailure(dir.File("missing.exe")), "File not found");
    EXPECT_EQ(OpenFailure(dir.File("no-such-folder/gta_sa.exe")), "Invalid filename");
    EXPECT_EQ(OpenFailure(dir.File("plain/below-a-file")), "Invalid filename");
    EXPECT_EQ(OpenFailure(""), "Invalid filename");
    EXPECT_EQ(OpenFailure(dir.File("folder")), "File access denied");
    EXPECT_EQ(OpenFailure("/dev/null"), "File access denied");
    EXPECT_EQ(OpenFailure(dir.File("plain")), "opened");
}

TEST(FileAccess, NeverCreatesAFile)
{
    TempDir dir;
    EXPECT_EQ(OpenFailure(dir.File("new.exe")), "File not found");
    struct stat st {};
    EXPECT_NE(::stat(dir.File("new.exe").c_str(), &st), 0);
}

TEST(FileAccess, ReadsAndWritesExactlyAtAbsolutePositions)
{
    TempDir dir;
    test::WriteText(dir.File("f"), "0123456789");
    {
        FileAccess f(dir.File("f"));
        EXPECT_EQ(f.Size(), 10);
        std::uint8_t buf[4];
        f.ReadAt(6, buf, 4);
        EXPECT_EQ(std::string(buf, buf + 4), "6789");
        const std::uint8_t put[] = {'a', 'b'};
        f.WriteAt(2, put, 2);
        try {
            f.ReadAt(7, buf, 4);
            FAIL() << "short read accepted";
        } catch (const Failure& e) {
            EXPECT_STREQ(e.what(), "Read beyond end of file");
        }
    }
    EXPECT_EQ(test::ReadText(dir.File("f")), "01ab456789");
}

}  // namespace
}  // namespace kelvaro
