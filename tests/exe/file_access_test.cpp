/*
 * Opens real files in a temporary folder through FileAccess and checks what callers rely on: the
 * failure text for each kind of bad path, that a failed open leaves no new file behind, and that
 * reads and writes touch exactly the bytes asked for.
 */
#include "exe/file_access.h"
#include "tests/support/base/failure_matcher.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/exe/bad_executables.h"
#include "tests/support/exe/exe_builder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvaro {
namespace {

using test::FailsWith;
using test::TempDir;

// The object is gone on return, so a failure seen by the tests comes from opening alone.
void Open(const std::string& path) { FileAccess file(path); }

TEST(FileAccess, OpenFailuresCarryTheirTexts)
{
    TempDir dir;
    std::filesystem::create_directory(dir.File("folder"));
    test::WriteText(dir.File("plain"), "x");
    // A missing name in an existing folder is told apart from a path whose folder is missing or is
    // a plain file.
    const std::pair<std::string, const char*> cases[] = {
        {dir.File("missing.exe"), "File not found"},
        {dir.File("no-such-folder/gta_sa.exe"), "Invalid filename"},
        {dir.File("plain/below-a-file"), "Invalid filename"},
        {"", "Invalid filename"},
        {dir.File("folder"), "File access denied"},
#ifdef _WIN32
        {"NUL", "File access denied"},
#else
        {"/dev/null", "File access denied"},
#endif
    };
    for (const auto& [path, text] : cases)
        EXPECT_THAT([&] { Open(path); }, FailsWith(text)) << path;
    EXPECT_NO_THROW(Open(dir.File("plain")));
}

TEST(FileAccess, NeverCreatesAFile)
{
    TempDir dir;
    EXPECT_THAT([&] { Open(dir.File("new.exe")); }, FailsWith("File not found"));
    EXPECT_FALSE(test::Exists(dir.File("new.exe")));
}

TEST(FileAccess, ReadsAndWritesExactlyAtAbsolutePositions)
{
    TempDir dir;
    test::WriteText(dir.File("f"), "0123456789");
    {
        // The inner block ends the object's life before the file is read back.
        FileAccess f(dir.File("f"));
        EXPECT_EQ(f.Size(), 10);
        std::uint8_t buf[4];
        f.ReadAt(6, buf, 4);
        EXPECT_EQ(std::string(buf, buf + 4), "6789");
        const std::uint8_t put[] = {'a', 'b'};
        f.WriteAt(2, put, 2);
        // Four bytes from 7 would end at 11 in a file of 10: the read fails and does not return
        // the three that exist.
        EXPECT_THAT([&] { f.ReadAt(7, buf, 4); }, FailsWith("Read beyond end of file"));
    }
    EXPECT_EQ(test::ReadText(dir.File("f")), "01ab456789");
}

}  // namespace
}  // namespace kelvaro
