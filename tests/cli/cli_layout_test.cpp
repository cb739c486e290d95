// kelvaro-cli layout, run as a real program.
#include "tests/cli/cli_runner.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/exe/exe_builder.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace kelvaro {
namespace {

using test::RunCli;
using test::TempDir;

// Runs the layout command on executables built for each test and checks its three results apart:
// rows on standard output, remarks on standard error, and the exit status. Status 0 covers a
// layout with warnings, 1 a file that was read but rejected, and 2 a wrong table number or a file
// that is not there.
TEST(CliLayout, PrintsTwelveLinesForEveryStockTable)
{
    TempDir dir;
    test::ExeLayout layout;
    layout.tables = test::GameTables();
    test::GoodExecutable(layout).Write(dir.File("gta_sa.exe"));
    const std::regex line(R"(([1-9]|1[0-2]) \d+ \d+ (left|right|centre) (shown|hidden) (auto|set))");
    for (int n = 0; n < 44; ++n) {
        const auto r = RunCli({"layout", dir.File("gta_sa.exe"), std::to_string(n)});
        ASSERT_EQ(r.exitCode, 0) << n << r.err;
        EXPECT_EQ(r.err, "") << n;  // the stock tables warn of nothing
        std::istringstream out(r.out);
        std::string text;
        int rows = 0;
        while (std::getline(out, text)) {
            ++rows;
            EXPECT_TRUE(std::regex_match(text, line)) << n << ": " << text;
            // The row number must equal the count so far, so together with the total below this
            // proves rows 1 to 12 in order, with none repeated or left out.
            EXPECT_EQ(text.substr(0, text.find(' ')), std::to_string(rows)) << n;
        }
        EXPECT_EQ(rows, 12) << n;
    }
    // The load screen: its label, then eight save slots at their own places.
    const auto load = RunCli({"layout", dir.File("gta_sa.exe"), "9"});
    // The inner find gives the end of the first line and the outer one the end of the second;
    // adding 1 keeps that line break, so exactly two lines are compared.
    EXPECT_EQ(load.out.substr(0, load.out.find('\n', load.out.find('\n') + 1) + 1),
              "1 60 97 left shown auto\n2 80 150 left shown set\n");
}

TEST(CliLayout, WarningsGoToStandardErrorAndKeepTheExitStatus)
{
    TempDir dir;
    test::ExeLayout layout;
    // Lines count from 0 here and rows from 1 in the output, so lines[2] is the row 3 of the
    // warning.
    layout.tables[4].lines[2].LineType = 1;  // a label action below the first line
    layout.tables[4].lines[2].LineTextGXT = "HIDDEN";
    test::GoodExecutable(layout).Write(dir.File("gta_sa.exe"));
    const auto r = RunCli({"layout", dir.File("gta_sa.exe"), "4"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.err.find("Row 3: action 1 is a label only in row 1"), std::string::npos) << r.err;
    // The line break before the 3 ties it to the start of a line: the row with the warning is
    // still printed.
    EXPECT_NE(r.out.find("\n3 "), std::string::npos);
}

TEST(CliLayout, WrongTableNumbersAreUsageErrors)
{
    TempDir dir;
    test::GoodExecutable().Write(dir.File("gta_sa.exe"));
    // 44 is one past the last table, and 007 is refused although its value would be in range.
    for (const std::string n : {"44", "-1", "x", "", "007", "1.5"}) {
        const auto r = RunCli({"layout", dir.File("gta_sa.exe"), n});
        EXPECT_EQ(r.exitCode, 2) << n;
        // The reason first, then a short usage.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), n + " is not a table number (0..43)\n") << n;
        EXPECT_NE(r.err.find("Usage:"), std::string::npos) << n;
        EXPECT_EQ(r.out, "") << n;
    }
    const auto missing = RunCli({"layout", dir.File("missing.exe"), "3"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err, dir.File("missing.exe") + ": File not found.\n");
    test::WriteText(dir.File("rejected.exe"), std::string(4000, '\0'));
    const auto rejected = RunCli({"layout", dir.File("rejected.exe"), "3"});
    EXPECT_EQ(rejected.exitCode, 1);
    EXPECT_EQ(rejected.err, "Invalid gta_sa.exe !\n");
}

}  // namespace
}  // namespace kelvaro
