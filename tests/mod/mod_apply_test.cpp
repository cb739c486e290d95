// A mod applied to a copy of the game and taken off again, all or nothing: the changes that hold
// their value before are written (the GXTs, then the executable's block, each after its backup),
// those made already are left, a conflict or a missing GXT writes nothing, and a write that fails
// after a GXT was replaced puts that GXT back.
#include "mod/mod_apply.h"
#include "exe/table_ops.h"
#include "game/game_folder.h"
#include "tests/support/base/failure_matcher.h"
#include "tests/support/base/files.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/exe/exe_builder.h"
#include "tests/support/game/gxt_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kelvaro {
namespace {

class ModApply : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(std::filesystem::u8path(dir.File("text")));
        layout.tables = test::GameTables();
        test::GoodExecutable(layout).Write(exe);
        WriteGxt("american", {{"FEH_DIS", "Display"}, {"FEP_STA", "Stats"}});
        WriteGxt("german", {{"FEH_DIS", "Anzeige"}});
        binding = test::OpenedBinding(exe);
        stockDest = std::to_string(layout.tables[33].lines[2].LineDestMenu);
        mod.fields = {{{33, 3, kColDest}, stockDest, "5"}, {{4, 0, 1}, std::to_string(layout.tables[4].UnkByte1), "9"}};
        mod.texts = {{"american", {"FEH_DIS", GxtKeyHash("FEH_DIS")}, "Display", "Display setup"},
                     {"german", {"FEH_DIS", GxtKeyHash("FEH_DIS")}, "Anzeige", "Bildschirm"},
                     {"american", {"", GxtKeyHash("NEWKEY")}, std::nullopt, "New"}};
    }

    void WriteGxt(const std::string& language, std::vector<test::GxtEntry> texts)
    {
        test::GxtContents contents;
        contents.main = std::move(texts);
        test::WriteText(Gxt(language), test::GxtBytes(contents));
    }

    std::string Gxt(const std::string& language) const { return dir.File("text/" + language + ".gxt"); }
    // A GXT's path as the game folder finds it: in the system's own separators.
    std::string FoundGxt(const std::string& language) const
    {
        return std::filesystem::u8path(Gxt(language)).make_preferred().u8string();
    }

    std::optional<std::string> Text(const std::string& language, const std::string& key) const
    {
        return GxtTexts::FromFile(Gxt(language)).Text(key);
    }

    struct Files {
        std::vector<std::uint8_t> exe;
        std::string american;
        std::string german;
        bool operator==(const Files& o) const { return exe == o.exe && american == o.american && german == o.german; }
    };
    Files Now() const { return {test::ReadBytes(exe), test::ReadText(Gxt("american")), test::ReadText(Gxt("german"))}; }

    test::TempDir dir;
    test::ExeLayout layout;
    std::string exe = dir.File("gta_sa.exe");
    ExeBinding binding;
    std::string stockDest;
    Mod mod;
};

// A mod's texts are UTF-8 and go through the game folder's table: a Russian text written with the
// Russian edition's bytes, refused with the standard table at its first character, nothing written.
TEST_F(ModApply, TextsGoThroughTheFoldersCharacterTable)
{
    mod.fields.clear();
    mod.texts = {{"american", {"FEH_DIS", GxtKeyHash("FEH_DIS")}, "Display", "Дисплей"}};
    const Files before = Now();
    const ModWriting refused = ApplyMod(mod, binding, dir.Path(), false, CharTable::Standard());
    EXPECT_EQ(
        refused.check.conflicts,
        std::vector<std::string>{"The text of FEH_DIS (american) holds \"Д\", which the game's font cannot show"});
    EXPECT_TRUE(Now() == before);

    const ModWriting applied = ApplyMod(mod, binding, dir.Path(), false, CharTable::Russian());
    EXPECT_TRUE(applied.check.conflicts.empty());
    EXPECT_EQ(GxtTexts::FromFile(Gxt("american")).Raw("FEH_DIS"), std::optional<std::string>("\x83\x9D"
                                                                                             "c\xA3\xA1"
                                                                                             "e\x9E"));
    // Read back through the same table, the mod is applied; taken off, the old text returns.
    EXPECT_EQ(CheckMod(mod, test::GameTables(), "FEP_STA", ReadGameTexts(dir.Path(), mod), CharTable::Russian()).Made(), 1);
    ApplyMod(Reversed(mod), binding, dir.Path(), false, CharTable::Russian());
    EXPECT_EQ(Text("american", "FEH_DIS"), std::optional<std::string>("Display"));
}

