// Texts written into a GXT: changed and added keys read back with the reader and with a check of this
// test's own (MAIN parsed here, every key found by the game's binary search, the mission tables after
// MAIN byte for byte where the table list now points), the refusals, and the file replaced with its
// backup or left alone.
#include "game/gxt_writer.h"
#include "game/gxt_file.h"
#include "tests/support/base/failure_matcher.h"
#include "tests/support/base/files.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/game/gxt_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

namespace kelvaro {
namespace {

// Reads four bytes from the highest down, so the bytes 24 00 00 00 give 0x24, that is 36. The cast
// to unsigned char keeps a byte of 0x80 or more from being widened as a negative number, and at()
// throws when the file ends too early, so a short file fails the test instead of being read past
// its end.
std::uint32_t Le32(const std::string& b, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b.at(at + static_cast<std::size_t>(i)));
    return v;
}

// One entry of the table list. `at` counts from the start of the file, not from the end of the
// list, so it can be handed to substr as it is.
struct Table {
    std::string name;
    std::size_t at = 0;
};

// The list's size in bytes stands at 8 and its entries start at 12, each with 8 bytes of name and
// 4 of offset. The division drops a remainder: a size of 36 gives three entries, and so does 40.
std::vector<Table> TableList(const std::string& file)
{
    std::vector<Table> tables;
    for (std::size_t i = 0; i < Le32(file, 8) / 12; ++i) {
        const std::string field = file.substr(12 + i * 12, 8);
        // A name that fills all 8 bytes has no zero after it. find then gives npos and substr
        // keeps the whole field.
        tables.push_back({field.substr(0, field.find('\0')), Le32(file, 12 + i * 12 + 8)});
    }
    return tables;
}

// MAIN as this test reads it, apart from the reader.
struct Main {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> keys;  // (hash, text offset) in file order
    std::string texts;
    std::size_t end = 0;

    // The text ends before its zero byte. Should none follow, the count is larger than what is
    // left and substr stops at the end of the texts.
    std::string TextAt(std::uint32_t offset) const { return texts.substr(offset, texts.find('\0', offset) - offset); }

