// kelvaro-cli mod make and mod show: a mod made from two copies of a game folder names the fields and
// texts that differ, and shows them back one a line; a mod that cannot be read names its line.
#include "tests/cli/cli_runner.h"
#include "tests/support/base/files.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/exe/exe_builder.h"
#include "tests/support/game/gxt_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvaro {
namespace {

// A game folder: the stock tables with `change` made, and an American GXT with these texts.
std::string WriteCopy(const test::TempDir& dir, const std::string& name, void (*change)(test::ExeLayout&),
                      const std::vector<test::GxtEntry>& texts)
{
    std::filesystem::create_directories(std::filesystem::u8path(dir.File(name + "/text")));
    test::ExeLayout layout;
    layout.tables = test::GameTables();
    change(layout);
    test::GoodExecutable(layout).Write(dir.File(name + "/gta_sa.exe"));
    test::GxtContents gxt;
    gxt.main = texts;
    test::WriteText(dir.File(name + "/text/american.gxt"), test::GxtBytes(gxt));
    return dir.File(name + "/gta_sa.exe");
}

// The modder's two copies (the stock one and one with String 3 of Options leading to screen 5 and
// FEH_DIS reworded), the mod made from them, and a copy whose Options line 3 leads to 36 instead.
struct ModderCopies {
    explicit ModderCopies(const test::TempDir& dir)
        : before(WriteCopy(
              dir, "before", [](test::ExeLayout&) {}, kStockTexts)),
          after(WriteCopy(dir, "after", [](test::ExeLayout& layout) { layout.tables[33].lines[2].LineDestMenu = 5; },
                          {{"FEH_DIS", "Display setup"}})),
          other(WriteCopy(
              dir, "other", [](test::ExeLayout& layout) { layout.tables[33].lines[2].LineDestMenu = 36; },
              kStockTexts)),
          mod(dir.File("menus.mod"))
    {
        made = test::RunCli({"mod", "make", before, after, mod}).exitCode;
    }
    static inline const std::vector<test::GxtEntry> kStockTexts = {{"FEH_DIS", "Display"}};
    std::string before, after, other, mod;
    int made = -1;
};

TEST(CliMod, MakeWritesEveryDifferenceAndShowListsThem)
{
    test::TempDir dir;
    const std::string before =
        WriteCopy(dir, "before", [](test::ExeLayout&) {}, {{"FEP_STA", "Stats"}, {"FEH_DIS", "Display"}});
    const std::string after = WriteCopy(dir, "after",
                                        [](test::ExeLayout& layout) {
                                            layout.tables[33].lines[2].LineDestMenu = 5;
                                            layout.tables[4].UnkByte1 = 7;
                                        },
                                        {{"FEP_STA", "Stats"}, {"FEH_DIS", "Display ~n~ setup"}, {"NEWKEY", "New"}});
    const std::string mod = dir.File("menus.mod");
    const auto made = test::RunCli({"mod", "make", "--name", "Menus", before, after, mod});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(made.out, "2 fields and 2 texts written to " + mod + ".\n");
    const std::string text = test::ReadText(mod);
    EXPECT_EQ(text.substr(0, text.find("Text")),
              "Kelvaro mod 1\nName: Menus\nBuild: unknown build\n"
              "Table 4, head, Unknown 1: " +
                  std::to_string(test::GameTables()[4].UnkByte1) +
                  " -> 7\n"
                  "Table 33, String 3, Dest. menu: " +
                  std::to_string(test::GameTables()[33].lines[2].LineDestMenu) + " -> 5\n");
    EXPECT_NE(text.find("Text american, FEH_DIS: \"Display\" -> \"Display ~n~ setup\"\n"), std::string::npos);
    EXPECT_NE(text.find(": absent -> \"New\"\n"), std::string::npos);  // a key no table uses: by its hash

    const auto shown = test::RunCli({"mod", "show", mod});
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_EQ(shown.out, text.substr(text.find('\n') + 1));

    // Made again over the old file, with nothing to change.
    const auto nothing = test::RunCli({"mod", "make", before, before, mod});
    EXPECT_EQ(nothing.exitCode, 0);
    EXPECT_EQ(nothing.out, "0 fields and 0 texts written to " + mod + ".\n");
    EXPECT_EQ(test::ReadText(mod), "Kelvaro mod 1\nBuild: unknown build\n");
}

// mod check: 0 on the copy it was made from, 1 on the copy that holds it, 2 on one that conflicts.
TEST(CliMod, CheckSaysWhetherTheModApplies)
{
    test::TempDir dir;
    const ModderCopies copies(dir);
    ASSERT_EQ(copies.made, 0);
    const std::string &before = copies.before, &after = copies.after, &other = copies.other, &mod = copies.mod;

    const auto clean = test::RunCli({"mod", "check", mod, before});
    EXPECT_EQ(clean.exitCode, 0) << clean.err;
    EXPECT_EQ(clean.out, "The mod applies to " + before + ": 2 changes to make, 0 made already.\n");
    const auto applied = test::RunCli({"mod", "check", mod, after});
    EXPECT_EQ(applied.exitCode, 1);
    EXPECT_EQ(applied.out, "The mod is applied to " + after + " already.\n");
    const auto conflict = test::RunCli({"mod", "check", mod, other});
    EXPECT_EQ(conflict.exitCode, 2);
    EXPECT_EQ(conflict.err, "Table 33, String 3, Dest. menu holds 36; the mod expects " +
                                std::to_string(test::GameTables()[33].lines[2].LineDestMenu) + " and sets 5\n");
    EXPECT_EQ(conflict.out, "The mod does not apply to " + other + ": 1 conflict.\n");
    const auto rejected = test::RunCli({"mod", "check", mod, dir.File("before/text/american.gxt")});
    EXPECT_EQ(rejected.exitCode, 2);
}

// A modder's mod on a player's copy: applied after the backups, applied once only, taken off again;
// on a copy where it conflicts, nothing is written.
TEST(CliMod, ApplyAndRemoveOnAnotherCopy)
{
    test::TempDir dir;
    const ModderCopies copies(dir);
    ASSERT_EQ(copies.made, 0);
    const std::string &after = copies.after, &other = copies.other, &mod = copies.mod;
    const std::string player = WriteCopy(
        dir, "player", [](test::ExeLayout&) {}, ModderCopies::kStockTexts);
    const auto original = test::ReadBytes(player);

    const auto applied = test::RunCli({"mod", "apply", mod, player});
    EXPECT_EQ(applied.exitCode, 0) << applied.err;
    EXPECT_EQ(applied.out,
              "A backup was saved as american.gxt.bak.\nA backup was saved as gta_sa.exe.bak.\n"
              "Applied 2 changes.\n");
    EXPECT_EQ(test::ReadBytes(player), test::ReadBytes(after));
    EXPECT_EQ(test::RunCli({"mod", "check", mod, player}).exitCode, 1);
    const auto again = test::RunCli({"mod", "apply", mod, player});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.out, "The mod is applied to " + player + " already; nothing was written.\n");

