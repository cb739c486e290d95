// Files replaced carefully: the new bytes whole or the old ones, nothing left beside the file, and a
// file another program changed since it was found left as that program made it.
#include "base/careful_file.h"
#include "tests/support/base/failure_matcher.h"
#include "tests/support/base/files.h"
#include "tests/support/base/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

namespace kelvaro {
namespace {

namespace fs = std::filesystem;

TEST(CarefulFile, AReplacementLeavesTheNewBytesAndNothingElse)
{
    test::TempDir dir;
    const std::string path = dir.File("american.gxt");
    test::WriteText(path, "old bytes");
    const std::optional<SaveTarget> target = FindSaveTarget(path);
    ASSERT_TRUE(target);
    EXPECT_EQ(ReplaceFileWith(*target, "new bytes, longer"), ReplaceOutcome::Replaced);
    EXPECT_EQ(test::ReadText(path), "new bytes, longer");
    EXPECT_EQ(test::FileNamesIn(dir.Path()), std::vector<std::string>{"american.gxt"});

    EXPECT_TRUE(CreateFileWith(dir.File("new.bak"), "copy"));
    EXPECT_FALSE(CreateFileWith(dir.File("new.bak"), "other"));  // never over a name that is taken
    EXPECT_EQ(test::ReadText(dir.File("new.bak")), "copy");
    EXPECT_EQ(test::FileNamesIn(dir.Path()), (std::vector<std::string>{"american.gxt", "new.bak"}));
}

struct ChangeCase {
    const char* what;
    std::function<void(const std::string& path)> change;
};

// Another program's write between the read and the replacement would be lost: the replacement is
// refused and the file keeps that program's bytes.
TEST(CarefulFile, AFileChangedSinceItWasFoundIsLeftAsTheOtherProgramMadeIt)
{
    const ChangeCase cases[] = {
        {"rewritten in place, same size",
         [](const std::string& path) {
             test::WriteText(path, "THE bytes");
             fs::last_write_time(fs::u8path(path), fs::last_write_time(fs::u8path(path)) + std::chrono::seconds(5));
         }},
        {"replaced by another file",
         [](const std::string& path) {
             test::WriteText(path + ".other", "the bytes");
             fs::rename(fs::u8path(path + ".other"), fs::u8path(path));
         }},
        {"grown", [](const std::string& path) { test::WriteText(path, "the bytes and more"); }},
        {"removed", [](const std::string& path) { fs::remove(fs::u8path(path)); }},
    };
    for (const ChangeCase& c : cases) {
        test::TempDir dir;
        const std::string path = dir.File("menu.ini");
        test::WriteText(path, "the bytes");
        const std::optional<SaveTarget> target = FindSaveTarget(path);
        ASSERT_TRUE(target) << c.what;
        c.change(path);
        const std::vector<std::string> after = test::FileNamesIn(dir.Path());
        EXPECT_EQ(ReplaceFileWith(*target, "Kelvaro's bytes"), ReplaceOutcome::ChangedMeanwhile) << c.what;
        EXPECT_EQ(test::FileNamesIn(dir.Path()), after) << c.what;
        EXPECT_THAT([&] { ReplaceFileOrRaise(*target, "Kelvaro's bytes", "unused"); },
                    test::FailsWith(target->path +
                                    " was changed by another program since Kelvaro read it; nothing was written"))
            << c.what;
    }
    // A file that was not there when the save was planned, and is now.
    test::TempDir dir;
    const std::optional<SaveTarget> none = FindSaveTarget(dir.File("menu.ini"));
    ASSERT_TRUE(none && !none->exists);
    test::WriteText(dir.File("menu.ini"), "another program's");
    EXPECT_EQ(ReplaceFileWith(*none, "Kelvaro's"), ReplaceOutcome::ChangedMeanwhile);
    EXPECT_EQ(test::ReadText(dir.File("menu.ini")), "another program's");
}

}  // namespace
}  // namespace kelvaro
