// The GXT reader: keys hashed as the game hashes them, texts shown in the game's characters, and
// every malformed file refused with its name and what is wrong.
#include "game/gxt_file.h"
#include "tests/support/base/failure_matcher.h"
#include "tests/support/base/files.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/game/gxt_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace kelvaro {
namespace {

// Checks the hash that keys are looked up by, then the reader that turns a GXT's bytes into texts.
// Most files are built in memory by the test writer and then damaged at fixed offsets, which hold
// only for the writer's layout with MAIN as the first table. Damage of one kind must make the
// reader fail with an exact message; damage of the other kind must leave it working with a single
// warning. The last two tests go through the disk, and the final one holds a read of the whole
// file against one that fetches each text on demand.
TEST(GxtKeyHash, IsJamcrcOfTheUpperCasedKey)
{
    EXPECT_EQ(GxtKeyHash("FEP_STA"), 0x0056529Du);
    EXPECT_EQ(GxtKeyHash("fep_sta"), 0x0056529Du);
    EXPECT_EQ(GxtKeyHash("FEM_OK"), 0x9F5E42ABu);
    EXPECT_EQ(GxtKeyHash("CDERROR"), 0xEF128EC3u);
    // JAMCRC is CRC-32 without the final inversion, so with no bytes to process the starting value
    // of all ones comes out unchanged.
    EXPECT_EQ(GxtKeyHash(""), 0xFFFFFFFFu);
}

TEST(GxtTexts, MainIsReadAndLookedUpWithoutRegardToCase)
{
    test::GxtContents contents;
    contents.main = {{"FEP_STA", "Stats"}, {"FEM_OK", "OK"}, {"FEH_SSA", "CURSORS~n~S - SAVE"}, {"EMPTY", ""}};
    // Mission tables stand in the file beside MAIN, yet the size below stays 4: only MAIN's keys
    // are counted.
    contents.missionTables = {"INTRO1", "ZERO"};
    const GxtTexts gxt = GxtTexts::FromBytes(test::GxtBytes(contents), "american.gxt");
    EXPECT_EQ(gxt.Size(), 4u);
    EXPECT_EQ(gxt.Text("FEP_STA"), std::optional<std::string>("Stats"));
    EXPECT_EQ(gxt.Text("fem_ok"), std::optional<std::string>("OK"));
    EXPECT_EQ(gxt.Text("FEH_SSA"), std::optional<std::string>("CURSORS~n~S - SAVE"));  // tokens as written
    // A key whose text is empty is present and gives an empty string, unlike a missing key, which
    // gives no value.
    EXPECT_EQ(gxt.Text("EMPTY"), std::optional<std::string>(""));
    EXPECT_EQ(gxt.Text("MISSING"), std::nullopt);
    EXPECT_EQ(gxt.Text(""), std::nullopt);
    // Blanks are not trimmed: the leading one is part of the key, so the key is another one.
    EXPECT_EQ(gxt.Text(" FEP_STA"), std::nullopt);
    EXPECT_TRUE(gxt.Warnings().empty());
}

TEST(GxtTexts, CharactersAreShownAsTheGamesFontDrawsThem)
{
    // The expected texts are spelled as UTF-8 bytes. '^' and 0xB0 both give ¡, so two bytes can
    // share one character; 0x7F becomes U+E07F, from which the byte can still be told.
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
        {"\x7F\xC0", "\xEE\x81\xBF\xEE\x83\x80"},      // no glyph of their own: U+E000 + byte, kept
    };
    for (const auto& c : cases)
        EXPECT_EQ(GxtToUtf8(c.bytes), c.utf8) << c.bytes;
}

TEST(GxtTexts, KeysTheGamesSearchWouldMissAreWarned)
{
    test::GxtContents contents;
    contents.main = {{"FEM_OK", "OK"}, {"FEP_STA", "Stats"}, {"CDERROR", "Error"}};  // hashes 9F.., 00.., EF..
    // Makes the writer keep the order given above instead of sorting by hash, which is what puts
    // 00.. after 9F...
    contents.sorted = false;
    const GxtTexts gxt = GxtTexts::FromBytes(test::GxtBytes(contents), "french.gxt");
    EXPECT_EQ(gxt.Text("FEP_STA"), std::optional<std::string>("Stats"));  // the preview still finds it
    ASSERT_EQ(gxt.Warnings().size(), 1u);
    // A search by halves looks at the middle key, 00.., first. That key is found at once and EF..
    // lies to its right as expected, but 9F.. is sought on the right too while it stands on the
    // left, so it is the one key named.
    EXPECT_EQ(gxt.Warnings()[0],
              "french.gxt: the key with hash 0x9F5E42AB is out of order in MAIN, so the game will not find it");
}

