// A mod made from two states of a game: the fields that differ, and the texts a GXT changes or adds,
// each key named from the tables first, then from the dictionary's keys, and by its hash otherwise; a
// language only one state holds is left out and named.
#include "mod/mod_making.h"
#include "tests/support/exe/exe_builder.h"
#include "tests/support/game/gxt_writer.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

GxtTexts Gxt(const std::vector<test::GxtEntry>& main)
{
    test::GxtContents contents;
    contents.main = main;
    return GxtTexts::FromBytes(test::GxtBytes(contents), "american.gxt");
}

TEST(ModMaking, NamesEachKeyFromTheTablesThenTheDictionary)
{
    GameState before{test::GameTables(), {}};
    GameState after{test::GameTables(), {}};
    after.tables[33].lines[2].LineDestMenu = 5;
    const std::string tableKey = before.tables[33].lines[2].LineTextGXT;
    after.texts["american"] = Gxt({{tableKey, "Screen"}, {"DICTKEY", "c"}, {"NOBODY", "d"}, {"UNCHANGED", "e"}});
    before.texts["american"] = Gxt({{tableKey, "Display"}, {"DICTKEY", "a"}, {"NOBODY", "b"}, {"UNCHANGED", "e"}});

    const Mod mod = ChangesBetween(before, after, {"dictkey", "bad key", tableKey});
    ASSERT_EQ(mod.fields.size(), 1u);
    EXPECT_EQ(FieldName(mod.fields[0].field), "Table 33, String 3, Dest. menu");
    std::map<std::string, std::string> named;  // a key's name in the mod by its text after
    for (const TextChange& change : mod.texts)
        named[*change.after] = KeyName(change.key);
    EXPECT_EQ(named.size(), 3u);  // UNCHANGED is no change
    EXPECT_EQ(named["Screen"], tableKey);
    EXPECT_EQ(named["c"], "dictkey");  // the dictionary's spelling: the hash ignores case
    char hash[11];
    std::snprintf(hash, sizeof hash, "0x%08X", GxtKeyHash("NOBODY"));
    EXPECT_EQ(named["d"], hash);
}

TEST(ModMaking, ALanguageOnlyOneStateHoldsIsLeftOutAndNamed)
{
    GameState before{test::GameTables(), {}};
    GameState after{test::GameTables(), {}};
    before.texts["american"] = Gxt({{"A", "1"}});
    after.texts["american"] = Gxt({{"A", "2"}});
    before.texts["french"] = Gxt({{"A", "1"}});
    after.texts["french"] = std::nullopt;       // the second folder lacks it
    after.texts["german"] = Gxt({{"A", "3"}});  // the first folder never had it
    std::vector<std::string> leftOut;
    const Mod mod = ChangesBetween(before, after, {}, &leftOut);
    ASSERT_EQ(mod.texts.size(), 1u);
    EXPECT_EQ(mod.texts[0].language, "american");
    EXPECT_EQ(leftOut, (std::vector<std::string>{"french", "german"}));
}

}  // namespace
}  // namespace kelvaro