    // The game's search: binary, unsigned hashes, 16-bit indices.
    std::optional<std::string> GameText(std::uint32_t hash) const
    {
        std::int16_t low = 0;
        // Without keys, size() - 1 wraps around and the cast makes it -1, so the loop does not run
        // and the search finds nothing.
        std::int16_t high = static_cast<std::int16_t>(keys.size() - 1);
        while (low <= high) {
            // The sum is worked out as int, so two 16-bit indices cannot overflow it. With eight
            // keys the first mid is (0 + 7) / 2 = 3.
            const std::int16_t mid = static_cast<std::int16_t>((low + high) / 2);
            // `at` is the key's hash here, not a place in the file as it is elsewhere in this
            // test.
            const auto& [at, offset] = keys[static_cast<std::size_t>(mid)];
            if (at == hash)
                return TextAt(offset);
            // Both sides are unsigned, so a hash from 0x80000000 up counts as larger than those
            // below it. A signed comparison would turn the wrong way there and miss keys that are
            // in their right place.
            if (hash > at)
                low = static_cast<std::int16_t>(mid + 1);
            else
                high = static_cast<std::int16_t>(mid - 1);
        }
        return std::nullopt;
    }
};

// Takes the first table of the list as MAIN and walks its two blocks, TKEY with the keys and TDAT
// with the texts. The checks are EXPECT because an ASSERT cannot leave a function that returns a
// value.
Main ReadMain(const std::string& file)
{
    Main main;
    const std::size_t at = TableList(file).at(0).at;
    EXPECT_EQ(file.substr(at, 4), "TKEY");
    // This is the size of the key block in bytes, not a count: six keys make 48. An entry stores
    // its text offset first and its hash second, and the loop below swaps them into the pair.
    const std::size_t keys = Le32(file, at + 4);
    for (std::size_t i = 0; i < keys / 8; ++i)
        main.keys.emplace_back(Le32(file, at + 8 + i * 8 + 4), Le32(file, at + 8 + i * 8));
    // TDAT follows the last key without a gap. For MAIN at 48 with 48 bytes of keys it stands at
    // 48 + 8 + 48 = 104.
    const std::size_t tdat = at + 8 + keys;
    EXPECT_EQ(file.substr(tdat, 4), "TDAT");
    main.texts = file.substr(tdat + 8, Le32(file, tdat + 4));
    // The end goes by TDAT's stated size, so bytes between the texts and the next table are not
    // counted. ExpectWritten compares that gap on its own.
    main.end = tdat + 8 + main.texts.size();
    return main;
}

// The bytes of table `n` of the list up to the next table or the end.
std::string TableBytes(const std::string& file, std::size_t n)
{
    // Padding in front of the next table counts as part of this one. The subtraction takes the
    // tables to lie in the file in the order of the list.
    const std::vector<Table> tables = TableList(file);
    const std::size_t end = n + 1 < tables.size() ? tables[n + 1].at : file.size();
    return file.substr(tables[n].at, end - tables[n].at);
}

// The edit cases name these keys, and HashRange takes its lowest and highest hash from them, so a
// key changed here can move where the added keys have to fall.
const std::vector<test::GxtEntry> kMain = {
    {"FEM_OK", "OK"},          {"FEP_STA", "Stats"}, {"FEH_SSA", "CURSORS~n~SAVE"},
    {"FED_BRI", "Brightness"}, {"FEA_TIT", "Title"}, {"FEM_SL1", "Slot 1"}};

// Names and texts of the mission tables go together by index: INTRO1 holds two keys, ZERO one.
// With MAIN that makes three entries, the 36 bytes of list that a later test asserts.
test::GxtContents WithMissions()
{
    test::GxtContents contents;
    contents.main = kMain;
    contents.missionTables = {"INTRO1", "ZERO"};
    contents.missionTexts = {{{"INT1_A", "Get in the car"}, {"INT1_B", "~r~Wasted"}}, {{"ZER_1", "Zero"}}};
    return contents;
}

// Every key of the original but the edited ones keeps its text; every edited key has its new text;
// the game's search finds all of them; the mission tables are the same bytes where the list points.
void ExpectWritten(const std::string& before, const std::string& after,
                   const std::vector<std::pair<std::string, std::string>>& edited)
{
    const Main was = ReadMain(before);
    const Main now = ReadMain(after);
    // Edits are collected by hash, so two edits with the same hash count as one key in the sum
    // below.
    std::set<std::uint32_t> changed;
    for (const auto& [key, text] : edited) {
        changed.insert(GxtKeyHash(key));
        EXPECT_EQ(now.GameText(GxtKeyHash(key)), std::optional<std::string>(text)) << key;
    }
    // An old offset means something only in the old texts, so the expected text comes from `was`,
    // while `now` is asked by hash.
    for (const auto& [hash, offset] : was.keys) {
        if (changed.count(hash) == 0) {
            EXPECT_EQ(now.GameText(hash), std::optional<std::string>(was.TextAt(offset))) << std::hex << hash;
        }
    }
    // Edited keys that were there already must not be counted twice. Four edits on six keys, two
    // of them to keys of the file, give 6 + 4 - 2 = 8.
    EXPECT_EQ(
        now.keys.size(), was.keys.size() + changed.size() - [&] {
            std::size_t kept = 0;
            for (const auto& [hash, offset] : was.keys)
                kept += changed.count(hash);
            return kept;
        }());
    const std::vector<Table> tablesWere = TableList(before);
    const std::vector<Table> tablesNow = TableList(after);
    // The loop below indexes both lists with one n, so a difference in length has to end the check
    // here.
    ASSERT_EQ(tablesNow.size(), tablesWere.size());
    EXPECT_EQ(after.substr(0, 8), before.substr(0, 8));
    EXPECT_EQ(tablesNow[0].at, tablesWere[0].at);
    // Starts at 1 because entry 0 is MAIN, the one table whose bytes may change.
    for (std::size_t n = 1; n < tablesWere.size(); ++n) {
        EXPECT_EQ(tablesNow[n].name, tablesWere[n].name);
        EXPECT_EQ(TableBytes(after, n), TableBytes(before, n)) << tablesWere[n].name;
        // A table that moved towards the start makes this unsigned difference wrap around, and the
        // remainder still holds, since 4 divides the range of size_t: a move of -8 leaves 0 as
        // well.
        EXPECT_EQ((tablesNow[n].at - tablesWere[n].at) % 4, 0u) << "alignment";
    }
    // The gap between the end of MAIN's texts and whatever follows must be as long as before;
    // without mission tables it is the gap up to the end of the file. Together with the check on
    // alignment, this means MAIN itself can only grow or shrink by multiples of 4.
    EXPECT_EQ(tablesNow.size() > 1 ? tablesNow[1].at : after.size(),
              now.end + (tablesWere.size() > 1 ? tablesWere[1].at - was.end : before.size() - was.end));
    // The reader agrees.
    const GxtTexts read = GxtTexts::FromBytes(after, "american.gxt");
    // A file with its keys out of order does give warnings, as a later test relies on, so an empty
    // list here also speaks for the place an added key was put in.
    EXPECT_EQ(read.Warnings(), std::vector<std::string>{});
    for (const auto& [key, text] : edited)
        EXPECT_EQ(read.Raw(key), std::optional<std::string>(text)) << key;
}

// Keys whose hash lies below, between and above those of kMain.
std::string KeyWhere(const std::function<bool(std::uint32_t)>& wanted)
{
    for (int i = 0; i < 100000; ++i) {
        const std::string key = "NEW" + std::to_string(i);
        if (wanted(GxtKeyHash(key)))
            return key;
    }
    // Records a failure and goes on, because the function still has to return a string.
    ADD_FAILURE() << "no key found";
    return "NEW";
}

// The two start at the opposite ends of the range, so the first key sets both. KeyWhere is then
// asked for hashes strictly outside or strictly inside this pair.
std::pair<std::uint32_t, std::uint32_t> HashRange()
{
    std::uint32_t low = UINT32_MAX;
    std::uint32_t high = 0;
    for (const test::GxtEntry& e : kMain) {
        low = std::min(low, GxtKeyHash(e.key));
        high = std::max(high, GxtKeyHash(e.key));
    }
    return {low, high};
}

struct EditCase {
    // Becomes part of the test's name through the lambda at INSTANTIATE_TEST_SUITE_P, so it must
    // be unique and made of letters and digits, without spaces.
    const char* name;
    std::vector<std::pair<std::string, std::string>> edits;  // key and an ASCII text, the same in UTF-8 and in the file
};

class GxtWrites : public ::testing::TestWithParam<EditCase> {};

// Each case starts from freshly built bytes, so no edit is seen by the next one. The same pairs
// serve as input and as expectation, which works only while their texts are plain ASCII.
TEST_P(GxtWrites, EditsReadBackAndEverythingElseStays)
{
    const std::string before = test::GxtBytes(WithMissions());
    std::vector<GxtTextEdit> edits;
    for (const auto& [key, text] : GetParam().edits)
        edits.push_back({key, text});
    const std::string after = GxtWithTexts(before, edits, "american.gxt");
    ExpectWritten(before, after, GetParam().edits);
}

std::vector<EditCase> EditCases()
{
    const auto [low, high] = HashRange();
    // The captures copy low and high under their own names because a lambda in C++17 cannot
    // capture a structured binding directly.
    const std::string first = KeyWhere([low = low](std::uint32_t h) { return h < low; });
    const std::string middle = KeyWhere([low = low, high = high](std::uint32_t h) { return h > low && h < high; });
    const std::string last = KeyWhere([high = high](std::uint32_t h) { return h > high; });
    return {
        {"SameLength", {{"FEP_STA", "State"}}},
        {"Grows", {{"FEP_STA", "Statistics of the whole game, in long words"}}},
        {"Shrinks", {{"FED_BRI", "B"}}},
        {"BecomesEmpty", {{"FEH_SSA", ""}}},
        {"KeyInAnyCase", {{"fem_ok", "Okay"}}},
        {"AddedFirst", {{first, "First"}}},
        {"AddedInTheMiddle", {{middle, "Middle"}}},
        {"AddedLast", {{last, "Last"}}},
        {"SeveralAtOnce", {{first, "A"}, {"FEM_SL1", "Slot one, in use"}, {last, "Z"}, {"FEM_OK", "O"}}},
        {"Tokens", {{"FEA_TIT", "~r~Sound~n~~y~Title"}}},
    };
}

INSTANTIATE_TEST_SUITE_P(Cases, GxtWrites, ::testing::ValuesIn(EditCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Both edits go in with one call, so the order inside the list decides, not the order of two
// writes.
TEST(GxtWriter, TheLaterOfTwoEditsOfOneKeyIsWritten)
{
    const std::string after = GxtWithTexts(test::GxtBytes(WithMissions()), {{"FEM_OK", "No"}, {"FEM_OK", "Yes"}}, "x");
    EXPECT_EQ(GxtTexts::FromBytes(after, "x").Raw("FEM_OK"), std::optional<std::string>("Yes"));
}

// Two bytes of UTF-8 become one byte in the file: C3 A9 is written as 9E, C2 A1 as ^ and C3 AD as
// A2. Since the byte ^ already stands for the inverted exclamation mark, a ^ typed into a text is
// refused in a later test.
TEST(GxtWriter, TextsAreWrittenInTheGamesCharacters)
{
    const std::string after =
        GxtWithTexts(test::GxtBytes(WithMissions()), {{"FEA_TIT", "Caf\xC3\xA9 \xC2\xA1S\xC3\xAD!"}}, "x");
    EXPECT_EQ(GxtTexts::FromBytes(after, "x").Raw("FEA_TIT"), std::optional<std::string>("Caf\x9E ^S\xA2!"));
}

TEST(GxtWriter, ASharedTextIsCopiedBeforeItChanges)
{
    // Two keys pointing at one text, as some tools write them: the other keeps it.
    std::string file = test::GxtBytes(WithMissions());
    Main main = ReadMain(file);
    const std::size_t at = TableList(file)[0].at;
    const auto okIndex = std::find_if(main.keys.begin(), main.keys.end(),
                                      [](const auto& k) { return k.first == GxtKeyHash("FEM_OK"); }) -
                         main.keys.begin();
    const auto staIndex = std::find_if(main.keys.begin(), main.keys.end(),
                                       [](const auto& k) { return k.first == GxtKeyHash("FEP_STA"); }) -
                          main.keys.begin();
    // Only the first four bytes of the entry are copied. Its hash in the next four stays, so the
    // keys keep their order and both can still be found.
    for (int i = 0; i < 4; ++i)  // FEP_STA's text offset becomes FEM_OK's
        file[at + 8 + static_cast<std::size_t>(staIndex) * 8 + static_cast<std::size_t>(i)] =
            file[at + 8 + static_cast<std::size_t>(okIndex) * 8 + static_cast<std::size_t>(i)];
    const std::string after = GxtWithTexts(file, {{"FEM_OK", "Fine"}}, "x");
    const GxtTexts read = GxtTexts::FromBytes(after, "x");
    EXPECT_EQ(read.Raw("FEM_OK"), std::optional<std::string>("Fine"));
    // The text of FEP_STA must be the old one: a writer that put the new text over the old bytes
    // would change this key too.
    EXPECT_EQ(read.Raw("FEP_STA"), std::optional<std::string>("OK"));
}

TEST(GxtWriter, KeysTheGameMissesKeepTheirPlaceAndTheirWarning)
{
    test::GxtContents contents;
    contents.main = kMain;
    contents.sorted = false;
    contents.missionTables = {"INTRO1"};
    const std::string before = test::GxtBytes(contents);
    const GxtTexts was = GxtTexts::FromBytes(before, "x");
    // If the reader had nothing to warn about, the file would not be the kind this test is for,
    // and the comparison of warnings below would prove nothing.
    ASSERT_FALSE(was.Warnings().empty());
    std::vector<std::string> found;  // the keys the game finds: their texts may be changed
    const Main main = ReadMain(before);
    for (const test::GxtEntry& e : kMain)
        if (main.GameText(GxtKeyHash(e.key)))
            found.push_back(e.key);
    // front() below needs at least one key that the binary search still reaches in the unsorted
    // list.
    ASSERT_FALSE(found.empty());
    const std::string after = GxtWithTexts(before, {{found.front(), "Changed"}}, "x");
    const GxtTexts read = GxtTexts::FromBytes(after, "x");
    EXPECT_EQ(read.Warnings(), was.Warnings());
    EXPECT_EQ(ReadMain(after).GameText(GxtKeyHash(found.front())), std::optional<std::string>("Changed"));
    for (std::size_t i = 0; i < kMain.size(); ++i)
        EXPECT_EQ(ReadMain(after).keys[i].first, main.keys[i].first);  // the order as it was
}

TEST(GxtWriter, RefusesWhatTheGameCannotUse)
{
    const std::string file = test::GxtBytes(WithMissions());
    const struct {
        GxtTextEdit edit;
        const char* message;
    } cases[] = {
        {{"", "x"}, "A key is empty; nothing was written"},
        {{"FEM_OK_X", "x"}, "The key FEM_OK_X is longer than 7 characters; nothing was written"},
        {{"FE-OK", "x"}, "The key FE-OK holds other characters than letters, digits, _ and @; nothing was written"},
        {{"FE OK", "x"}, "The key FE OK holds other characters than letters, digits, _ and @; nothing was written"},
        {{"FEM_OK", "5 \xE2\x82\xAC"},
         "The text of FEM_OK holds \"\xE2\x82\xAC\", which the game's font cannot show; "
         "nothing was written"},
        {{"FEM_OK", "a^b"}, "The text of FEM_OK holds \"^\", which the game's font cannot show; nothing was written"},
        {{"FEM_OK", "a\nb"}, "The text of FEM_OK holds \"\n\", which the game's font cannot show; nothing was written"},
        {{"FEM_OK", "\xC2\xB8"},
         "The text of FEM_OK holds \"\xC2\xB8\", which the game's font cannot show; "
         "nothing was written"},
        {{"FEM_OK", "\xFF"}, "The text of FEM_OK is not UTF-8; nothing was written"},
    };
    // A good edit stands before the bad one in each call, so the refusal has to cover the whole
    // batch and not just the edit at fault.
    for (const auto& c : cases)
        EXPECT_THAT(
            [&] {
                GxtWithTexts(file, {{"FEP_STA", "fine"}, c.edit}, "x");
            },
            test::FailsWith(c.message))
            << c.message;
    EXPECT_THAT(
        [&] {
            GxtWithTexts("not a gxt file", {{"FEM_OK", "x"}}, "x.gxt");
        },
        test::FailsWith("x.gxt is not a San Andreas PC GXT file"));
    // The other side of the refusals: @ and digits are allowed in a key, and a letter outside
    // ASCII passes when the game's font has it.
    EXPECT_EQ(GxtEditFault({"PRO@02", "Fine: \xC3\x91o?"}), std::nullopt);
}

// Files whose table list states 4 bytes more than its whole entries, MAIN right after the entries
// (two real fan translations): the game reads the entries and leaves the rest, and so does the
// writer, which writes the list at its whole entries. MAIN inside a whole entry is still refused.
TEST(GxtWriter, AListWithBytesAfterItsWholeEntriesIsWrittenAtItsEntries)
{
    const std::string good = test::GxtBytes(WithMissions());
    // Changes the stated size alone, its low byte first as Le32 reads it, and leaves the entries
    // and tables where they are.
    const auto listSized = [&good](std::uint32_t size) {
        std::string file = good;
        for (int i = 0; i < 4; ++i)
            file[8 + static_cast<std::size_t>(i)] = static_cast<char>(size >> (8 * i));
        return file;
    };
    ASSERT_EQ(Le32(good, 8), 36u);  // MAIN, INTRO1 and ZERO; MAIN at 12 + 36
    const std::vector<GxtTextEdit> edits = {{"FEM_OK", "Fine"}, {"NEWKEY", "Added"}};
    const std::string written = GxtWithTexts(listSized(40), edits, "x.gxt");
    // Byte for byte the same result as from the file with the right size, so the 4 extra bytes of
    // the statement are not carried over.
    EXPECT_EQ(written, GxtWithTexts(good, edits, "x.gxt"));
    ExpectWritten(good, written, {{"FEM_OK", "Fine"}, {"NEWKEY", "Added"}});
    // A size of 48 counts a fourth whole entry from 48 to 60, and MAIN starts at 48, so this entry
    // would be made of MAIN's own bytes.
    EXPECT_THAT([&] { GxtWithTexts(listSized(48), edits, "x.gxt"); },
                test::FailsWith("x.gxt: MAIN lies inside the table list; Kelvaro does not write such a file"));
}

TEST(GxtWriter, TheFileIsReplacedAfterItsBackupOrLeftAlone)
{
    test::TempDir dir;
    const std::string path = dir.File("american.gxt");
    const std::string before = test::GxtBytes(WithMissions());
    test::WriteText(path, before);

    EXPECT_THAT(
        [&] {
            WriteGxtTexts(path, {{"FEM_OK", "\xE2\x82\xAC"}}, nullptr);
        },
        test::FailsWithTextHolding("cannot show"));
    // The refusal must come before the file is touched; otherwise a bad text would cost the user
    // the file.
    EXPECT_EQ(test::ReadText(path), before);

    BackupStep backup;
    WriteGxtTexts(path, {{"FEM_OK", "Fine"}}, &backup);
    // `made` holds the backup's file name without its folder. On the second write it stays empty
    // because the backup is there already.
    EXPECT_EQ(backup.made, std::optional<std::string>("american.gxt.bak"));
    EXPECT_EQ(test::ReadText(path + ".bak"), before);
    EXPECT_EQ(GxtTexts::FromFile(path).Text("FEM_OK"), std::optional<std::string>("Fine"));

    BackupStep again;  // the first backup stays the one of the file as it was
    WriteGxtTexts(path, {{"FEM_OK", "Again"}}, &again);
    EXPECT_EQ(again.made, std::nullopt);
    EXPECT_EQ(test::ReadText(path + ".bak"), before);

    EXPECT_THAT(
        [&] {
            WriteGxtTexts(dir.File("missing.gxt"), {{"FEM_OK", "x"}}, nullptr);
        },
        test::FailsWithTextHolding("missing.gxt"));
    // The failed write must not leave a new file behind under the missing name.
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing.gxt")));
}

}  // namespace
}  // namespace kelvaro
