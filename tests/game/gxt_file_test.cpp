// The GXT reader: keys hashed as the game hashes them, texts shown in the game's characters, and
// every malformed file refused with its name and what is wrong.
#include "game/gxt_file.h"
#include "tests/support/base/failure_matcher.h"
#include "tests/support/base/files.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/game/gxt_writer.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelvaro {
namespace {

TEST(GxtKeyHash, IsJamcrcOfTheUpperCasedKey)
{
    EXPECT_EQ(GxtKeyHash("FEP_STA"), 0x0056529Du);
    EXPECT_EQ(GxtKeyHash("fep_sta"), 0x0056529Du);
    EXPECT_EQ(GxtKeyHash("FEM_OK"), 0x9F5E42ABu);
    EXPECT_EQ(GxtKeyHash("CDERROR"), 0xEF128EC3u);
    EXPECT_EQ(GxtKeyHash(""), 0xFFFFFFFFu);
}

TEST(GxtTexts, MainIsReadAndLookedUpWithoutRegardToCase)
{
    test::GxtContents contents;
    contents.main = {{"FEP_STA", "Stats"}, {"FEM_OK", "OK"}, {"FEH_SSA", "CURSORS~n~S - SAVE"}, {"EMPTY", ""}};
    contents.missionTables = {"INTRO1", "ZERO"};
    const GxtTexts gxt = GxtTexts::FromBytes(test::GxtBytes(contents), "american.gxt");
    EXPECT_EQ(gxt.Size(), 4u);
    EXPECT_EQ(gxt.Text("FEP_STA"), std::optional<std::string>("Stats"));
    EXPECT_EQ(gxt.Text("fem_ok"), std::optional<std::string>("OK"));
    EXPECT_EQ(gxt.Text("FEH_SSA"), std::optional<std::string>("CURSORS~n~S - SAVE"));  // tokens as written
    EXPECT_EQ(gxt.Text("EMPTY"), std::optional<std::string>(""));
    EXPECT_EQ(gxt.Text("MISSING"), std::nullopt);
    EXPECT_EQ(gxt.Text(""), std::nullopt);
    EXPECT_EQ(gxt.Text(" FEP_STA"), std::nullopt);
    EXPECT_TRUE(gxt.Warnings().empty());
}

TEST(GxtTexts, CharactersAreShownAsTheGamesFontDrawsThem)
{
    const struct {
        const char* bytes;
        const char* utf8;
    } cases[] = {
        {"Caf\x98", "Caf\xC3\xA1"},                    // 0x98 á
        {"\x80\x96", "\xC3\x80\xC3\x9F"},              // À, ß
        {"\x97\xAC", "\xC3\xA0\xC3\xBC"},              // à, ü
        {"\xAD\xAE\xAF", "\xC3\x91\xC3\xB1\xC2\xBF"},  // Ñ ñ ¿
        {"\xB0\xB1", "\xC2\xA1\xC2\xB4"},              // ¡ ´
        {"^", "\xC2\xA1"},                             // the font's glyph at '^'
        {"\x7F\xC0", "\xEF\xBF\xBD\xEF\xBF\xBD"},      // no glyph of their own
    };
    for (const auto& c : cases)
        EXPECT_EQ(GxtToUtf8(c.bytes), c.utf8) << c.bytes;
}

TEST(GxtTexts, KeysTheGamesSearchWouldMissAreWarned)
{
    test::GxtContents contents;
    contents.main = {{"FEM_OK", "OK"}, {"FEP_STA", "Stats"}, {"CDERROR", "Error"}};  // hashes 9F.., 00.., EF..
    contents.sorted = false;
    const GxtTexts gxt = GxtTexts::FromBytes(test::GxtBytes(contents), "french.gxt");
    EXPECT_EQ(gxt.Text("FEP_STA"), std::optional<std::string>("Stats"));  // the preview still finds it
    ASSERT_EQ(gxt.Warnings().size(), 1u);
    EXPECT_EQ(gxt.Warnings()[0],
              "french.gxt: the key with hash 0x9F5E42AB is out of order in MAIN, so the game will not find it");
}

TEST(GxtTexts, MalformedFilesAreRefusedWithWhatIsWrong)
{
    test::GxtContents contents;
    contents.main = {{"FEP_STA", "Stats"}};
    const std::string good = test::GxtBytes(contents);
    const auto patched = [&](std::size_t at, const std::string& with) {
        std::string b = good;
        b.replace(at, with.size(), with);
        return b;
    };
    const std::size_t mainAt = 24;  // one table: TKEY right after the list
    const struct {
        const char* what;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"empty", "", "g.gxt is not a San Andreas PC GXT file"},
        {"too short", good.substr(0, 11), "g.gxt is not a San Andreas PC GXT file"},
        {"version 3", patched(0, std::string("\x03", 1)), "g.gxt is not a San Andreas PC GXT file"},
        {"16-bit texts", patched(2, std::string("\x10", 1)), "g.gxt is not a San Andreas PC GXT file"},
        {"no TABL", patched(4, "TABX"), "g.gxt is not a San Andreas PC GXT file"},
        {"list size", patched(8, std::string("\x0D\x00\x00\x00", 4)), "g.gxt: the table list does not fit the file"},
        {"list past the end", patched(8, std::string("\x0C\x00\x00\x10", 4)),
         "g.gxt: the table list does not fit the file"},
        {"name not ended", patched(12, "MAINMAIN"), "g.gxt: a table name is not ended within 8 bytes"},
        {"no MAIN", patched(12, "MAIX"), "g.gxt: no MAIN table"},
        {"MAIN past the end", patched(20, std::string("\xFF\xFF\xFF\x7F", 4)),
         "g.gxt: table MAIN lies past the end of the file"},
        {"no TKEY", patched(mainAt, "TKEX"), "g.gxt: no TKEY block where MAIN's table points"},
        {"TKEY too big", patched(mainAt + 4, std::string("\xF0\xFF\xFF\xFF", 4)),
         "g.gxt: the TKEY block runs past the end of the file"},
        {"TKEY size", patched(mainAt + 4, std::string("\x07\x00\x00\x00", 4)),
         "g.gxt: the TKEY block's size is not a multiple of 8"},
        {"no TDAT", patched(mainAt + 16, "TDAX"), "g.gxt: no TDAT block where MAIN's table points"},
        {"text outside TDAT", patched(mainAt + 8, std::string("\x40\x00\x00\x00", 4)),
         "g.gxt: the text of key 0x0056529D lies outside the TDAT block"},
        {"text not ended", good.substr(0, mainAt + 20) + std::string("\x05\x00\x00\x00", 4) + "Stats",
         "g.gxt: the text of key 0x0056529D lies outside the TDAT block"},
    };
    for (const auto& c : cases)
        EXPECT_THAT([&] { GxtTexts::FromBytes(c.bytes, "g.gxt"); }, test::FailsWith(c.error)) << c.what;
}

TEST(GxtTexts, FilesAreReadWhole)
{
    test::TempDir dir;
    test::GxtContents contents;
    contents.main = {{"FEP_STA", "Stats"}};
    test::WriteText(dir.File("american.gxt"), test::GxtBytes(contents));
    EXPECT_EQ(GxtTexts::FromFile(dir.File("american.gxt")).Text("FEP_STA"), std::optional<std::string>("Stats"));
    EXPECT_THAT([&] { GxtTexts::FromFile(dir.File("none.gxt")); },
                test::FailsWith("Unable to read " + dir.File("none.gxt")));
}

}  // namespace
}  // namespace kelvaro