    const auto removed = test::RunCli({"mod", "remove", "--no-backup", mod, player});
    EXPECT_EQ(removed.exitCode, 0) << removed.err;
    EXPECT_EQ(removed.out, "Removed 2 changes.\n");
    EXPECT_EQ(test::ReadBytes(player), original);

    const auto otherBefore = test::ReadBytes(other);
    const auto conflict = test::RunCli({"mod", "apply", mod, other});
    EXPECT_EQ(conflict.exitCode, 2);
    EXPECT_EQ(conflict.out, "Nothing was written: 1 conflict.\n");
    EXPECT_EQ(test::ReadBytes(other), otherBefore);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(other + ".bak")));
}

// The build a mod was made from is checked against the copy it goes to: a warning, never a refusal.
TEST(CliMod, AnotherBuildIsAWarning)
{
    test::TempDir dir;
    const std::string player = WriteCopy(dir, "player", [](test::ExeLayout&) {}, {{"FEH_DIS", "Display"}});
    test::WriteText(dir.File("menus.mod"), "Kelvaro mod 1\nBuild: 1.0 US\nTable 33, String 3, Dest. menu: " +
                                               std::to_string(test::GameTables()[33].lines[2].LineDestMenu) +
                                               " -> 5\n");
    const auto check = test::RunCli({"mod", "check", dir.File("menus.mod"), player});
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_EQ(check.err, "The mod was made from 1.0 US; " + player + " is an unknown build\n");

    const auto build = test::RunCli({"build", player});
    EXPECT_EQ(build.exitCode, 0);
    EXPECT_EQ(build.out.substr(0, build.out.find("size")), "unknown build\n");
    EXPECT_NE(build.out.find("\nMenuBase "), std::string::npos);
    EXPECT_NE(build.err.find("airstrip"), std::string::npos);  // the synthetic file has none after its block
}

TEST(CliMod, FailuresNameTheFileAndTheLine)
{
    test::TempDir dir;
    test::WriteText(dir.File("bad.mod"), "Kelvaro mod 1\nTable 3, String 1, Dest. menu: 1 -> x\n");
    const auto bad = test::RunCli({"mod", "show", dir.File("bad.mod")});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.err,
              dir.File("bad.mod") + ": line 2: a value is a number or a text in double quotes; nothing was used.\n");
    const auto missing = test::RunCli({"mod", "show", dir.File("none.mod")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find(dir.File("none.mod")), std::string::npos);
    const auto usage = test::RunCli({"mod", "apply"});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_EQ(usage.err.substr(0, usage.err.find('\n')),
              "mod takes make [--name TEXT] [--charset NAME|FILE] BEFORE_EXE AFTER_EXE MOD, show MOD, check "
              "[--charset NAME|FILE] MOD EXE, apply [--no-backup] [--charset NAME|FILE] MOD EXE or remove "
              "[--no-backup] [--charset NAME|FILE] MOD EXE.");
}

}  // namespace
}  // namespace kelvaro
