// Whether a mod applies: each change to make, made already, or in conflict with what the copy holds,
// with a line that says which value it holds; a missing GXT, a value the field cannot hold and a text
// the game's font cannot show are conflicts too. Taking a mod off checks the other way round.
#include "mod/mod_check.h"
#include "exe/table_texts.h"
#include "tests/support/exe/exe_builder.h"
#include "tests/support/game/gxt_writer.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

struct CheckCase {
    const char* name;
    void (*change)(std::vector<MenuTable>& tables, std::vector<test::GxtEntry>& american);
    std::string destAfter;  // the value the mod sets in Table 33, String 3, Dest. menu
    std::string textAfter;  // and in FEH_DIS
    bool withGerman;        // the mod also changes a German text
    ModDirection direction;
    int toMake;
    int made;
    std::vector<std::string> conflicts;
    std::string states;  // one letter a change, the field first: T to make, D made already, C a conflict
};

std::string Letters(const std::vector<ChangeState>& states)
{
    std::string letters;
    for (const ChangeState state : states)
        letters += state == ChangeState::ToMake ? 'T' : state == ChangeState::Made ? 'D' : 'C';
    return letters;
}

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

std::string StockDest() { return std::to_string(test::GameTables()[33].lines[2].LineDestMenu); }

void Nothing(std::vector<MenuTable>&, std::vector<test::GxtEntry>&) {}

void Applied(std::vector<MenuTable>& tables, std::vector<test::GxtEntry>& american)
{
    tables[33].lines[2].LineDestMenu = 5;
    american[0].text = "Display setup";
}

class ModCheckCases : public testing::TestWithParam<CheckCase> {};

