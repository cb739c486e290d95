// Files read whole with a bound: regular files only (and pipes, on systems that have them), a folder
// or a device refused by name, a file larger than its kind ever is refused before it is read.
#include "base/input_file.h"
#include "tests/support/base/failure_matcher.h"
#include "tests/support/base/files.h"
#include "tests/support/base/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kelvaro {
namespace {

TEST(InputFile, ReadsARegularFileWholeUpToItsLimit)
{
    test::TempDir dir;
    test::WriteText(dir.File("a.ini"), "[KEYS]\r\nA=1\r\n");
    EXPECT_EQ(ReadBoundedFileOrRaise(dir.File("a.ini"), 13, "INI file"), "[KEYS]\r\nA=1\r\n");
    EXPECT_THAT([&] { ReadBoundedFileOrRaise(dir.File("a.ini"), 12, "INI file"); },
                test::FailsWith(dir.File("a.ini") + " is larger than 12 bytes, more than any INI file has"));
    test::WriteText(dir.File("empty"), "");
    EXPECT_EQ(ReadBoundedFileOrRaise(dir.File("empty"), 0, "file"), "");
}

TEST(InputFile, AFolderOrAMissingFileIsRefusedByName)
{
    test::TempDir dir;
    std::filesystem::create_directory(std::filesystem::u8path(dir.File("text")));
    EXPECT_THAT([&] { ReadBoundedFileOrRaise(dir.File("text"), kGxtFileLimit, "GXT file"); },
                test::FailsWith(dir.File("text") + " is a folder"));
    EXPECT_THAT([&] { ReadBoundedFileOrRaise(dir.File("none.gxt"), kGxtFileLimit, "GXT file"); },
                test::FailsWith("Unable to read " + dir.File("none.gxt")));
    EXPECT_EQ(ReadBoundedFile(dir.File("text"), kIniFileLimit), std::nullopt);
}

// A huge file is refused by its size alone: a sparse file of 3 GiB is never read.
TEST(InputFile, AFileLargerThanItsKindIsRefusedBeforeItIsRead)
{
    test::TempDir dir;
    const std::string big = dir.File("big.gxt");
    {
        std::ofstream(std::filesystem::u8path(big), std::ios::binary) << "TABL";
    }
    std::filesystem::resize_file(std::filesystem::u8path(big), std::uintmax_t{3} << 30);
    InputFile file(big);
    std::string bytes;
    EXPECT_EQ(file.ReadInto(bytes, 4), 4u);
    EXPECT_THAT([&] { file.ReadRest(bytes, kGxtFileLimit, "GXT file"); },
                test::FailsWith(big + " is larger than 67108864 bytes, more than any GXT file has"));
    EXPECT_EQ(bytes.size(), 4u);
}

}  // namespace
}  // namespace kelvaro
