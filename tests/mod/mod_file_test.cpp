// A mod's text: written and read back unchanged whatever its values hold, refused with the line and
// the reason when it cannot be read; and a mod made from two states of a game names exactly the fields
// and texts that differ.
#include "mod/mod_file.h"
#include "base/hex_text.h"
#include "exe/table_texts.h"
#include "game/gxt_file.h"
#include "mod/mod_making.h"
#include "tests/support/base/failure_matcher.h"
#include "tests/support/exe/exe_builder.h"
#include "tests/support/game/gxt_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kelvaro {
namespace {

// MAIN of a GXT file with these keys and texts.
GxtTexts Gxt(std::vector<test::GxtEntry> main)
{
    // Only MAIN is filled and nothing goes to disk: the bytes are built and read in memory, and
    // "test.gxt" is just the name handed over with them.
    test::GxtContents contents;
    contents.main = std::move(main);
    return GxtTexts::FromBytes(test::GxtBytes(contents), "test.gxt");
}

// A mod whose values strain the text format, for the round trip below. Its changes are in no
// sorted order (tables 33, 4, 0, 43, 2), so the comparison there also holds the reader to the
// order of the lines.
Mod SampleMod()
{
    Mod mod;
    // Written out, the line is "Name: Author: a name ...", which comes back whole only if the
    // reader cuts at the first colon and takes the rest as the value.
    mod.name = "Author: a name that looks like a header line";
    mod.author = "Someone";
    mod.description = "Options first; \"quoted\" words";
    mod.build = "1.0 US";
    // A field is table, row, column: row 0 is the head and rows 1 to 12 are the lines, so {33, 3,
    // kColDest} is lines[2] of table 33. The values cover a negative number, a text with a space
    // in it, and both ends of a byte.
    mod.fields = {{{33, 3, kColDest}, "36", "4"},
                  {{4, 0, 0}, "FEH_DIS", "FEH DSP"},
                  {{0, 12, kColPosY}, "-5", "448"},
                  {{43, 1, kColAlign}, "0", "1"},
                  {{2, 0, 2}, "255", "0"}};
    // Each value here needs care in quotes: a backslash, a double quote, a tab, a line end, and
    // bytes that are not UTF-8. The nullopt before (no such key) and the empty after (a key with
    // an empty text) must stay apart. The German literal is split after \x9F because the "e" that
    // follows is a hexadecimal digit and would be read as part of the escape.
    mod.texts = {{"american", {"FEH_DIS", GxtKeyHash("FEH_DIS")}, "Display", "Display ~n~ setup"},
                 {"german",
                  {"", 0x1A2B3C4D},
                  std::nullopt,
                  "Gr\xC3\xB6\xC3\x9F"
                  "e \\ \"x\"\ttab\r\nline"},
                 {"french", {"K", GxtKeyHash("K")}, std::string("\x01\x7F\xFF", 3), ""}};
    return mod;
}

TEST(ModFile, IsWrittenAsItsReadersExpect)
{
    // Author and description stay empty, and the expected text has no line for either.
    Mod mod;
    mod.name = "Menus";
    mod.build = "1.0 US";
    mod.fields = {{{33, 3, kColDest}, "36", "4"}, {{4, 0, 0}, "FEH_DIS", "FEH_DSP"}};
    mod.texts = {{"american", {"FEH_DIS", GxtKeyHash("FEH_DIS")}, "Display", "Display setup"},
                 {"american", {"", 0x1A2B3C4D}, std::nullopt, "A new key"}};
    // The text is spelled out in full because a round trip alone would still pass if writer and
    // reader changed together, while mods already saved would no longer read. Numbers stand bare
    // and texts in quotes, so the bare word absent cannot be confused with a text that says
    // "absent". A key without a name is written as its hash.
    EXPECT_EQ(WriteMod(mod),
              "Kelvaro mod 1\n"
              "Name: Menus\n"
              "Build: 1.0 US\n"
              "Table 33, String 3, Dest. menu: 36 -> 4\n"
              "Table 4, head, GXT key: \"FEH_DIS\" -> \"FEH_DSP\"\n"
              "Text american, FEH_DIS: \"Display\" -> \"Display setup\"\n"
              "Text american, 0x1A2B3C4D: absent -> \"A new key\"\n");
}

TEST(ModFile, ComesBackAsItWasWritten)
{
    const Mod mod = SampleMod();
    const std::string text = WriteMod(mod);
    EXPECT_EQ(ReadMod(text), mod);
    // Writing what was read gives the same text again, so reading and saving a mod does not alter
    // it.
    EXPECT_EQ(WriteMod(ReadMod(text)), text);
    // Windows line ends, comments and empty lines read the same.
    std::string edited = "# made by hand\r\n\r\n";
    // Every line feed is doubled up with a carriage return, so a line end inside a value has to be
    // written as an escape: left raw, the German text would come back changed.
    for (char c : text)
        edited += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // The comment and the empty line stand before "Kelvaro mod 1", which therefore has to be the
    // first line that counts, not the first of the file.
    EXPECT_EQ(ReadMod(edited), mod);
}

TEST(ModFile, ACommentedMinimalModHasNoChanges)
{
    // The text has no line end, so the last line must be read without one, and the name may be
    // left out.
    const Mod mod = ReadMod("Kelvaro mod 1");
    EXPECT_TRUE(mod.fields.empty() && mod.texts.empty() && mod.name.empty());
    // A byte order mark, as some editors save UTF-8, is no part of the first line.
    EXPECT_EQ(ReadMod("\xEF\xBB\xBFKelvaro mod 1\nName: A mod\n").name, "A mod");
}

// A mod's text with one fault, and the message it is refused with. Line numbers start at 1 and
// count comments and empty lines too.
struct BadMod {
    std::string text;
    std::string failure;
};

class ModFileRefuses : public testing::TestWithParam<BadMod> {};

TEST_P(ModFileRefuses, NamingTheLineAndWhatIsWrong)
{
    EXPECT_THAT([&] { ReadMod(GetParam().text); }, test::FailsWith(GetParam().failure));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModFileRefuses,
    testing::Values(
        BadMod{"", "line 1: this is not a Kelvaro mod (\"Kelvaro mod <version>\" first)"},
        BadMod{"Table 1, head, GXT key: 1 -> 2\n", "line 1: expected \"Kelvaro mod <version>\" first"},
        BadMod{"Kelvaro mod 2\n", "line 1: this mod is of version 2; this Kelvaro reads version 1"},
        BadMod{"Kelvaro mod 1\nTable 44, String 1, Dest. menu: 1 -> 2\n", "line 2: the table is not 0..43"},
        BadMod{"Kelvaro mod 1\nTable 3, String 13, Dest. menu: 1 -> 2\n", "line 2: the line is not 1..12"},
        BadMod{"Kelvaro mod 1\nTable 3, String 1, Colour: 1 -> 2\n", "line 2: \"Colour\" is not a column of a line"},
        BadMod{"Kelvaro mod 1\nTable 3, head, Dest. menu: 1 -> 2\n",
               "line 2: \"Dest. menu\" is not a column of the head"},
        BadMod{"Kelvaro mod 1\nTable 3, String 1, Dest. menu: 1 2\n",
               "line 2: expected \" -> \" between before and after"},
        BadMod{"Kelvaro mod 1\nTable 3, String 1, Dest. menu: one -> 2\n",
               "line 2: a value is a number or a text in double quotes"},
        BadMod{"Kelvaro mod 1\nTable 3, String 1, GXT key: \"A -> \"B\"\n",
               "line 2: expected \" -> \" between before and after"},
        BadMod{"Kelvaro mod 1\nTable 3, String 1, GXT key: \"A\" -> \"B\\q\"\n", "line 2: unknown escape \\q"},
        BadMod{"Kelvaro mod 1\nTable 3, String 1, GXT key: \"A\" -> \"B\\x4\"\n",
               "line 2: expected a hexadecimal digit"},
        BadMod{"Kelvaro mod 1\nTable 3, String 1, Dest. menu: 1 -> 2 3\n", "line 2: unexpected \" 3\" at the end"},
        BadMod{"Kelvaro mod 1\nText klingon, FEH_DIS: \"a\" -> \"b\"\n",
               "line 2: \"klingon\" is not a language of the game"},
        BadMod{"Kelvaro mod 1\nText american, TOO_LONG_KEY: \"a\" -> \"b\"\n",
               "line 2: a key is 1 to 7 letters, digits or signs, or 0x and its hash"},
        BadMod{"Kelvaro mod 1\nText american, 0x1234567G: \"a\" -> \"b\"\n", "line 2: expected a hexadecimal digit"},
        BadMod{"Kelvaro mod 1\nTable 3, String 1, Dest. menu: 1 -> 2\nName: late\n",
               "line 3: \"Name\" comes once, before the changes"},
        BadMod{"Kelvaro mod 1\nName: a\nName: b\n", "line 3: \"Name\" comes once, before the changes"},
        BadMod{"Kelvaro mod 1\n\n# fine\nWhatever\n", "line 4: expected \"Table\", \"Text\" or a header line"},
        // Numbers only as the grid writes them, so that a mod never waits for "0230" where the grid says 230.
        BadMod{"Kelvaro mod 1\nTable 3, String 1, Dest. menu: 0230 -> 2\n",
               "line 2: 0230 is not a number as the grid writes it (230)"},
        BadMod{"Kelvaro mod 1\nTable 3, String 1, Coord X: -0 -> 2\n",
               "line 2: -0 is not a number as the grid writes it (0)"},
        BadMod{"Kelvaro mod 1\nTable 3, head, GXT key: 007 -> \"A\"\n",
               "line 2: 007 is not a number as the grid writes it (7)"},
        BadMod{"Kelvaro mod 1\nTable 3, String 1, Dest. menu: \"0230\" -> 2\n",
               "line 2: Table 3, String 1, Dest. menu takes a number as the grid writes it"},
        // A field or a key changed twice: chained, or named once by name and once by its hash.
        BadMod{"Kelvaro mod 1\nTable 3, String 1, Dest. menu: 1 -> 2\n# then\nTable 3, String 1, Dest. menu: 2 -> 3\n",
               "line 4: Table 3, String 1, Dest. menu is changed on line 2 already"},
        BadMod{"Kelvaro mod 1\nText american, FEH_DIS: \"a\" -> \"b\"\nText german, FEH_DIS: \"a\" -> \"b\"\n"
               "Text american, 0x" +
                   HexText(GxtKeyHash("FEH_DIS"), 8).substr(2) + ": \"b\" -> \"c\"\n",
               "line 4: the american text of 0x" + HexText(GxtKeyHash("FEH_DIS"), 8).substr(2) +
                   " is changed on line 2 already (as FEH_DIS)"}));

TEST(ModMaking, NamesEveryChangedFieldInTheGridsOrder)
{
    const std::vector<MenuTable> before = test::GameTables();
    std::vector<MenuTable> after = before;
    // The sum is an int, hence the cast. The check at the end adds 1 without one, so it needs a
    // stock value below 255.
    after[33].lines[2].LineDestMenu = static_cast<std::uint8_t>(before[33].lines[2].LineDestMenu + 1);
    after[4].TableNameGxt = "FEH_DSP";
    after[4].UnkByte2 = static_cast<std::uint8_t>(before[4].UnkByte2 + 1);
    after[0].lines[11].LinePosY = static_cast<std::int16_t>(before[0].lines[11].LinePosY - 5);
    const std::vector<FieldChange> changes = FieldChanges(before, after);
    // An assertion that stops the test, since the lines below index four changes. The edits were
    // made in tables 33, 4, 4, 0 and must come out as 0, 4, 4, 33, with the columns of a head in
    // order as well.
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(FieldName(changes[0].field), "Table 0, String 12, Coord Y");
    EXPECT_EQ(changes[0].after, std::to_string(before[0].lines[11].LinePosY - 5));
    EXPECT_EQ(FieldName(changes[1].field), "Table 4, head, GXT key");
    EXPECT_EQ(changes[1].before, before[4].TableNameGxt);
    EXPECT_EQ(changes[1].after, "FEH_DSP");
    EXPECT_EQ(FieldName(changes[2].field), "Table 4, head, Unknown 2");
    EXPECT_EQ(FieldName(changes[3].field), "Table 33, String 3, Dest. menu");
    EXPECT_EQ(changes[3].before, std::to_string(before[33].lines[2].LineDestMenu));
    EXPECT_EQ(changes[3].after, std::to_string(before[33].lines[2].LineDestMenu + 1));
    EXPECT_TRUE(FieldChanges(before, before).empty());
}

TEST(ModMaking, NamesChangedAndAddedTextsByKeyOrHash)
{
    // One key for each outcome: FEH_DIS changes, GONE is only in the old texts, SAME is equal in
    // both, and NEWKEY is only in the new ones.
    const GxtTexts before = Gxt({{"FEH_DIS", "Display"}, {"GONE", "Removed"}, {"SAME", "Kept"}});
    const GxtTexts after = Gxt({{"FEH_DIS", "Display setup"}, {"SAME", "Kept"}, {"NEWKEY", "Cafe"}});
    KeyNames names;
    AddKeyNames(test::GameTables(), names);
    // FEH_DIS is given a name here and NEWKEY is not, so the result must show one change by its
    // name and one by its hash alone.
    names.emplace(GxtKeyHash("FEH_DIS"), "FEH_DIS");
    std::vector<TextChange> changes = TextChanges("american", before, after, names);
    ASSERT_EQ(changes.size(), 2u);  // the removed key is no change a mod carries
    // The order of the two changes is not part of what is tested, so the named one is moved to the
    // front before they are compared.
    if (changes[0].key.name.empty())
        std::swap(changes[0], changes[1]);
    EXPECT_EQ(changes[0], (TextChange{"american", {"FEH_DIS", GxtKeyHash("FEH_DIS")}, "Display", "Display setup"}));
    EXPECT_EQ(changes[1], (TextChange{"american", {"", GxtKeyHash("NEWKEY")}, std::nullopt, "Cafe"}));
    EXPECT_EQ(KeyName(changes[1].key).substr(0, 2), "0x");
}

}  // namespace
}  // namespace kelvaro
