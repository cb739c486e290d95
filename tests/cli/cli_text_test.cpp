// kelvaro-cli text: the texts of GXT keys, one line each, as a script reads them.
#include "tests/cli/cli_runner.h"
#include "tests/support/base/files.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/game/gxt_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvaro {
namespace {

TEST(CliText, PrintsEachKeysTextAndAnEmptyLineForAMissingOne)
{
    test::TempDir dir;
    test::GxtContents contents;
    // The game's texts are not UTF-8. Byte 0x98 stands for á in the standard table, so Caf\x98 has
    // to be printed with the two bytes C3 A1.
    contents.main = {{"FEP_STA", "Stats"}, {"FEH_SSA", "CURSORS~n~S - SAVE"}, {"FEO_CAF", "Caf\x98"}};
    test::WriteText(dir.File("american.gxt"), test::GxtBytes(contents));
    // The lower-case feh_ssa has to find FEH_SSA. NOPE still takes up a line, so that a script can
    // match the lines to its keys by position, and it does not change the exit code.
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
    // The same unusable file without a key gives the usage text, so the arguments are judged
    // before the file's contents.
    const auto usage = test::RunCli({"text", dir.File("menu.ini")});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_NE(usage.err.find("Usage: kelvaro-cli"), std::string::npos);
}

TEST(CliTextSet, WritesTheTextsAfterTheBackupAndReadsThemBack)
{
    test::TempDir dir;
    const std::string gxt = dir.File("american.gxt");
    test::GxtContents contents;
    contents.main = {{"FEP_STA", "Stats"}, {"FEM_OK", "OK"}};
    // A mission table gives the file more than its main table, so the rewrite has to cope with
    // both.
    contents.missionTables = {"INTRO1"};
    contents.missionTexts = {{{"INT1_A", "Go"}}};
    const std::string before = test::GxtBytes(contents);
    test::WriteText(gxt, before);

    // One key is replaced by a longer text, 12 characters instead of 5, and one is new. FEM_OK is
    // not named, so reading it back shows that a neighbour survives when the texts around it move.
    const auto set = test::RunCli({"text", "--set", gxt, "FEP_STA", "Statistiques", "NEW_1", "Caf\xC3\xA9 ~n~ ok"});
    EXPECT_EQ(set.exitCode, 0) << set.err;
    EXPECT_EQ(set.out, "A backup was saved as american.gxt.bak.\n");
    EXPECT_EQ(test::ReadText(gxt + ".bak"), before);
    const auto read = test::RunCli({"text", gxt, "FEP_STA", "new_1", "FEM_OK"});
    EXPECT_EQ(read.out, "Statistiques\nCaf\xC3\xA9 ~n~ ok\nOK\n");

    const auto again = test::RunCli({"text", "--set", "--no-backup", gxt, "FEM_OK", "Fine"});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.out, "");
    // The file has changed twice by now, so the backup still matching the first bytes shows that
    // neither run replaced it.
    EXPECT_EQ(test::ReadText(gxt + ".bak"), before);
}

TEST(CliTextSet, RefusalsWriteNothing)
{
    test::TempDir dir;
    const std::string gxt = dir.File("american.gxt");
    test::GxtContents contents;
    contents.main = {{"FEP_STA", "Stats"}};
    const std::string before = test::GxtBytes(contents);
    test::WriteText(gxt, before);
    // The cases are a character without a byte in the font's table (the euro sign), a key of 8
    // characters where 7 is the limit, and a key with a full stop. In the second case the first
    // pair is valid, yet it must not be written either: one bad pair refuses the whole call.
    const struct {
        std::vector<std::string> args;
        const char* err;
    } cases[] = {
        {{"FEP_STA", "5 \xE2\x82\xAC"},
         "The text of FEP_STA holds \"\xE2\x82\xAC\", which the game's font cannot show; nothing was written.\n"},
        {{"FEP_STA", "fine", "TOO_LONG", "x"}, "The key TOO_LONG is longer than 7 characters; nothing was written.\n"},
        {{"FE.STA", "x"},
         "The key FE.STA holds other characters than letters, digits, _ and @; nothing was written.\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"text", "--set", gxt};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = test::RunCli(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, c.err);
    }
    // A key without its text, and no pair at all, are usage errors rather than refusals.
    for (const std::vector<std::string>& usage : {std::vector<std::string>{"text", "--set", gxt, "FEP_STA"},
                                                  std::vector<std::string>{"text", "--set", "--no-backup", gxt}}) {
        const auto r = test::RunCli(usage);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("Usage: kelvaro-cli"), std::string::npos);
    }
    // One comparison after all the calls is enough, since any write would remain visible. The
    // missing .bak shows that the texts are checked before a backup is made.
    EXPECT_EQ(test::ReadText(gxt), before);
    EXPECT_FALSE(std::filesystem::exists(gxt + ".bak"));
}