TEST_F(ModApply, WritesEveryChangeAfterItsBackupAndTakesItOffAgain)
{
    const Files before = Now();
    const ModWriting applied = ApplyMod(mod, binding, dir.Path(), true, CharTable::Standard());
    EXPECT_TRUE(applied.check.conflicts.empty());
    EXPECT_EQ(applied.check.ToMake(), 5);
    EXPECT_EQ(applied.files, (std::vector<std::string>{FoundGxt("american"), FoundGxt("german"), exe}));
    EXPECT_EQ(applied.backups.size(), 3u);
    EXPECT_EQ(test::ReadText(Gxt("american") + ".bak"), before.american);
    EXPECT_EQ(test::ReadBytes(exe + ".bak"), before.exe);
    const std::vector<MenuTable> tables = ReadAllTables(binding);
    EXPECT_EQ(tables[33].lines[2].LineDestMenu, 5);
    EXPECT_EQ(tables[4].UnkByte1, 9);
    EXPECT_EQ(Text("american", "FEH_DIS"), "Display setup");
    EXPECT_EQ(Text("american", "NEWKEY"), "New");
    EXPECT_EQ(Text("german", "FEH_DIS"), "Bildschirm");
    EXPECT_EQ(Text("american", "FEP_STA"), "Stats");

    // Applied again: nothing to make, nothing written.
    const Files afterwards = Now();
    const ModWriting again = ApplyMod(mod, binding, dir.Path(), true, CharTable::Standard());
    EXPECT_EQ(again.check.ToMake(), 0);
    EXPECT_EQ(again.check.Made(), 5);
    EXPECT_TRUE(again.files.empty());
    EXPECT_TRUE(Now() == afterwards);

    // Taken off: every file as it was, the key the mod added taken out again.
    const ModWriting removed = ApplyMod(Reversed(mod), binding, dir.Path(), true, CharTable::Standard());
    EXPECT_EQ(removed.check.ToMake(), 5);
    EXPECT_TRUE(removed.notes.empty());
    EXPECT_EQ(Text("american", "NEWKEY"), std::nullopt);
    EXPECT_EQ(test::ReadBytes(exe), before.exe);
    EXPECT_EQ(test::ReadText(Gxt("american")), before.american);
    EXPECT_EQ(test::ReadText(Gxt("german")), before.german);
}

// Applied and taken off, a mod leaves every file byte for byte as it found it: on the executables of
// 1.0 US and 1.0 EU (its language screen lists three more languages), with texts changed and keys
// added in two languages, one GXT holding mission tables after MAIN that move and move back.
struct GameBuild {
    const char* name;
    std::size_t size;
};

class ModApplyAndRemove : public ModApply, public testing::WithParamInterface<GameBuild> {};

TEST_P(ModApplyAndRemove, GivesBackTheFilesAsTheyWere)
{
    test::ExeLayout game;
    game.size = GetParam().size;
    game.tables = test::GameTables();
    if (std::string(GetParam().name) == "1.0 EU")
        for (int line = 3; line < 6; ++line)
            game.tables[28].lines[static_cast<std::size_t>(line)] = test::TableLine(36,
                                                                                    line == 3   ? "FEL_FRE"
                                                                                    : line == 4 ? "FEL_GER"
                                                                                                : "FEL_ITA",
                                                                                    0, 320, 150 + 20 * line);
    test::GoodExecutable(game).Write(exe);
    binding = test::OpenedBinding(exe);
    test::GxtContents american;
    american.main = {{"FEH_DIS", "Display"}, {"FEP_STA", "Stats"}, {"FEM_OK", "OK"}};
    american.missionTables = {"INTRO"};
    american.missionTexts = {{{"INT_01", "A mission's text"}}};
    test::WriteText(Gxt("american"), test::GxtBytes(american));
    mod.fields.push_back({{28, 2, kColGxt}, game.tables[28].lines[1].LineTextGXT, "NEWKEY"});
    mod.texts.push_back({"german", {"NEWKEY", GxtKeyHash("NEWKEY")}, std::nullopt, "Neu"});
    mod.texts.push_back({"american", {"FEM_OK", GxtKeyHash("FEM_OK")}, "OK", "Okay, a longer text"});

    const Files before = Now();
    const ModWriting applied = ApplyMod(mod, binding, dir.Path(), false, CharTable::Standard());
    ASSERT_TRUE(applied.check.conflicts.empty()) << applied.check.conflicts[0];
    ASSERT_FALSE(Now() == before);
    const ModWriting removed = ApplyMod(Reversed(mod), binding, dir.Path(), false, CharTable::Standard());
    ASSERT_TRUE(removed.check.conflicts.empty()) << removed.check.conflicts[0];
    EXPECT_EQ(removed.check.ToMake(), applied.check.ToMake());
    EXPECT_TRUE(Now() == before);
    EXPECT_EQ(test::ReadText(Gxt("american")), before.american);  // said apart, for a clearer failure
    EXPECT_EQ(test::ReadText(Gxt("german")), before.german);
}