TEST_P(ModCheckCases, SaysWhereEachChangeStands)
{
    const CheckCase& c = GetParam();
    std::vector<MenuTable> tables = test::GameTables();
    std::vector<test::GxtEntry> american = {{"FEH_DIS", "Display"}};
    c.change(tables, american);
    Mod mod;
    mod.fields = {{{33, 3, kColDest}, StockDest(), c.destAfter}};
    mod.texts = {{"american", {"FEH_DIS", GxtKeyHash("FEH_DIS")}, "Display", c.textAfter}};
    if (c.withGerman)
        mod.texts.push_back({"german", {"FEH_DIS", GxtKeyHash("FEH_DIS")}, "Anzeige", "Bildschirm"});
    test::GxtContents gxt;
    gxt.main = american;
    ModGameTexts texts;
    texts["american"] = GxtTexts::FromBytes(test::GxtBytes(gxt), "american.gxt");
    const ModCheck check = CheckMod(Oriented(mod, c.direction), tables, "FEP_STA", texts, CharTable::Standard());
    EXPECT_EQ(check.ToMake(), c.toMake);
    EXPECT_EQ(check.Made(), c.made);
    EXPECT_EQ(check.conflicts, c.conflicts);
    EXPECT_EQ(Letters(check.states), c.states);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModCheckCases,
    testing::Values(
        CheckCase{"clean", Nothing, "5", "Display setup", false, ModDirection::Apply, 2, 0, {}, "TT"},
        CheckCase{"applied", Applied, "5", "Display setup", false, ModDirection::Apply, 0, 2, {}, "DD"},
        CheckCase{"removed", Applied, "5", "Display setup", false, ModDirection::Remove, 2, 0, {}, "TT"},
        CheckCase{"removed already", Nothing, "5", "Display setup", false, ModDirection::Remove, 0, 2, {}, "DD"},
        CheckCase{
            "a field in conflict",
            [](std::vector<MenuTable>& tables, std::vector<test::GxtEntry>&) { tables[33].lines[2].LineDestMenu = 36; },
            "5",
            "Display setup",
            false,
            ModDirection::Apply,
            1,
            0,
            {"Table 33, String 3, Dest. menu holds 36; the mod expects " + StockDest() + " and sets 5"},
            "CT"},
        CheckCase{"a text in conflict",
                  [](std::vector<MenuTable>&, std::vector<test::GxtEntry>& american) { american[0].text = "Screen"; },
                  "5",
                  "Display setup",
                  false,
                  ModDirection::Apply,
                  1,
                  0,
                  {"Text american, FEH_DIS holds \"Screen\"; the mod expects \"Display\" and sets \"Display setup\""},
                  "TC"},
        CheckCase{"a missing GXT",
                  Nothing,
                  "5",
                  "Display setup",
                  true,
                  ModDirection::Apply,
                  2,
                  0,
                  {"text/german.gxt is not in the game folder"},
                  "TTC"},
        CheckCase{"a value the field cannot hold",
                  Nothing,
                  "256",
                  "Display setup",
                  false,
                  ModDirection::Apply,
                  1,
                  0,
                  {"Table 33, String 3, Dest. menu: Range check error"},
                  "CT"},
        CheckCase{"a text the font cannot show",
                  Nothing,
                  "5",
                  "Caret ^",
                  false,
                  ModDirection::Apply,
                  1,
                  0,
                  {"The text of FEH_DIS (american) holds \"^\", which the game's font cannot show"},
                  "TC"}),
    [](const testing::TestParamInfo<CheckCase>& info) {
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// A mod that changes the letters of table 0's name that the signature covers conflicts: written, they
// would hide the tables from the next Open. The rest of the name is the mod's to change.
TEST(ModCheck, TableZerosSignedLettersAreAConflict)
{
    const std::vector<MenuTable> tables = test::GameTables();
    ASSERT_EQ(tables[0].TableNameGxt, "FEP_STA");
    Mod mod;
    mod.fields = {{{0, 0, 0}, "FEP_STA", "FEP_STX"}};
    const ModCheck check = CheckMod(mod, tables, "FEP_STA", {}, CharTable::Standard());
    EXPECT_EQ(Letters(check.states), "C");
    EXPECT_EQ(check.conflicts, std::vector<std::string>{"Table 0, head, GXT key: Table 0's name must begin with "
                                                        "FEP_STA: Kelvaro finds the tables by these letters, and "
                                                        "would not find them again"});
    mod.fields[0].after = "FEP_STAS";
    EXPECT_EQ(Letters(CheckMod(mod, tables, "FEP_STA", {}, CharTable::Standard()).states), "T");
    mod.fields[0].after = "FEP_STX";  // a file found by the shorter mark signs six letters only
    EXPECT_EQ(Letters(CheckMod(mod, tables, "FEP_ST", {}, CharTable::Standard()).states), "T");
}

// Taken off, a key the mod added goes again, unless a line of the tables (the mod's own changes taken
// off too) still names it: then it stays, said in a note, and counts as done.
TEST(ModCheck, AKeyTheModAddedGoesUnlessALineUsesIt)
{
    std::vector<MenuTable> tables = test::GameTables();
    test::GxtContents gxt;
    gxt.main = {{"FEH_DIS", "Display"}, {"FEO_NEW", "New"}};
    ModGameTexts texts;
    texts["american"] = GxtTexts::FromBytes(test::GxtBytes(gxt), "american.gxt");
    Mod mod;
    mod.texts = {{"american", {"FEO_NEW", GxtKeyHash("FEO_NEW")}, std::nullopt, "New"}};
    const ModCheck unused = CheckMod(Reversed(mod), tables, "FEP_STA", texts, CharTable::Standard());
    EXPECT_EQ(Letters(unused.states), "T");
    EXPECT_TRUE(unused.notes.empty());

    // A line names it, whether it did before or the mod left it so.
    tables[33].lines[4].LineTextGXT = "FEO_NEW";
    const ModCheck used = CheckMod(Reversed(mod), tables, "FEP_STA", texts, CharTable::Standard());
    EXPECT_EQ(Letters(used.states), "D");
    EXPECT_EQ(used.notes,
              std::vector<std::string>{"FEO_NEW stays in text/american.gxt: a line of the executable uses it"});

    // The mod's own field change that named it is taken off first: the key is free to go.
    mod.fields = {{{33, 5, kColGxt}, test::GameTables()[33].lines[4].LineTextGXT, "FEO_NEW"}};
    EXPECT_EQ(Letters(CheckMod(Reversed(mod), tables, "FEP_STA", texts, CharTable::Standard()).states), "TT");
}

}  // namespace
}  // namespace kelvaro
