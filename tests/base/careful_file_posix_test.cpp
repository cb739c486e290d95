// What a replacement keeps of the file it replaces on POSIX systems: its mode, owner and group (or the
// write is refused), the backup's look, hard links named; and the temporary files of dead processes.
#include "base/careful_file.h"
#include "base/file_backup.h"
#include "tests/support/base/files.h"
#include "tests/support/base/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kelvaro {
namespace {

struct stat StatOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

constexpr uid_t kOther = 4321;  // a user and group no test process runs as
constexpr gid_t kOtherGroup = 4322;

TEST(CarefulFilePosix, AReplacementKeepsTheModeOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    test::TempDir dir;
    const std::string path = dir.File("own.gxt");
    test::WriteText(path, "old");
    ASSERT_EQ(::chown(path.c_str(), kOther, kOtherGroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(ReplaceFileWith(*FindSaveTarget(path), "new"), ReplaceOutcome::Replaced);
    const struct stat st = StatOf(path);
    EXPECT_EQ(st.st_uid, kOther);
    EXPECT_EQ(st.st_gid, kOtherGroup);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // The backup looks like the file it copies.
    EXPECT_EQ(MakeBackupIfMissing(path), std::optional<std::string>("own.gxt.bak"));
    const struct stat bak = StatOf(path + ".bak");
    EXPECT_EQ(bak.st_uid, kOther);
    EXPECT_EQ(bak.st_gid, kOtherGroup);
    EXPECT_EQ(bak.st_mode & 07777, 0640u);
}

// A user who may write a file but not give a new one its owner: refused, the file as it was.
TEST(CarefulFilePosix, AnOwnerThatCannotBeKeptRefusesTheWrite)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "running as another user needs root";
    test::TempDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    const std::string path = dir.File("shared.ini");
    test::WriteText(path, "old");
    ASSERT_EQ(::chown(path.c_str(), kOther, kOtherGroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {  // as nobody
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(100);
        const auto target = FindSaveTarget(path);
        ::_exit(target ? static_cast<int>(ReplaceFileWith(*target, "new")) : 101);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(ReplaceOutcome::OwnerNotKept));
    EXPECT_EQ(test::ReadText(path), "old");
    EXPECT_EQ(test::FileNamesIn(dir.Path()), std::vector<std::string>{"shared.ini"});
}

TEST(CarefulFilePosix, AFileWithOtherHardLinksIsToldOf)
{
    test::TempDir dir;
    const std::string path = dir.File("american.gxt");
    test::WriteText(path, "old");
    EXPECT_EQ(FindSaveTarget(path)->links, 1u);
    ASSERT_EQ(::link(path.c_str(), dir.File("linked.gxt").c_str()), 0);
    const SaveTarget target = *FindSaveTarget(path);
    EXPECT_EQ(target.links, 2u);
    ASSERT_EQ(ReplaceFileWith(target, "new"), ReplaceOutcome::Replaced);
    EXPECT_EQ(test::ReadText(dir.File("linked.gxt")), "old");
    EXPECT_EQ(HardLinksNote(path), "american.gxt had other hard links; they still hold the old bytes.");
}

// A temporary file whose process died is removed by the next write to its folder; one of a process
// still running, and any other file, stays.
TEST(CarefulFilePosix, TheNextWriteRemovesTheTemporariesOfDeadProcesses)
{
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    test::TempDir dir;
    const std::string dead = ".american.gxt.kelvaro-" + std::to_string(gone) + "-0123456789abcdef";
    const std::string running = ".menu.ini.kelvaro-1-0123456789abcdef";  // init never ends
    for (const std::string& name : {dead, running, std::string("notes.kelvaro-1-x"), std::string("german.gxt")})
        test::WriteText(dir.File(name), "left");
    ASSERT_EQ(ReplaceFileWith(*FindSaveTarget(dir.File("german.gxt")), "new"), ReplaceOutcome::Replaced);
    EXPECT_EQ(test::FileNamesIn(dir.Path()), (std::vector<std::string>{running, "german.gxt", "notes.kelvaro-1-x"}));
}

}  // namespace
}  // namespace kelvaro
