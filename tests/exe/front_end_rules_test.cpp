/*
 * Checks the rules for moving between menu screens: which screens an action leads to, what a file
 * action ends in, which screens are passed over before a game, and which lines keys or only the
 * pointer reach. Most cases build a line or a small table with the test helpers, ask one rule
 * function, and compare the screen numbers or line numbers it returns.
 */
#include "exe/front_end_rules.h"
#include "tests/support/exe/exe_builder.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

using test::TableLine;

// Flattens the result to screen numbers in their order. A null pointer becomes an empty list, so
// "picks nothing" can be compared like the other cases.
std::vector<int> Screens(const std::vector<PickedScreen>* cases)
{
    std::vector<int> screens;
    if (cases)
        for (const PickedScreen& c : *cases)
            screens.push_back(c.screen);
    return screens;
}

struct PickCase {
    const char* what;
    int screen;
    int action;
    int type;
    std::vector<int> screens;  // empty: the code picks nothing, the line follows its target or stays
};

TEST(FrontEndRules, TheCodePicksScreensForItsOwnLines)
{
    // Screen, action and type all count: action 13 with type 3 gives one screen on the delete list
    // and two on screen 9, while type 11 on screen 9 gives none.
    const PickCase cases[] = {
        {"mouse or joypad", 36, 7, 11, {kMouseSettingsScreen, kJoypadSettingsScreen}},
        {"new game", 1, 10, 11, {kNewGameAskScreen, kSelectGameScreen}},
        {"a slot on the delete list", kDeleteGameScreen, 13, 3, {kDeleteAskScreen}},
        {"a slot on the load list", 9, 13, 3, {kLoadAskScreen, kNoScreen}},
        {"a load line that is no slot", 9, 13, 11, {}},
        {"a slot on the save list: empty, filled, damaged",
         kSaveScreen,
         18,
         8,
         {kSaveAskScreen, kSaveAskScreen, kSaveAskScreen}},
        {"a save line of type 9", kSaveScreen, 18, 9, {}},
        {"restore defaults", 4, 57, 11, {kTargetOfLineTwo}},
        {"a plain menu line", 33, 5, 11, {}},
    };
    for (const PickCase& c : cases)
        EXPECT_EQ(Screens(ScreensPickedByCode(c.screen, TableLine(c.action, "K", c.type, 0, 0))), c.screens) << c.what;
}

TEST(FrontEndRules, FileActionsMoveOnByThemselvesAndSomeScreensAreSkippedBeforeAGame)
{
    EXPECT_EQ(Screens(OutcomesOfScreen(kLoadingScreen)), (std::vector<int>{kNoScreen, kLoadFailedScreen}));
    EXPECT_EQ(Screens(OutcomesOfScreen(kDeletingScreen)), (std::vector<int>{kDeletedScreen, kLoadFailedScreen}));
    EXPECT_EQ(OutcomesOfScreen(kDeletingScreen)->front().line, 1);
    EXPECT_EQ(Screens(OutcomesOfScreen(kSavingScreen)), (std::vector<int>{kSavedScreen, kSaveFailedScreen}));
    EXPECT_EQ(OutcomesOfScreen(kSaveScreen), nullptr);
    // The assertion ends the test on null, before the next line dereferences the pointer.
    ASSERT_NE(BeforeAGame(kLoadAskScreen), nullptr);
    EXPECT_EQ(BeforeAGame(kLoadAskScreen)->screen, kLoadingScreen);
    ASSERT_NE(BeforeAGame(kNewGameAskScreen), nullptr);
    // An entry that holds kNoScreen is not the same as null: the new game question has an entry,
    // the select game screen has none.
    EXPECT_EQ(BeforeAGame(kNewGameAskScreen)->screen, kNoScreen);
    EXPECT_EQ(BeforeAGame(kSelectGameScreen), nullptr);
}

struct ReachCase {
    int action;
    bool onlyThePointer;  // on a row after the first empty line
};

TEST(FrontEndRules, AfterTheFirstEmptyLineOnlyLinesThePointerReactsToAreReached)
{
    // The values sit on both edges of the range that only the pointer reaches: 1 and 2 below, 127
    // and 128 above.
    const ReachCase cases[] = {{0, false}, {1, false},  {2, true},    {5, true},
                               {20, true}, {127, true}, {128, false}, {255, false}};
    for (const ReachCase& c : cases) {
        // Index 1 is the empty line, so index 2 lies after it and index 0 before it. The message
        // counts rows from 1 and therefore says row 2.
        const MenuTable table = test::TableOf(
            "T", {TableLine(5, "A", 11, 0, 0), TableLine(0, "", 0, 0, 0), TableLine(c.action, "B", 11, 0, 0)});
        EXPECT_EQ(OnlyThePointerReaches(table, 2), c.onlyThePointer) << "action " << c.action;
        EXPECT_FALSE(OnlyThePointerReaches(table, 0)) << "a line before the first empty one";
        EXPECT_EQ(OnlyThePointerReachesText(table),
                  "only the mouse reaches this line: the keys stop at the first empty line, row 2");
    }
}

TEST(FrontEndRules, ALabelOnLineZeroMovesTheKeysAndArrivalsToLineOne)
{
    const MenuTable labelled = test::TableOf("T", {TableLine(1, "L", 0, 0, 0), TableLine(5, "A", 11, 0, 0)});
    const MenuTable plain = test::TableOf("T", {TableLine(5, "A", 11, 0, 0), TableLine(1, "L", 0, 0, 0)});
    EXPECT_EQ(FirstKeyLine(labelled), 1);
    EXPECT_EQ(ArrivalLine(labelled, 0), 1);
    EXPECT_EQ(ArrivalLine(labelled, 3), 3);
    EXPECT_EQ(FirstKeyLine(plain), 0);
    EXPECT_EQ(ArrivalLine(plain, 0), 0);
}

}  // namespace
}  // namespace kelvaro