// The file with `with` written over its bytes from `at`.
std::string Patched(std::string bytes, std::size_t at, const std::string& with)
{
    // Writes over exactly as many bytes as it is given, so the length and all later offsets stay
    // as they were. The string is a copy, which leaves the caller's good file untouched for the
    // next case.
    bytes.replace(at, with.size(), with);
    return bytes;
}

TEST(GxtTexts, MalformedFilesAreRefusedWithWhatIsWrong)
{
    test::GxtContents contents;
    contents.main = {{"FEP_STA", "Stats"}};
    const std::string good = test::GxtBytes(contents);
    const auto patched = [&](std::size_t at, const std::string& with) { return Patched(good, at, with); };
    // 4 bytes of version and text width, 4 of "TABL", 4 of list size and one 12-byte entry, its
    // name at 12 and its offset at 20, make 24. From there the TKEY size is at +4, the single key
    // entry at +8 and TDAT at +16.
    const std::size_t mainAt = 24;  // one table: TKEY right after the list
    // Patches with zero bytes give their length, as a plain literal would end at the first zero.
    // The case without MAIN spoils the TKEY after the list as well, because a renamed table alone
    // is still read from that place.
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
        {"list past the end", patched(8, std::string("\x0C\x00\x00\x10", 4)),
         "g.gxt: the table list does not fit the file"},
        {"no MAIN, nor texts after the list", patched(24, "TKEX").replace(12, 4, "MAIX"), "g.gxt: no MAIN table"},
        {"MAIN past the end", patched(20, std::string("\xFF\xFF\xFF\x7F", 4)),
         "g.gxt: table MAIN lies past the end of the file"},
        {"no TKEY", patched(mainAt, "TKEX"), "g.gxt: no TKEY block where MAIN's table points"},
        {"TKEY too big", patched(mainAt + 4, std::string("\xF0\xFF\xFF\xFF", 4)),
         "g.gxt: the TKEY block runs past the end of the file"},
        {"TKEY size", patched(mainAt + 4, std::string("\x07\x00\x00\x00", 4)),
         "g.gxt: the TKEY block's size is not a multiple of 8"},
        {"no TDAT", patched(mainAt + 16, "TDAX"), "g.gxt: no TDAT block where MAIN's table points"},
    };
    for (const auto& c : cases)
        EXPECT_THAT([&] { GxtTexts::FromBytes(c.bytes, "g.gxt"); }, test::FailsWith(c.error)) << c.what;
}