INSTANTIATE_TEST_SUITE_P(Builds, ModApplyAndRemove,
                         testing::Values(GameBuild{"1.0 US", 14383616}, GameBuild{"1.0 EU", 14386176}),
                         [](const testing::TestParamInfo<GameBuild>& info) {
                             return std::string(info.param.name) == "1.0 US" ? "US" : "EU";
                         });

// What keeps the whole mod from being written: nothing is, in any file.
struct Refusal {
    const char* name;
    void (*spoil)(Mod& mod);
    const char* conflict;  // the first conflict, as said
};

class ModApplyRefuses : public ModApply, public testing::WithParamInterface<Refusal> {};

TEST_P(ModApplyRefuses, WritingNothing)
{
    GetParam().spoil(mod);
    const Files before = Now();
    const ModWriting writing = ApplyMod(mod, binding, dir.Path(), true, CharTable::Standard());
    ASSERT_FALSE(writing.check.conflicts.empty());
    EXPECT_THAT(writing.check.conflicts[0], testing::HasSubstr(GetParam().conflict));
    EXPECT_TRUE(writing.files.empty());
    EXPECT_TRUE(Now() == before);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(exe + ".bak")));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(Gxt("american") + ".bak")));
}

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

INSTANTIATE_TEST_SUITE_P(
    Cases, ModApplyRefuses,
    testing::Values(
        Refusal{"a field", [](Mod& m) { m.fields[0].before = "36"; }, "Dest. menu holds"},
        Refusal{"a text", [](Mod& m) { m.texts[1].before = "Bild"; }, "Text german, FEH_DIS holds \"Anzeige\""},
        Refusal{"a missing GXT",
                [](Mod& m) {
                    m.texts.push_back({"spanish", {"FEH_DIS", GxtKeyHash("FEH_DIS")}, "a", "b"});
                },
                "text/spanish.gxt is not in the game folder"},
        Refusal{"a value", [](Mod& m) { m.fields[1].after = "300"; }, "Range check error"},
        Refusal{"a character", [](Mod& m) { m.texts[0].after = "^"; }, "which the game's font cannot show"}),
    [](const testing::TestParamInfo<Refusal>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// The executable changes between the check and its write: the GXTs written by then are put back.
TEST_F(ModApply, AWriteThatFailsHalfWayPutsTheFirstFilesBack)
{
    const Files before = Now();
    const auto changeTheExe = [&](const std::string& file) {
        if (file == exe)
            std::ofstream(std::filesystem::u8path(exe), std::ios::app | std::ios::binary) << 'x';
    };
    EXPECT_THAT(
        [&] { ApplyMod(mod, binding, dir.Path(), false, CharTable::Standard(), changeTheExe); },
        test::FailsWith("The executable has changed since it was opened; open it again; " + FoundGxt("american") +
                        " was put back as it was; " + FoundGxt("german") + " was put back as it was"));
    EXPECT_EQ(test::ReadText(Gxt("american")), before.american);
    EXPECT_EQ(test::ReadText(Gxt("german")), before.german);
    std::vector<std::uint8_t> exeNow = test::ReadBytes(exe);
    exeNow.pop_back();
    EXPECT_EQ(exeNow, before.exe);
}

}  // namespace
}  // namespace kelvaro
