// The game folder: files found without regard to case, one warning for each missing or unreadable
// file while the rest is still used, and the language's text file.
#include "game/game_folder.h"
#include "game/game_text_edits.h"
#include "tests/support/base/files.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/game/game_folder_writer.h"
#include "tests/support/game/gxt_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace kelvaro {
namespace {

// A path as the system writes it (backslashes on Windows).
std::string Native(const std::string& path) { return std::filesystem::u8path(path).make_preferred().u8string(); }

// Returned by value, so each test can change its own copy before the folder is written. The text
// and the atlas size are read back by name in the first test, so a new value here needs the same
// change there.
test::GameFolderPlan Plan()
{
    test::GameFolderPlan plan;
    plan.texts = {{"FEP_STA", "Stats"}};
    plan.atlasSize = 64;
    plan.pictureSize = 8;
    return plan;
}

TEST(GameFolder, EveryFileIsFoundWithoutRegardToCase)
{
    test::TempDir dir;
    test::GameFolderPlan plan = Plan();
    plan.upperCaseNames = true;  // TEXT/AMERICAN.GXT, MODELS/FONTS.TXD, …
    // Gives the folder radar tiles; the last checks look for them in the archive and make sure
    // they are not among the front-end textures.
    plan.radarTileSize = 2;
    test::WriteGameFolder(dir.Path(), plan);
    const GameAssets assets = ReadGameFolder(dir.Path(), GameLanguage::American);
    // The streamed message is evaluated only when the check fails, which is the one case in which
    // there is a first warning to read.
    EXPECT_TRUE(assets.warnings.empty()) << assets.warnings.front();
    // ASSERT rather than EXPECT, because the next line dereferences the optional and must not run
    // when it is empty.
    ASSERT_TRUE(assets.texts);
    EXPECT_EQ(assets.texts->Text("fep_sta"), std::optional<std::string>("Stats"));
    ASSERT_TRUE(assets.widths);
    EXPECT_EQ(assets.widths->Font(0).Width(0), 12);
    ASSERT_NE(assets.FontTexture("FONT2"), nullptr);
    // Has to come before the Image() call below: the point is the state that reading the folder
    // alone leaves behind, before anyone asks for pixels.
    EXPECT_FALSE(assets.FontTexture("font1")->Decoded());  // reading the folder decodes nothing
    EXPECT_EQ(assets.FontTexture("font1")->Image().width, 64);
    // One entry for each of fronten1, fronten2, fronten3 and fronten_pc; the names below are then
    // found whichever of the four holds them.
    EXPECT_EQ(assets.frontEnd.size(), 4u);
    EXPECT_NE(assets.FrontEndTexture("BACK8"), nullptr);      // fronten2
    EXPECT_NE(assets.FrontEndTexture("back8_top"), nullptr);  // fronten3
    EXPECT_NE(assets.FrontEndTexture("mouse"), nullptr);      // fronten_pc
    EXPECT_EQ(assets.FrontEndTexture("radar00"), nullptr);    // the tiles are in the archive
    ASSERT_TRUE(assets.models);                               // MODELS/GTA3.IMG: its directory alone
    EXPECT_NE(assets.models->Find("radar00.txd"), nullptr);
}

TEST(GameFolder, EachMissingFileIsOneWarningAndTheRestIsUsed)
{
    test::TempDir dir;
    test::GameFolderPlan plan = Plan();
    // This flag takes away one file and the next one four, which makes the five warnings expected
    // below.
    plan.fontsTxd = false;
    plan.frontEnd = false;
    test::WriteGameFolder(dir.Path(), plan);
    const GameAssets assets = ReadGameFolder(dir.Path(), GameLanguage::American);
    EXPECT_TRUE(assets.texts);
    EXPECT_TRUE(assets.widths);
    EXPECT_FALSE(assets.fonts);
    EXPECT_TRUE(assets.frontEnd.empty());
    // The folder appears just as it was passed in and the file with forward slashes, so Native()
    // is not applied here, unlike in the warnings about files that exist but cannot be read.
    const std::string in = " is not in the game folder " + dir.Path();
    // The whole list is compared, so the order counts too: the fonts dictionary first, then the
    // front-end ones in a fixed order.
    EXPECT_EQ(assets.warnings,
              (std::vector<std::string>{"models/fonts.txd" + in, "models/fronten1.txd" + in, "models/fronten2.txd" + in,
                                        "models/fronten3.txd" + in, "models/fronten_pc.txd" + in}));
}

TEST(GameFolder, AnUnreadableFileIsOneWarningNamingIt)
{
    test::TempDir dir;
    test::WriteGameFolder(dir.Path(), Plan());
    test::WriteText(dir.File("models/fronten2.txd"), "not a dictionary");
    test::WriteText(dir.File("data/fonts.dat"), "[FONT_ID]\n0\n[PROP]\n# oops\n");
    const GameAssets assets = ReadGameFolder(dir.Path(), GameLanguage::American);
    // Each message starts with the file's full path in the system's own spelling, and
    // data/fonts.dat is reported before the models.
    EXPECT_EQ(assets.warnings, (std::vector<std::string>{
                                   Native(dir.File("data/fonts.dat")) + ": line 3: [PROP] ends after 1 of its 26 lines",
                                   Native(dir.File("models/fronten2.txd")) + " is not a texture dictionary"}));
    // A refused fonts.dat gives no widths at all, not the part read before the fault.
    EXPECT_FALSE(assets.widths);
    // Only the broken dictionary is left out; the other three of the four stay usable.
    EXPECT_EQ(assets.frontEnd.size(), 3u);
    EXPECT_TRUE(assets.fonts);
}

// A folder or a pipe where a game file belongs is said to be what it is, not missing.
TEST(GameFolder, SomethingOtherThanAFileInAFilesPlaceIsNamed)
{
    test::TempDir dir;
    test::WriteGameFolder(dir.Path(), Plan());
    // The written file has to go first, since a folder cannot be created under a name that a file
    // still holds.
    std::filesystem::remove(std::filesystem::u8path(dir.File("text/american.gxt")));
    std::filesystem::create_directory(std::filesystem::u8path(dir.File("text/american.gxt")));
    std::vector<std::string> expected{Native(dir.File("text/american.gxt")) + " is a folder, not the game's file"};
#ifndef _WIN32
    std::filesystem::remove(std::filesystem::u8path(dir.File("data/fonts.dat")));
    // No one opens the pipe for writing, so a reader that opened it before looking at its type
    // would block and hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(dir.File("data/fonts.dat").c_str(), 0600), 0);  // never waited for
    // Added after the text file's message because the warnings are compared in order, texts before
    // widths.
    expected.push_back(dir.File("data/fonts.dat") + " is not a file");
#endif
    const GameAssets assets = ReadGameFolder(dir.Path(), GameLanguage::American);
    EXPECT_EQ(assets.warnings, expected);
    EXPECT_FALSE(assets.texts);
    // The path lookup also wants a real file: a folder with the right name counts as no text file.
    EXPECT_EQ(GameTextsPath(dir.Path(), GameLanguage::American), std::nullopt);
}

TEST(GameFolder, TheLanguageChoosesTheTextFile)
{
    test::TempDir dir;
    test::GameFolderPlan plan = Plan();
    plan.language = "german";
    plan.texts = {{"FEP_STA", "Statistik"}};
    test::WriteGameFolder(dir.Path(), plan);
    const GameAssets german = ReadGameFolder(dir.Path(), GameLanguage::German);
    ASSERT_TRUE(german.texts);
    EXPECT_EQ(german.texts->Text("FEP_STA"), std::optional<std::string>("Statistik"));
    EXPECT_EQ(german.textsFile, "text/german.gxt");
    // The same folder holds only the German texts, so asking for French shows that another
    // language's file is never taken in its place.
    const GameAssets french = ReadGameFolder(dir.Path(), GameLanguage::French);
    EXPECT_FALSE(french.texts);
    // Only the first warning is checked, so the text file's must come before any other the folder
    // may give.
    EXPECT_EQ(french.warnings.front(), "text/french.gxt is not in the game folder " + dir.Path());
}

// The texts dialog's rows: each language whose GXT the folder holds and the reader accepts, the text
// as edited where it was, else as the file has it.
TEST(GameFolder, AKeysTextsInEveryLanguageTheFolderHolds)
{
    // Builds a whole GXT in memory with a single key, so each language's file differs in just the
    // key or the text.
    const auto gxt = [](const std::string& key, const std::string& text) {
        test::GxtContents contents;
        contents.main = {{key, text}};
        return test::GxtBytes(contents);
    };
    test::TempDir dir;
    // No plan is written in this test, so it makes the text folder itself. Italian gets no file
    // and must give no row.
    std::filesystem::create_directories(std::filesystem::u8path(dir.File("text")));
    test::WriteText(dir.File("text/american.gxt"), gxt("FEP_STA", "Stats"));
    test::WriteText(dir.File("text/french.gxt"), gxt("FEP_OPT", "Options"));  // lacks the key
    test::WriteText(dir.File("text/german.gxt"), "not a GXT file");
    test::WriteText(dir.File("text/spanish.gxt"), gxt("FEP_STA", "Estad"));
    GameTextEdits edits;
    // Set with a lower-case key and asked for in upper case below: the edit is still found, and it
    // wins over the file's "Estad".
    edits.Set(GameLanguage::Spanish, "fep_sta", "Estadisticas");
    const std::vector<GameTextEdits::KeyText> texts = edits.TextsOfKey(dir.Path(), "FEP_STA", CharTable::Standard());
    std::vector<std::pair<std::string, std::string>> rows;
    for (const GameTextEdits::KeyText& t : texts)
        rows.emplace_back(GameLanguageName(t.language), t.text);
    // French keeps a row with an empty text because its file is readable and only lacks the key,
    // while German has none because its file is refused.
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, std::string>>{
                        {"american", "Stats"}, {"french", ""}, {"spanish", "Estadisticas"}}));
    // A folder that does not exist gives an empty list, not a failure.
    EXPECT_TRUE(GameTextEdits().TextsOfKey(dir.File("nowhere"), "FEP_STA", CharTable::Standard()).empty());
}

TEST(GameFolder, LanguagesByName)
{
    // Names must match exactly: a capital letter or "english" gives no language.
    const struct {
        const char* name;
        std::optional<GameLanguage> language;
    } cases[] = {
        {"american", GameLanguage::American},
        {"french", GameLanguage::French},
        {"german", GameLanguage::German},
        {"italian", GameLanguage::Italian},
        {"spanish", GameLanguage::Spanish},
        {"American", std::nullopt},
        {"english", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameLanguageNamed(c.name), c.language) << c.name;
        // The way back is checked only for names that gave a language, as an empty optional has
        // nothing to dereference.
        if (c.language) {
            EXPECT_EQ(GameLanguageName(*c.language), c.name);
        }
    }
}

}  // namespace
}  // namespace kelvaro
