// The front end walked as the player walks it: the keys' wrap and skip rules on made-up lines, and
// the stock front end from the main menu and from the pause menu (Enter, Back, the cases the game
// decides itself, the screens that end the walk), the pointer and the trail.
#include "nav/menu_walk.h"
#include "exe/menu_actions.h"
#include "tests/support/exe/exe_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kelvaro {
namespace {

using Kind = WalkStep::Kind;

// The main menu's lines given these actions (a 5 leads to Options); the rest of its lines empty.
std::vector<MenuTable> MainMenuWith(const std::vector<int>& actions)
{
    std::vector<MenuTable> tables = test::GameTables();
    MenuTable& menu = tables[kMainMenuScreen];
    for (int line = 0; line < kLineCount; ++line) {
        MenuLine& l = menu.lines[static_cast<std::size_t>(line)];
        l.LineType = static_cast<std::uint8_t>(line < static_cast<int>(actions.size()) ? actions[line] : 0);
        l.LineDestMenu = 33;
    }
    return tables;
}

std::vector<int> Visits(MenuWalk& walk, void (MenuWalk::*key)(), int presses)
{
    std::vector<int> lines;
    for (int i = 0; i < presses; ++i) {
        (walk.*key)();
        lines.push_back(walk.Place().line);
    }
    return lines;
}

struct KeyCase {
    const char* name;
    std::vector<int> actions;
    int openLine;
    std::vector<int> downs;
    std::vector<int> ups;  // from the opening line
};

class WalkKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(WalkKeys, MoveAsTheGameDoes)
{
    const KeyCase& c = GetParam();
    MenuWalk down(MainMenuWith(c.actions), WalkMode::MainMenu, kMainMenuScreen);
    EXPECT_EQ(down.Place().line, c.openLine);
    EXPECT_EQ(Visits(down, &MenuWalk::Down, static_cast<int>(c.downs.size())), c.downs);
    MenuWalk up(MainMenuWith(c.actions), WalkMode::MainMenu, kMainMenuScreen);
    EXPECT_EQ(Visits(up, &MenuWalk::Up, static_cast<int>(c.ups.size())), c.ups);
}

INSTANTIATE_TEST_SUITE_P(Cases, WalkKeys,
                         ::testing::Values(
                             // Down wraps on the first empty line, Up wraps to the last line before it.
                             KeyCase{"Wrap", {5, 5, 5}, 0, {1, 2, 0}, {2, 1, 0}},
                             // Only 20 is skipped; a label below line 0 is walked like any line.
                             KeyCase{"OnlyTwentyIsSkipped", {5, 20, 1, 5}, 0, {2, 3, 0}, {3, 2, 0}},
                             // A label on line 0 is never current: the walk opens on line 1 and wraps there.
                             KeyCase{"LabelFirst", {1, 5, 5}, 1, {2, 1}, {2, 1}},
                             // A skipped last line: Up's wrap steps back over it.
                             KeyCase{"SkippedLast", {5, 5, 20}, 0, {1, 0}, {1, 0}},
                             // Lines after the first empty one are out of the keys' reach.
                             KeyCase{"StopAtEmpty", {5, 5, 0, 5}, 0, {1, 0}, {1, 0}},
                             // One option: the keys do nothing.
                             KeyCase{"OneOption", {1, 5}, 1, {1, 1}, {1, 1}}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(MenuWalk, FromTheMainMenuToDisplayAndBack)
{
    MenuWalk walk(test::GameTables(), WalkMode::MainMenu, kMainMenuScreen);
    EXPECT_EQ(walk.Place(), (WalkPlace{kMainMenuScreen, 0}));
    walk.Down();
    EXPECT_EQ(walk.Enter().kind, Kind::Moved);  // Options
    EXPECT_EQ(walk.Place(), (WalkPlace{33, 0}));
    walk.Down();
    walk.Down();
    walk.Enter();  // Display Setup
    EXPECT_EQ(walk.Place(), (WalkPlace{4, 0}));

    EXPECT_EQ(walk.Escape().kind, Kind::Moved);  // Back highlights the line the second head byte names
    EXPECT_EQ(walk.Place(), (WalkPlace{33, 2}));
    walk.Escape();  // Options' parent is 42: the main menu before a game, on Options' own line
    EXPECT_EQ(walk.Place(), (WalkPlace{kMainMenuScreen, 1}));
    EXPECT_EQ(walk.Escape().kind, Kind::Stayed);  // Esc does nothing on the main menu

    std::vector<int> screens;
    for (const WalkPlace& p : walk.Trail())
        screens.push_back(p.screen);
    EXPECT_THAT(screens, ::testing::ElementsAre(34));  // each Back took a step off
    EXPECT_EQ(walk.Trail().back(), (WalkPlace{kMainMenuScreen, 1}));

    walk.Enter();
    walk.Down();
    walk.Down();
    walk.Enter();  // Options › Display Setup again
    ASSERT_EQ(walk.Trail().size(), 3u);
    walk.ReturnTo(0);  // a click on the trail's first step
    EXPECT_EQ(walk.Place(), (WalkPlace{kMainMenuScreen, 1}));
    EXPECT_EQ(walk.Trail().size(), 1u);
}

TEST(MenuWalk, InAGameBackLandsOnThePauseMenusLine)
{
    MenuWalk walk(test::GameTables(), WalkMode::InGame, kPauseScreen);
    for (int i = 0; i < 5; ++i)
        walk.Down();
    walk.Enter();  // Options
    ASSERT_EQ(walk.Place().screen, 33);
    walk.Down();
    walk.Down();
    walk.Down();
    walk.Down();  // Back, line 5
    EXPECT_EQ(walk.Enter().kind, Kind::Moved);
    EXPECT_EQ(walk.Place(), (WalkPlace{kPauseScreen, 5}));
    const WalkStep closes = walk.Escape();
    EXPECT_EQ(closes.kind, Kind::Ended);  // Esc on the pause menu resumes the game; the walk stays
    EXPECT_EQ(walk.Place(), (WalkPlace{kPauseScreen, 5}));
}

TEST(MenuWalk, TheGameDecidesSomeStepsItself)
{
    for (const WalkMode mode : {WalkMode::MainMenu, WalkMode::InGame}) {
        MenuWalk walk(test::GameTables(), mode, kMainMenuScreen);
        walk.Enter();  // Start Game
        ASSERT_EQ(walk.Place(), (WalkPlace{1, 0}));
        const WalkStep newGame = walk.Enter();
        ASSERT_EQ(newGame.kind, Kind::Choose);
        ASSERT_EQ(newGame.choices.size(), 2u);
        const WalkStep chosen = walk.Choose(newGame.choices[0]);  // no mission pack
        if (mode == WalkMode::MainMenu) {
            EXPECT_EQ(chosen.kind, Kind::Ended);  // before a game, the new game starts without asking
            EXPECT_EQ(walk.Place(), (WalkPlace{1, 0}));
        } else {
            EXPECT_EQ(walk.Place(), (WalkPlace{6, 1}));  // the question, off its label
        }
    }
}

TEST(MenuWalk, SaveListQuitAndTheEnds)
{
    MenuWalk save(test::GameTables(), WalkMode::InGame, kSaveScreen);
    EXPECT_EQ(save.Place(), (WalkPlace{kSaveScreen, 9}));  // Cancel
    EXPECT_EQ(save.Enter().kind, Kind::Ended);

    MenuWalk quit(test::GameTables(), WalkMode::MainMenu, kMainMenuScreen);
    quit.Up();  // wraps to Quit Game
    quit.Enter();
    ASSERT_EQ(quit.Place(), (WalkPlace{35, 1}));  // No, under the question's label
    quit.Down();
    const WalkStep exits = quit.Enter();
    EXPECT_EQ(exits.kind, Kind::Ended);
    EXPECT_EQ(exits.note, "The game quits.");
}

TEST(MenuWalk, ThePointerActsOnLinesWithinTheirBand)
{
    MenuWalk walk(MainMenuWith({5, 1, 5, 5}), WalkMode::MainMenu, kMainMenuScreen);
    const std::array<int, kLineCount> tops{100, 120, 140, 160, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(walk.Hover(150, tops));  // 140..166 and 160..186 both hold it: the first wins
    EXPECT_EQ(walk.Place().line, 2);
    EXPECT_FALSE(walk.Hover(10, tops));  // empty lines never react
    EXPECT_EQ(walk.Place().line, 2);
    EXPECT_FALSE(walk.Hover(130, tops));  // only the label's band (120..146) holds it: labels never react
    EXPECT_EQ(walk.Place().line, 2);
    EXPECT_TRUE(walk.Hover(110, tops));
    EXPECT_EQ(walk.Place().line, 0);
}

TEST(MenuWalk, LeftAndRightChangeASettingOnOptionLinesOnly)
{
    constexpr int kDisplay = 4;  // brightness slider (27), legend (33), radar mode (34), ..., Advanced (5)
    std::vector<MenuTable> tables = test::GameTables();
    MenuWalk walk(tables, WalkMode::InGame, kDisplay);
    ASSERT_EQ(walk.Place().line, 0);
    EXPECT_EQ(walk.State().settings.brightness, 256);  // a fresh install's
    walk.Change(+1);
    EXPECT_EQ(walk.State().settings.brightness, 280);
    for (int i = 0; i < 20; ++i)
        walk.Change(-1);
    EXPECT_EQ(walk.State().settings.brightness, 0);  // the slider stops at its least
    EXPECT_EQ(walk.Enter().kind, Kind::Stayed);
    EXPECT_EQ(walk.State().settings.brightness, 0);  // Enter does nothing on a slider

    walk.Down();  // the legend: either direction flips it, and so does Enter
    walk.Change(-1);
    EXPECT_TRUE(walk.State().settings.Flag(33));
    walk.Enter();
    EXPECT_FALSE(walk.State().settings.Flag(33));
    EXPECT_EQ(walk.Place(), (WalkPlace{kDisplay, 1}));
    walk.Down();  // the radar mode steps forward whichever way
    walk.Change(-1);
    EXPECT_EQ(walk.State().settings.radarMode, 1);

    walk.SetLine(6);  // Advanced: a link, no setting
    const FrontEndState before = walk.State();
    EXPECT_EQ(walk.Change(+1).note, "");
    EXPECT_EQ(walk.State().settings.flags, before.settings.flags);

    // The same slider given type 11: the game ignores Left and Right there.
    tables[kDisplay].lines[0].LineUnk = 11;
    MenuWalk typed(tables, WalkMode::InGame, kDisplay);
    const WalkStep step = typed.Change(+1);
    EXPECT_EQ(step.kind, Kind::Stayed);
    EXPECT_THAT(step.note, ::testing::HasSubstr("type 12"));
    EXPECT_EQ(typed.State().settings.brightness, 256);
}

// A case the player picks tells the walk the game's state, which picks texts the screens draw.
TEST(MenuWalk, ChosenCasesSetTheGamesState)
{
    MenuWalk walk(test::GameTables(), WalkMode::InGame, kSaveScreen);
    walk.SetLine(1);  // the first slot
    const WalkStep step = walk.Enter();
    ASSERT_EQ(step.kind, Kind::Choose);
    ASSERT_EQ(step.choices.size(), 3u);
    EXPECT_EQ(walk.Choose(step.choices[1]).kind, Kind::Moved);
    EXPECT_EQ(walk.Place().screen, kSaveAskScreen);
    EXPECT_EQ(walk.State().slot, SlotState::Filled);
    EXPECT_EQ(walk.State().mode, FrontEndMode::InGame);
}

TEST(MenuWalk, TheOverviewIsHeldOnTheMapAloneAndEndsWithIt)
{
    MenuWalk elsewhere(test::GameTables(), WalkMode::InGame, kOptionsScreen);
    elsewhere.HoldOverview(true);
    EXPECT_FALSE(elsewhere.State().mapOverview);

    MenuWalk walk(test::GameTables(), WalkMode::InGame, kMapScreen);
    walk.HoldOverview(true);
    EXPECT_TRUE(walk.State().mapOverview);
    walk.Escape();  // leaving the map lets go of it
    EXPECT_NE(walk.Place().screen, kMapScreen);
    EXPECT_FALSE(walk.State().mapOverview);
}

// Enter on Scan User Tracks shows the scan's box over the page; the next key ends it and does nothing else.
TEST(MenuWalk, AScanOfTheUserTracksRunsUntilTheNextKey)
{
    constexpr int kUserTracks = 26;  // play mode, auto scan, Scan User Tracks (action 6), Back
    MenuWalk walk(test::GameTables(), WalkMode::InGame, kUserTracks);
    walk.SetLine(3);
    const WalkStep step = walk.Enter();
    EXPECT_EQ(step.kind, Kind::Stayed);
    EXPECT_THAT(step.note, ::testing::HasSubstr("scans the user tracks"));
    EXPECT_TRUE(walk.State().scanning);
    walk.Down();
    EXPECT_FALSE(walk.State().scanning);
    EXPECT_EQ(walk.State().message, "FEA_SCS");  // the helper line tells how it went
    EXPECT_EQ(walk.Place(), (WalkPlace{kUserTracks, 3}));
    walk.Enter();
    EXPECT_EQ(walk.State().message, "");
    EXPECT_EQ(walk.Escape().kind, Kind::Stayed);  // Esc cancels the scan, not the page
    EXPECT_FALSE(walk.State().scanning);
    EXPECT_EQ(walk.State().message, "FEA_SCF");
    EXPECT_EQ(walk.Place(), (WalkPlace{kUserTracks, 3}));
}

// A resolution shown and not applied snaps back when the cursor leaves its line, and the game says so
// until the next key.
TEST(MenuWalk, AnUnappliedResolutionSnapsBackWhenItsLineIsLeft)
{
    constexpr int kAdvancedDisplay = 27;
    constexpr int kResolutionLine = 6;
    MenuWalk walk(test::GameTables(), WalkMode::InGame, kAdvancedDisplay);
    walk.SetLine(kResolutionLine);
    walk.Change(+1);
    EXPECT_EQ(walk.State().settings.resolution, 2);
    walk.Down();
    EXPECT_EQ(walk.State().settings.resolution, walk.State().settings.resolutionApplied);
    EXPECT_EQ(walk.State().message, "FET_RSO");
    walk.Up();
    EXPECT_EQ(walk.State().message, "");

    walk.SetLine(kResolutionLine);  // applied with Enter: nothing snaps back
    walk.Change(+1);
    walk.Enter();
    walk.Up();
    EXPECT_EQ(walk.State().settings.resolution, 2);
    EXPECT_EQ(walk.State().message, "");
}

}  // namespace
}  // namespace kelvaro
