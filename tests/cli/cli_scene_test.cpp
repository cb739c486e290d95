// kelvaro-cli scene, run as a real program: the scene of every stock table in a synthetic game folder,
// the folder and language options, the current line, warnings on stderr and usage errors.
#include "tests/cli/cli_runner.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/exe/exe_builder.h"
#include "tests/support/game/game_folder_writer.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace kelvaro {
namespace {

using test::RunCli;
using test::TempDir;

void WriteStockExe(const std::string& path)
{
    test::ExeLayout layout;
    layout.tables = test::GameTables();
    test::GoodExecutable(layout).Write(path);
}

test::GameFolderPlan SmallFolder()
{
    test::GameFolderPlan plan;
    plan.texts = test::ShippedKeyTexts();
    plan.atlasSize = 64;
    plan.pictureSize = 8;
    plan.radarTileSize = 4;
    return plan;
}

TEST(CliScene, EveryStockTableDrawsTheGamesGlyphsAndBackground)
{
    TempDir dir;
    WriteStockExe(dir.File("gta_sa.exe"));
    test::WriteGameFolder(dir.Path(), SmallFolder());
    const std::string number = R"(-?\d+\.\d\d)";
    const std::string colour = R"(\d+ \d+ \d+ \d+)";
    const std::regex line("(fill|sprite \\w+|glyph font[12] \\d+)( " + number + "){4} " + colour + "( [0-2])?");
    const std::regex zone("box( " + number + "){4} " + colour + " GANTON");
    for (int n = 0; n < 44; ++n) {
        const auto r = RunCli({"scene", dir.File("gta_sa.exe"), std::to_string(n)});
        ASSERT_EQ(r.exitCode, 0) << n << r.err;
        // Every key the values, the swapped texts and the helper lines draw is in the shipped dictionary;
        // one key of table 29's own has no known text.
        const std::string missing = n == 29 ? "text/american.gxt has no key 'FED_LWR'\n" : "";
        EXPECT_EQ(r.err, missing) << n;
        std::istringstream out(r.out);
        std::string text;
        std::getline(out, text);
        EXPECT_EQ(text, "fill -5.00 -5.00 645.00 453.00 0 0 0 255") << n;
        while (std::getline(out, text))  // only the map's zone name stands in
            EXPECT_TRUE(std::regex_match(text, line) || (n == 5 && std::regex_match(text, zone))) << n << ": " << text;
    }
    const auto start = RunCli({"scene", dir.File("gta_sa.exe"), "1"});
    EXPECT_NE(start.out.find("\nsprite back3 384.00 0.00 640.00 256.00 255 255 255 255\n"), std::string::npos);
    EXPECT_NE(start.out.find("\nglyph font2 "), std::string::npos);
}

TEST(CliScene, TheFolderLanguageAndCurrentLineAreChosen)
{
    TempDir exeDir;
    TempDir gameDir;
    WriteStockExe(exeDir.File("gta_sa.exe"));
    test::GameFolderPlan plan = SmallFolder();
    plan.language = "german";
    test::WriteGameFolder(gameDir.Path(), plan);

    const auto german = RunCli(
        {"scene", exeDir.File("gta_sa.exe"), "1", "--game", gameDir.Path(), "--language", "german", "--current", "2"});
    EXPECT_EQ(german.exitCode, 0);
    EXPECT_EQ(german.err, "");
    EXPECT_NE(german.out.find(" 172 203 241 255 2\n"), std::string::npos);  // the current line, not only the title

    const auto american = RunCli({"scene", exeDir.File("gta_sa.exe"), "1", "--game", gameDir.Path()});
    EXPECT_EQ(american.exitCode, 0);
    EXPECT_EQ(american.out.find(" 172 203 241 255 2\n"), std::string::npos);  // no line is current
    // No American texts: the shipped dictionary stands in, and the missing file is named.
    EXPECT_EQ(american.err, "text/american.gxt is not in the game folder " + gameDir.Path() + "\n");

    // The GXT's bytes are drawn as they are, whichever table reads them.
    const auto russian = RunCli({"scene", exeDir.File("gta_sa.exe"), "1", "--game", gameDir.Path(), "--language",
                                 "german", "--current", "2", "--charset", "russian"});
    EXPECT_EQ(russian.exitCode, 0) << russian.err;
    EXPECT_EQ(russian.out, german.out);
    const auto missing = RunCli({"scene", exeDir.File("gta_sa.exe"), "1", "--charset", gameDir.File("none.txt")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("none.txt"), std::string::npos);
}

TEST(CliScene, WithoutAGameFolderEveryTextIsAStandInBoxAndEachFileIsWarned)
{
    TempDir dir;
    WriteStockExe(dir.File("gta_sa.exe"));
    const auto r = RunCli({"scene", dir.File("gta_sa.exe"), "1"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.find("glyph "), std::string::npos);
    EXPECT_EQ(r.out.find("sprite "), std::string::npos);
    EXPECT_NE(r.out.find("\nbox 40.00 28.00 "), std::string::npos);
    std::istringstream err(r.err);
    int warnings = 0;
    for (std::string text; std::getline(err, text); ++warnings)
        EXPECT_NE(text.find(" is not in the game folder " + dir.Path()), std::string::npos) << text;
    EXPECT_EQ(warnings, 7);
}

// Before a game or in one: the game dims mip mapping in a game and words the quit question its own way
// before one.
TEST(CliScene, TheModeDecidesDimLinesAndSwappedTexts)
{
    TempDir dir;
    WriteStockExe(dir.File("gta_sa.exe"));
    test::WriteGameFolder(dir.Path(), SmallFolder());
    const std::string exe = dir.File("gta_sa.exe");
    const std::string dim = " 14 30 47 255 ";
    const auto display = RunCli({"scene", exe, "27"});
    const auto displayInGame = RunCli({"scene", exe, "27", "--mode", "game"});
    const auto displayBefore = RunCli({"scene", exe, "27", "--mode", "main"});
    EXPECT_EQ(display.out, displayInGame.out);  // in a game unless told otherwise
    EXPECT_NE(displayInGame.out.find(dim), std::string::npos);
    EXPECT_EQ(displayBefore.out.find(dim), std::string::npos);
    EXPECT_NE(RunCli({"scene", exe, "35", "--mode", "main"}).out, RunCli({"scene", exe, "35"}).out);
    EXPECT_EQ(RunCli({"scene", exe, "34", "--mode", "main"}).out, RunCli({"scene", exe, "34"}).out);
}

TEST(CliScene, WrongUsesExitWithTwo)
{
    TempDir dir;
    WriteStockExe(dir.File("gta_sa.exe"));
    const std::string exe = dir.File("gta_sa.exe");
    const std::vector<std::vector<std::string>> uses = {
        {"scene", exe},
        {"scene", exe, "44"},
        {"scene", exe, "1", "--language", "english"},
        {"scene", exe, "1", "--language", "American"},
        {"scene", exe, "1", "--current", "0"},
        {"scene", exe, "1", "--current", "13"},
        {"scene", exe, "1", "--current"},
        {"scene", exe, "1", "--colour", "red"},
        {"scene", exe, "1", "--mode", "menu"},
        {"scene", exe, "1", "--mode"},
    };
    for (const auto& args : uses) {
        const auto r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << args.back();
        EXPECT_NE(r.err.find("Usage: kelvaro-cli"), std::string::npos) << args.back();
        EXPECT_EQ(r.out, "") << args.back();
    }
    const auto missing = RunCli({"scene", dir.File("none.exe"), "1"});
    EXPECT_EQ(missing.exitCode, 2);
}

}  // namespace
}  // namespace kelvaro
