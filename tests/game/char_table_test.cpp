// The editions' character tables: the Russian edition's letters read from and written to its bytes,
// the game's tokens left alone, a byte no table holds kept through a round trip, characters a table
// cannot write refused by name, and table files (a shared byte, a bad line).
#include "game/char_table.h"
#include "game/gxt_file.h"
#include "game/gxt_writer.h"
#include "tests/support/base/failure_matcher.h"
#include "tests/support/base/files.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/game/gxt_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kelvaro {
namespace {

TEST(CharTable, TheRussianEditionsTextsReadAndWriteBack)
{
    const CharTable& russian = CharTable::Russian();
    // Each letter of the edition's own cells, both ways.
    EXPECT_EQ(russian.ToUtf8("\x80\x8D\x95\x97\xA4\xAC\xAD\xAE"), "ЮНЬюньЯя");
    EXPECT_EQ(russian.ToBytes("ЮНЬюньЯя"), std::optional<std::string>("\x80\x8D\x95\x97\xA4\xAC\xAD\xAE"));
    // FES_NGA, "Новая игра": Н has a cell, о а р are written with Latin o a p, В in its cell.
    const std::string newGame =
        "\x8D"
        "o\xA2"
        "a\xAE \x9D\x9Fp"
        "a";
    EXPECT_EQ(russian.ToBytes("Новая игра"), std::optional<std::string>(newGame));
    // Latin bytes read back Latin: on screen the same glyphs.
    EXPECT_EQ(russian.ToUtf8(newGame), std::string("Н") + "o" + "в" + "a" + "я " + "и" + "г" + "pa");
    EXPECT_EQ(russian.ToBytes(russian.ToUtf8(newGame)), std::optional<std::string>(newGame));
    // The standard table reads the same bytes as the accented letters their cells hold there.
    EXPECT_EQ(CharTable::Standard().ToUtf8("\x8D"), "Ï");
}

TEST(CharTable, TokensAreNeverConverted)
{
    const CharTable& russian = CharTable::Russian();
    // Inside a token 'A' stays Latin and Cyrillic is no character at all; outside it converts.
    EXPECT_EQ(russian.ToBytes("~k~~PED_A~ Д"), std::optional<std::string>("~k~~PED_A~ \x83"));
    std::string refused;
    EXPECT_EQ(russian.ToBytes("~Д~", &refused), std::nullopt);
    EXPECT_EQ(refused, "Д");
    EXPECT_EQ(russian.ToUtf8("~\x83~\x83"), "~\xEE\x82\x83~Д");  // a token's byte above 0x7E is kept as is
    EXPECT_EQ(russian.ToBytes("~\xEE\x82\x83~"), std::optional<std::string>("~\x83~"));
    EXPECT_EQ(russian.ToBytes("a ~ Д"), std::optional<std::string>("a ~ \x83"));  // a lone '~' marks nothing
}

TEST(CharTable, AByteNoTableHoldsSurvivesARoundTrip)
{
    for (const CharTable* table : {&CharTable::Standard(), &CharTable::Russian()}) {
        const std::string bytes = "a\x01\x7F\x96\xAF\xC0\xFF";
        const std::string text = table->ToUtf8(bytes);
        EXPECT_EQ(table->ToBytes(text), std::optional<std::string>(bytes)) << table->Name();
    }
    EXPECT_EQ(CharTable::Russian().ToUtf8("\x96"), "\xEE\x82\x96");          // U+E096
    EXPECT_EQ(CharTable::Standard().ToBytes("\xEE\x80\x80"), std::nullopt);  // never byte 0, a text's end
}

TEST(CharTable, ACharacterATableCannotWriteIsRefusedByName)
{
    const struct {
        const CharTable* table;
        const char* text;
        const char* fault;
    } cases[] = {
        {&CharTable::Russian(), "Ў", "The text of FES_NGA holds \"Ў\", which the Russian table has no byte for"},
        {&CharTable::Russian(), "Ï", "The text of FES_NGA holds \"Ï\", which the Russian table has no byte for"},
        {&CharTable::Standard(), "Н", "The text of FES_NGA holds \"Н\", which the game's font cannot show"},
        {&CharTable::Standard(), "a^", "The text of FES_NGA holds \"^\", which the game's font cannot show"},
        {&CharTable::Russian(), "\xFF", "The text of FES_NGA is not UTF-8"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GxtTextFault("FES_NGA", c.text, *c.table), std::optional<std::string>(c.fault)) << c.text;
    EXPECT_EQ(GxtTextFault("FES_NGA", "Новая игра", CharTable::Russian()), std::nullopt);
}

TEST(CharTable, AGxtIsReadAndWrittenThroughItsTable)
{
    test::GxtContents contents;
    contents.main = {{"FES_NGA",
                      "\x8D"
                      "o\xA2"
                      "a\xAE \x9D\x9Fp"
                      "a"},
                     {"FEM_OK", "OK"}};
    const std::string file = test::GxtBytes(contents);
    const GxtTexts before = GxtTexts::FromBytes(file, "american.gxt");
    EXPECT_EQ(before.Text("FES_NGA", CharTable::Russian()),
              std::optional<std::string>(std::string("Н") + "o" + "в" + "a" + "я " + "и" + "г" + "pa"));
    EXPECT_EQ(before.Text("FES_NGA"), std::optional<std::string>("Ïoíañ èêpa"));  // the standard table's letters
    const std::string written =
        GxtWithTexts(file, {{"FES_NGA", "Загрузить"}, {"NEWKEY", "Ё ~k~"}}, "american.gxt", CharTable::Russian());
    const GxtTexts after = GxtTexts::FromBytes(written, "american.gxt");
    EXPECT_EQ(after.Raw("FES_NGA"), std::optional<std::string>("\x85"
                                                               "a\x9Fpy\x9C\x9Dt\xAC"));
    EXPECT_EQ(after.Raw("NEWKEY"), std::optional<std::string>("\x89 ~k~"));
    EXPECT_THAT(
        [&] {
            GxtWithTexts(file, {{"FES_NGA", "Ўх"}}, "american.gxt", CharTable::Russian());
        },
        test::FailsWith("The text of FES_NGA holds \"Ў\", which the Russian table has no byte for; "
                        "nothing was written"));
}

TEST(CharTable, ATableFileSharesBytesAndNamesABadLine)
{
    // Slovak-like: č in ë's cell; Cyrillic А shares Latin A's byte, and as the file's first line for
    // it, reads it back.
    const CharTable table = CharTable::FromText("# a fan translation\r\n010D=8B\n\n0410 = 41\n; the end\n", "sk.txt");
    EXPECT_EQ(table.Name(), "sk.txt");
    EXPECT_EQ(table.ToUtf8("\x8B"
                           "A\x8C"),
              "čА\xEE\x82\x8C");  // 0x8C unlisted: kept
    EXPECT_EQ(table.ToBytes("čАA"), std::optional<std::string>("\x8B"
                                                               "AA"));
    // A byte order mark, as some editors save UTF-8, is no part of the first line.
    EXPECT_EQ(CharTable::FromText("\xEF\xBB\xBF"
                                  "010D=8B\n",
                                  "bom.txt")
                  .ToBytes("č"),
              std::optional<std::string>("\x8B"));
    EXPECT_EQ(GxtTextFault("K", "ë", table),
              std::optional<std::string>("The text of K holds \"ë\", which the table sk.txt has no byte for"));
    const struct {
        const char* text;
        const char* failure;
    } bad[] = {
        {"010D=8B\nnonsense\n", "t.txt: line 2: no '=' between the character and its byte"},
        {"XYZ=41\n", "t.txt: line 1: \"XYZ\" is no character in hexadecimal"},
        {"0041=141\n", "t.txt: line 1: \"141\" is no byte from 20 to FF in hexadecimal"},
        {"0041=0A\n", "t.txt: line 1: \"0A\" is no byte from 20 to FF in hexadecimal"},
        {"D800=80\n", "t.txt: line 1: \"D800\" is no character in hexadecimal"},
        {"007E=80\n", "t.txt: line 1: '~' marks the game's tokens and is always itself"},
        {"", "t.txt holds no character and its byte (UNICODE=GXT): it is no table file"},
        {"# only a comment\n\n", "t.txt holds no character and its byte (UNICODE=GXT): it is no table file"},
    };
    for (const auto& c : bad)
        EXPECT_THAT([&] { CharTable::FromText(c.text, "t.txt"); }, test::FailsWith(c.failure)) << c.text;
}

// Whether a GXT looks written for the Russian edition: many letters in its cells, not a French text's
// accented letter now and then, nor a few names.
TEST(CharTable, ARussianLookingGxtIsToldFromOthers)
{
    const std::string russian =
        "\x8D"
        "o\xA2"
        "a\xAE \x9D\x9F"
        "pa";  // Новая игра
    const std::string french =
        "Param\xA8"
        "tres de l'\x8E"
        "cran et du son";
    const auto many = [](const std::string& text) { return std::vector<std::string>(20, text); };
    EXPECT_TRUE(LooksRussian(many(russian)));
    EXPECT_FALSE(LooksRussian(many(french)));
    EXPECT_FALSE(LooksRussian({russian}));                      // too few letters to tell
    EXPECT_FALSE(LooksRussian(many("\xC0\xC1\xC2 \xC3\xC4")));  // bytes past the edition's cells
}

TEST(CharTable, ATableIsChosenByNameOrByFile)
{
    EXPECT_EQ(CharTable::Named("russian"), CharTable::Russian());
    EXPECT_EQ(CharTable::Named("standard"), CharTable::Standard());
    test::TempDir dir;
    test::WriteText(dir.File("ru.txt"), "0416=84\n");
    EXPECT_EQ(CharTable::Named(dir.File("ru.txt")).ToBytes("Ж"), std::optional<std::string>("\x84"));
    EXPECT_THAT([&] { CharTable::Named(dir.File("missing.txt")); }, test::FailsWithTextHolding("missing.txt"));
}

}  // namespace
}  // namespace kelvaro
