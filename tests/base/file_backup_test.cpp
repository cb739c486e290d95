// The backup made before the first write: a whole copy beside the file, made once, never replaced.
#include "base/file_backup.h"
#include "tests/support/base/failure_matcher.h"
#include "tests/support/base/files.h"
#include "tests/support/base/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvaro {
namespace {

// Checks what asking for a backup returns and what it leaves on the disk, in a new temporary
// folder for each test. A copy just made gives its bare file name, one that is already there gives
// nullopt, and a failure carries a text saying that nothing was written. The backup's path is the
// executable's with .bak added, so the tests can put something in its place beforehand.
TEST(ExeBackup, MadeOnceAsAWholeCopyAndNeverReplaced)
{
    test::TempDir dir;
    const std::string exe = dir.File("gta_sa.exe");
    // The length is given because the text holds a zero byte: without it the string would end
    // after MZ, 2 bytes instead of 10, and a copy cut short at the zero would go unnoticed.
    test::WriteText(exe, std::string("MZ\0\x01 first", 10));
    EXPECT_EQ(MakeBackupIfMissing(exe), std::optional<std::string>("gta_sa.exe.bak"));
    EXPECT_EQ(test::ReadText(dir.File("gta_sa.exe.bak")), std::string("MZ\0\x01 first", 10));
    EXPECT_EQ(test::FileNamesIn(dir.Path()),
              (std::vector<std::string>{"gta_sa.exe", "gta_sa.exe.bak"}));  // nothing else

    test::WriteText(exe, "changed since");
    EXPECT_EQ(MakeBackupIfMissing(exe), std::nullopt);
    EXPECT_EQ(test::ReadText(dir.File("gta_sa.exe.bak")), std::string("MZ\0\x01 first", 10));
    EXPECT_EQ(BackupNote("gta_sa.exe.bak"), "A backup was saved as gta_sa.exe.bak.");
}

TEST(ExeBackup, AStepThatIsNotWantedMakesNothing)
{
    test::TempDir dir;
    test::WriteText(dir.File("gta_sa.exe"), "bytes");
    BackupStep skipped;
    skipped.wanted = false;
    skipped.Run(dir.File("gta_sa.exe"));
    EXPECT_FALSE(skipped.made);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(dir.File("gta_sa.exe.bak"))));
}

TEST(ExeBackup, AFileThatCannotBeReadGivesItsFailure)
{
    test::TempDir dir;
    EXPECT_THAT([&] { MakeBackupIfMissing(dir.File("missing.exe")); },
                test::FailsWith("Unable to read " + dir.File("missing.exe") + " for its backup; nothing was written"));
}

// Only a whole copy counts as the backup: anything else in its place refuses the write.
TEST(ExeBackup, AFolderOrAnEmptyFileInTheBackupsPlaceRefusesTheWrite)
{
    test::TempDir dir;
    const std::string exe = dir.File("gta_sa.exe");
    test::WriteText(exe, "bytes");
    const std::string bak = dir.File("gta_sa.exe.bak");
    std::filesystem::create_directory(std::filesystem::u8path(bak));
    EXPECT_THAT([&] { MakeBackupIfMissing(exe); },
                test::FailsWith(bak + " is a folder, not a backup; move it away so that Kelvaro can keep one; "
                                      "nothing was written"));
    // This also deletes an empty folder, which frees the name for the empty file written next.
    std::filesystem::remove(std::filesystem::u8path(bak));
    test::WriteText(bak, "");
    EXPECT_THAT([&] { MakeBackupIfMissing(exe); },
                test::FailsWith(bak + " is empty, so it is no backup; move it away so that Kelvaro can keep one; "
                                      "nothing was written"));
    // These bytes differ from the executable's and still count as its backup, so an older copy is
    // kept.
    test::WriteText(bak, "an old copy");
    EXPECT_EQ(MakeBackupIfMissing(exe), std::nullopt);
}

}  // namespace
}  // namespace kelvaro
