// kelvaro-cli text: the texts of GXT keys, one line each, as a script reads them.
#include "tests/cli/cli_runner.h"
#include "tests/support/base/files.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/game/gxt_writer.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

TEST(CliText, PrintsEachKeysTextAndAnEmptyLineForAMissingOne)
{
    test::TempDir dir;
    test::GxtContents contents;
    contents.main = {{"FEP_STA", "Stats"}, {"FEH_SSA", "CURSORS~n~S - SAVE"}, {"FEO_CAF", "Caf\x98"}};
    test::WriteText(dir.File("american.gxt"), test::GxtBytes(contents));
    const auto r = test::RunCli({"text", dir.File("american.gxt"), "FEP_STA", "NOPE", "feh_ssa", "FEO_CAF"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "Stats\n\nCURSORS~n~S - SAVE\nCaf\xC3\xA1\n");
    EXPECT_EQ(r.err, "NOPE is not in " + dir.File("american.gxt") + "\n");
}

TEST(CliText, AFileThatIsNoGxtIsAFailureAndAMissingKeyListAUsageError)
{
    test::TempDir dir;
    test::WriteText(dir.File("menu.ini"), "[KEYS]\r\n");
    const auto bad = test::RunCli({"text", dir.File("menu.ini"), "FEP_STA"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.err, dir.File("menu.ini") + " is not a San Andreas PC GXT file.\n");
    EXPECT_EQ(bad.out, "");
    const auto usage = test::RunCli({"text", dir.File("menu.ini")});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_NE(usage.err.find("Usage: kelvaro-cli"), std::string::npos);
}

}  // namespace
}  // namespace kelvaro