// The Russian edition's texts through its table, both ways, with the options before the files in any
// order; a table file; what the table cannot write, or a table that cannot be read, writes nothing.
TEST(CliTextCharset, TextsAreReadAndWrittenThroughTheChosenTable)
{
    test::TempDir dir;
    const std::string gxt = dir.File("american.gxt");
    test::GxtContents contents;
    // The literal is split after \xA2 because a hex escape takes in every hex digit that follows,
    // and the letter a would become part of it.
    contents.main = {{"FES_NGA",
                      "\x8Do\xA2"
                      "a\xAE \x9D\x9Fpa"}};  // the edition's "Новая игра"
    const std::string before = test::GxtBytes(contents);
    test::WriteText(gxt, before);
    EXPECT_EQ(test::RunCli({"text", gxt, "FES_NGA"}).out,
              "Ïoíañ èêpa\n");  // the standard table's letters
    const auto russian = test::RunCli({"text", "--charset", "russian", gxt, "FES_NGA"});
    EXPECT_EQ(russian.exitCode, 0) << russian.err;
    // Only letters without a Latin look-alike have bytes of their own: 8D is Н, A2 is в. The o, p
    // and a are plain ASCII bytes in the file and come back as Latin letters, which is why the
    // expected text mixes the two alphabets.
    EXPECT_EQ(russian.out, std::string("Н") + "o" + "в" + "a" + "я " + "и" + "г" + "pa\n");

    const auto set =
        test::RunCli({"text", "--charset", "russian", "--set", "--no-backup", gxt, "FES_LOA", "Загрузить"});
    EXPECT_EQ(set.exitCode, 0) << set.err;
    // The Cyrillic а, р, у and т were written as the bytes of Latin a, p, y and t, so the word
    // does not come back letter for letter as it was given.
    EXPECT_EQ(test::RunCli({"text", "--charset", "russian", gxt, "FES_LOA"}).out,
              std::string("З") + "a" + "г" + "py" + "зи" + "t" + "ь" + "\n");

    // Each line gives a character's code point and its byte, both in hex: 0416 is Ж with byte 84,
    // 0430 is а with byte 61, the ASCII a. The built-in Russian table also reads 84 as Ж, so it
    // can check the result.
    test::WriteText(dir.File("ru.txt"), "# two letters\n0416=84\n0430=61\n");
    const auto file = test::RunCli({"text", "--set", "--charset", dir.File("ru.txt"), gxt, "FES_DEL", "Жа"});
    EXPECT_EQ(file.exitCode, 0) << file.err;
    EXPECT_EQ(test::RunCli({"text", "--charset", "russian", gxt, "FES_DEL"}).out, "Жa\n");

    // Taken after the successful writes, so the last comparison covers only the refused calls.
    const std::string written = test::ReadText(gxt);
    // The first line is valid and the second has no '='. The whole table is refused, although Ж
    // itself could have been written.
    test::WriteText(dir.File("bad.txt"), "0416=84\n0416\n");
    const struct {
        std::vector<std::string> args;
        std::string err;
    } refusals[] = {
        {{"text", "--set", "--charset", "russian", gxt, "FES_NGA", "Ўх"},
         "The text of FES_NGA holds \"Ў\", which the Russian table has no byte for; nothing was written.\n"},
        {{"text", "--set", "--charset", dir.File("bad.txt"), gxt, "FES_NGA", "Ж"},
         dir.File("bad.txt") + ": line 2: no '=' between the character and its byte.\n"},
    };
    for (const auto& c : refusals) {
        const auto r = test::RunCli(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, c.err);
    }
    // The cases are an option without its value, an unknown option, and --no-backup without --set,
    // where nothing would be written.
    for (const std::vector<std::string>& usage :
         {std::vector<std::string>{"text", "--charset"}, std::vector<std::string>{"text", "--colour", gxt, "FES_NGA"},
          std::vector<std::string>{"text", "--no-backup", gxt, "FES_NGA"}}) {
        const auto r = test::RunCli(usage);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("Usage: kelvaro-cli"), std::string::npos) << usage[1];
    }
    EXPECT_EQ(test::ReadText(gxt), written);
}

}  // namespace
}  // namespace kelvaro
