// kelvaro-cli map, run as a real program: the links of the stock tables, warnings on standard error,
// the DOT graph read back by Graphviz, and wrong uses.
#include "tests/cli/cli_runner.h"
#include "tests/support/base/files.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/exe/exe_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kelvaro {
namespace {

using test::RunCli;
using test::TempDir;
using ::testing::HasSubstr;

// Writes an executable with the stock menu tables and returns its path, for tests that run the map
// command on it as plain lines and as a DOT graph. A brokenTarget of 0 or more replaces the target
// of the first line of table 34; the default of -1 leaves the tables as they are. The file name is
// fixed, so a second call with the same folder replaces the first file, and the folder must
// outlive the use of the path.
std::string StockExe(TempDir& dir, int brokenTarget = -1)
{
    test::ExeLayout layout;
    layout.tables = test::GameTables();
    if (brokenTarget >= 0)
        layout.tables[34].lines[0].LineDestMenu = static_cast<std::uint8_t>(brokenTarget);
    test::GoodExecutable(layout).Write(dir.File("gta_sa.exe"));
    return dir.File("gta_sa.exe");
}

TEST(CliMap, EveryLineThatLeadsSomewhereThenTheStartScreens)
{
    TempDir dir;
    const auto r = RunCli({"map", StockExe(dir)});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* line : {"34 1 5 1\n", "1 1 10 6|7\n", "9 2 13 11|13\n", "35 2 55 back:42\n", "3 8 2 back:33\n",
                             "41 1 54 close\n", "35 3 53 exit\n", "6 3 14 start\n", "20 2 5 1\n", "23 3 57 4\n"})
        EXPECT_THAT(r.out, HasSubstr(line));
    EXPECT_THAT(r.out, ::testing::Not(HasSubstr("\n4 1 ")));  // a slider stays on its screen
    EXPECT_THAT(r.out, ::testing::EndsWith("\nstart 16 22 34 41\n"));
    EXPECT_EQ(r.err,
              "Table 29: no start screen reaches this screen\nTable 30: no start screen reaches this screen\n"
              "Table 31: no start screen reaches this screen\nTable 32: no start screen reaches this screen\n");

    // A target of 60 lies past the last screen, 43. The link is still listed with that number and
    // the exit status stays 0; only standard error tells of it.
    TempDir broken;
    const auto warned = RunCli({"map", StockExe(broken, 60)});
    EXPECT_EQ(warned.exitCode, 0);
    EXPECT_THAT(warned.out, HasSubstr("\n34 1 5 60\n"));
    EXPECT_THAT(warned.err, HasSubstr("Table 34, row 1: the target 60 is outside the 44 screens\n"));
}

TEST(CliMap, TheDotGraphIsOneGraphvizReads)
{
    TempDir dir;
    const auto r = RunCli({"map", StockExe(dir), "--dot"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_THAT(r.out, ::testing::StartsWith("digraph front_end {\n"));
    EXPECT_THAT(r.out, HasSubstr("  s34 [label=\"34) Main Menu\", peripheries=2];\n"));
    EXPECT_THAT(r.out, HasSubstr("  s29 [label=\"29) "));
    EXPECT_THAT(r.out, HasSubstr(", style=filled, fillcolor=grey];\n"));
    // The id holds the table and the line counted from 0, so l34_0 is the link that the plain
    // output lists as 34 1.
    EXPECT_THAT(r.out, HasSubstr("  s34 -> s1 [id=l34_0, label=\"FEP_STG\"];\n"));
    // l3_7 is row 8 of table 3, listed as back:33 in the plain output; a way back is drawn dashed.
    EXPECT_THAT(r.out, HasSubstr("  s3 -> s33 [id=l3_7, label=\"FEDS_TB\", style=dashed];\n"));
    EXPECT_THAT(r.out, HasSubstr("  s36 -> s39 [id=l36_2, label=\"FEC_CFG\", style=dotted];\n"));
    EXPECT_THAT(r.out, HasSubstr("  s41 -> close41 [id=l41_0, label=\"FEP_RES\"];\n"));
    EXPECT_THAT(r.out, HasSubstr("  s38 -> s37 [id=esc38, label=\"Esc\", style=dashed];\n"));
    EXPECT_THAT(r.out, HasSubstr("  s14 -> s15 [id=code14_15, style=dotted];\n"));

#ifndef _WIN32
    // Graphviz itself lays it out (the Windows test machine has no Graphviz program).
    ASSERT_EQ(test::RunProgram({"dot", "-V"}).exitCode, 0) << "Graphviz's dot is not installed";
    test::WriteText(dir.File("map.dot"), r.out);
    const auto drawn = test::RunProgram({"dot", "-Tsvg", dir.File("map.dot")});
    EXPECT_EQ(drawn.exitCode, 0) << drawn.err;
    // Graphviz can warn and still exit with 0, so its standard error must be empty too.
    EXPECT_EQ(drawn.err, "");
    EXPECT_THAT(drawn.out, HasSubstr("<svg"));
#endif
}

TEST(CliMap, WrongUsesAndRejectedExecutables)
{
    TempDir dir;
    const std::string exe = StockExe(dir);
    // In turn: no executable, an unknown option, the option before the executable, and one
    // argument too many.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"map"}, {"map", exe, "--svg"}, {"map", "--dot", exe}, {"map", exe, "--dot", "x"}}) {
        const auto r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << args.size();
        EXPECT_THAT(r.err, HasSubstr("Usage: kelvaro-cli"));
    }
    // This file is rejected for what it holds, not for how the command was used, so the status is
    // 1 instead of 2 and no part of a map is printed.
    test::ExeBuilder(10, 0).Write(dir.File("ten.exe"));
    const auto rejected = RunCli({"map", dir.File("ten.exe")});
    EXPECT_EQ(rejected.exitCode, 1);
    EXPECT_EQ(rejected.out, "");
}

}  // namespace
}  // namespace kelvaro