// What the game loads although it breaks a writer's rule is read as the game reads it, with a warning.
TEST(GxtTexts, FilesTheGameLoadsAreReadAsItReadsThem)
{
    test::GxtContents contents;
    contents.main = {{"FEP_STA", "Stats"}};
    const std::string good = test::GxtBytes(contents);
    const auto patched = [&](std::size_t at, const std::string& with) { return Patched(good, at, with); };
    // Least significant byte first, as the file stores its numbers: 16 becomes 10 00 00 00.
    const auto u32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
    };
    // A list of one entry and 4 bytes more, MAIN after them (a real file: 127 entries and 4 bytes).
    const std::string remainder = good.substr(0, 8) + u32(16) + good.substr(12, 8) + u32(28) + u32(0) + good.substr(24);
    test::GxtContents withMission = contents;
    // Adds a second 12-byte list entry, at 24. Its name takes 24 to 31 and its offset 32 to 35,
    // the four bytes that the mission case below replaces.
    withMission.missionTables = {"INTRO"};
    const std::string mission = test::GxtBytes(withMission);
    const std::size_t mainAt = 24;
    // The last two cases lose the text itself: an offset of 0x40 points far past the 6 bytes of
    // "Stats" and its end, and a TDAT of 5 bytes has no room for the ending zero. The key is then
    // left out, while the other faults still let the text be read.
    const struct {
        const char* what;
        std::string bytes;
        const char* warning;
        bool found;  // FEP_STA's text is read
    } cases[] = {
        {"a list that is no whole number of entries", remainder,
         "g.gxt: the table list's last 4 bytes are no whole entry; the game leaves them, and so does the preview",
         true},
        {"an 8-character name without its end", patched(12, "MAINMAIN"),
         "g.gxt: no table is named MAIN; the texts after the table list are read as the game reads them", true},
        {"no table named MAIN", patched(12, "MAIX"),
         "g.gxt: no table is named MAIN; the texts after the table list are read as the game reads them", true},
        {"a mission table past the end", mission.substr(0, 32) + u32(0x7FFFFFFF) + mission.substr(36),
         "g.gxt: table INTRO lies past the end of the file", true},
        {"a text outside TDAT", patched(mainAt + 8, u32(0x40)),
         "g.gxt: the text of key 0x0056529D lies outside the TDAT block; the preview leaves the key out", false},
        {"a text not ended", good.substr(0, mainAt + 20) + u32(5) + "Stats",
         "g.gxt: the text of key 0x0056529D lies outside the TDAT block; the preview leaves the key out", false},
    };
    for (const auto& c : cases) {
        const GxtTexts gxt = GxtTexts::FromBytes(c.bytes, "g.gxt");
        // Exactly one warning is allowed, so a fault reported twice fails as well.
        EXPECT_THAT(gxt.Warnings(), testing::ElementsAre(c.warning)) << c.what;
        EXPECT_EQ(gxt.Text("FEP_STA").has_value(), c.found) << c.what;
    }
}

TEST(GxtTexts, FilesAreReadWhole)
{
    test::TempDir dir;
    test::GxtContents contents;
    contents.main = {{"FEP_STA", "Stats"}};
    test::WriteText(dir.File("american.gxt"), test::GxtBytes(contents));
    EXPECT_EQ(GxtTexts::FromFile(dir.File("american.gxt")).Text("FEP_STA"), std::optional<std::string>("Stats"));
    // A file that cannot be opened is a failure naming its path, not an empty set of texts.
    EXPECT_THAT([&] { GxtTexts::FromFile(dir.File("none.gxt")); },
                test::FailsWith("Unable to read " + dir.File("none.gxt")));
}

// Indexed by position, each text read when asked for: the same texts and warnings as the whole read,
// and a file cut since gives missing texts, never bytes from outside it.
TEST(GxtTexts, TextsReadAsAskedAreTheTextsOfTheWholeFile)
{
    test::TempDir dir;
    test::GxtContents contents;
    // Lengths grow by 3 from an empty text at K0 to 699 at K233, then start again at 2 for K234.
    // The letter changes with each key, so a text read from a neighbour's place would show.
    for (int i = 0; i < 300; ++i)  // texts longer than one piece of a read among short ones
        contents.main.push_back(
            {"K" + std::to_string(i), std::string(static_cast<std::size_t>(i * 3 % 700), 'a' + i % 26)});
    contents.main.push_back({"FEP_STA", "Stats"});
    const std::string path = dir.File("american.gxt");
    test::WriteText(path, test::GxtBytes(contents));
    const GxtTexts whole = GxtTexts::FromFile(path);
    const GxtTexts asked = GxtTexts::FromFileReadAsAsked(path);
    // Hashes() is compared as a whole, so both ways of reading must list the same keys in the same
    // order.
    EXPECT_EQ(asked.Hashes(), whole.Hashes());
    EXPECT_EQ(asked.Warnings(), whole.Warnings());
    for (const std::uint32_t hash : whole.Hashes())
        ASSERT_EQ(asked.RawOfHash(hash), whole.RawOfHash(hash)) << hash;
    EXPECT_EQ(asked.Text("fep_sta"), std::optional<std::string>("Stats"));

    // MAIN has 301 keys of 8 bytes each, so a cut 100 bytes into it falls inside the key list and
    // takes every text away. The reader still has its positions from before, and must notice that
    // nothing is there any more.
    std::filesystem::resize_file(path, asked.MainAt() + 100);
    EXPECT_EQ(asked.Text("FEP_STA"), std::nullopt);
    EXPECT_EQ(whole.Text("FEP_STA"), std::optional<std::string>("Stats"));  // read before the cut
}

}  // namespace
}  // namespace kelvaro
