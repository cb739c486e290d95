/*
 * Checks what the menu draws for a settings action, how Left, Right and Enter change it, and which
 * texts the game's state swaps. The tests are mostly tables of cases run in a loop, starting from
 * default-built settings or a default-built FrontEndState, which stand for a fresh install.
 * ChangeSetting alters the settings inside the state, and functions such as ValueOf, LitBars and
 * HelperKey are then asked what shows. The expected values count from those defaults, so a changed
 * default moves the results of many cases.
 */
#include "exe/menu_values.h"
#include "tests/support/exe/exe_builder.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelvaro {
namespace {

// What a value line shows: its key, or the text the game writes itself.
std::string Shown(int action, const MenuSettings& settings, int screen = 4, int line = 1)
{
    // A key takes precedence over a text, and a value with neither comes back empty, which is how
    // the cases below say that nothing is drawn.
    const ShownValue value = ValueOf(action, screen, line, settings);
    return value.key.empty() ? value.text : value.key;
}

// A fresh install, line by line of the stock tables.
TEST(MenuValues, AFreshInstallShowsTheGamesDefaults)
{
    const MenuSettings fresh;
    const std::pair<int, const char*> cases[] = {
        {24, "FEM_ON"},  {25, "FEM_ON"},  {26, "FEM_OFF"}, {30, "FEM_ON"},  {31, "FEM_ON"},
        {33, "FEM_OFF"}, {35, "FEM_ON"},  {43, "FEM_ON"},  {46, "FEM_ON"},  // not inverted: drawn ON
        {47, "FEM_OFF"}, {52, "FEM_OFF"}, {59, "FEM_OFF"}, {60, "FEM_ON"},  {64, "FEM_OFF"},
        {65, "FEM_ON"},  {34, "FED_RDM"}, {42, "FED_FXH"}, {44, "FEM_OFF"}, {56, "800 X 600 X 32"},
        {58, "FET_SCN"}, {63, "FEA_PR1"}, {32, "FEA_R0"},  {36, "FEL_ENG"}, {27, ""},  // a slider: bars
        {5, ""},                                                                       // no setting at all
    };
    for (const auto& [action, shown] : cases)
        EXPECT_EQ(Shown(action, fresh), shown) << "action " << action;

    // Brightness starts at 256 with 384 as its top: 256 / 384 of 16 bars is 10.67, and 11 are lit.
    // Action 24 is an ON/OFF line and gives -1, which tells it apart from a slider with 0 bars
    // lit.
    const std::pair<int, int> bars[] = {{27, 11}, {28, 16}, {29, 16}, {61, 5}, {62, 8}, {24, -1}};
    for (const auto& [action, lit] : bars)
        EXPECT_EQ(LitBars(action, fresh), lit) << "action " << action;
}

// Every action 0..127: a slider, a line with a value, or neither, as the game's code treats them.
TEST(MenuValues, EachActionIsASliderAValueLineOrNeither)
{
    // Both ends of a range count, so a single action is written as a pair of equal numbers, such
    // as {56, 56}.
    const auto in = [](int a, std::initializer_list<std::pair<int, int>> ranges) {
        for (const auto& [low, high] : ranges)
            if (a >= low && a <= high)
                return true;
        return false;
    };
    // The two lists share no action, and an action in neither, such as 45, must be refused by both
    // functions. A new slider or value action below 128 has to be added to its list here.
    for (int action = 0; action < 128; ++action) {
        EXPECT_EQ(IsSliderAction(action), in(action, {{27, 29}, {61, 62}})) << "action " << action;
        EXPECT_EQ(IsValueAction(action),
                  in(action, {{24, 26}, {30, 36}, {42, 44}, {46, 52}, {56, 56}, {58, 60}, {63, 65}}))
            << "action " << action;
    }
}

struct RuleCase {
    const char* what;
    int action;
    // Runs once on the fresh settings, for a rule that must start elsewhere than at the default.
    std::function<void(MenuSettings&)> before;
    // Applied in order, each to the result of the one before; an empty list checks the drawing
    // alone.
    std::vector<SettingInput> inputs;
    std::string shown;  // the value drawn after the inputs
};

// Each action's own rule, whatever the direction says.
TEST(MenuValues, EachActionChangesByTheGamesOwnRule)
{
    using I = SettingInput;
    const auto none = [](MenuSettings&) {};
    // Radar mode goes FED_RDM, FED_RDB, off, so the third input is back at FED_RDM. FX quality
    // starts at FED_FXH, and its second step lands on FED_FXL. Station 0 means that the radio
    // knows none, 11 steps to the user tracks, and 13 is radio off, the neighbour of the first
    // station in both directions.
    const RuleCase cases[] = {
        {"ON/OFF flips on Left", 24, none, {I::Left}, "FEM_OFF"},
        {"ON/OFF flips on Right and back on Enter", 26, none, {I::Right, I::Enter}, "FEM_OFF"},
        {"the inverted mouse draws its flag negated", 46, none, {I::Enter}, "FEM_OFF"},
        {"radar mode steps forward on Left", 34, none, {I::Left}, "FED_RDB"},
        {"radar mode wraps after off", 34, none, {I::Right, I::Right, I::Enter}, "FED_RDM"},
        {"FX quality steps forward and wraps", 42, none, {I::Left, I::Right}, "FED_FXL"},
        {"anti-aliasing: Right shows the next level", 44, none, {I::Right}, "1"},
        {"anti-aliasing wraps below off to the top", 44, none, {I::Left}, "3"},
        {"resolution: Left shows the mode before", 56, none, {I::Left}, "640 X 480 X 32"},
        {"resolution wraps past the first", 56, none, {I::Left, I::Left}, "1920 X 1080 X 32"},
        {"control method toggles on any input", 58, none, {I::Left}, "FET_CCN"},
        {"play mode: Left wraps to sequential", 63, none, {I::Left}, "FEA_PR3"},
        {"play mode: Enter changes nothing", 63, none, {I::Enter}, "FEA_PR1"},
        {"station: Right to the next", 32, none, {I::Right}, "FEA_R1"},
        {"station: Left from the first wraps to radio off", 32, none, {I::Left}, "FEA_NON"},
        {"station: from radio off Right wraps to the first",
         32,
         [](MenuSettings& s) { s.station = 13; },
         {I::Right},
         "FEA_R0"},
        {"station: user tracks", 32, [](MenuSettings& s) { s.station = 11; }, {I::Right}, "FEA_MP3"},
        {"station: Enter tunes the same again", 32, none, {I::Enter}, "FEA_R0"},
        {"station: nothing moves while the radio knows none",
         32,
         [](MenuSettings& s) { s.station = 0; },
         {I::Right},
         ""},
        {"language: English and Left gives Spanish", 36, none, {I::Left}, "FEL_SPA"},
        {"language: English and Right stays", 36, none, {I::Right}, "FEL_ENG"},
        {"language: Spanish and any input gives English",
         36,
         [](MenuSettings& s) { s.language = 4; },
         {I::Right},
         "FEL_ENG"},
        {"language: German stays", 36, [](MenuSettings& s) { s.language = 2; }, {I::Enter}, "FEL_GER"},
        {"a radar mode out of range draws nothing", 34, [](MenuSettings& s) { s.radarMode = 3; }, {}, ""},
    };
    for (const RuleCase& c : cases) {
        FrontEndState state;
        c.before(state.settings);
        // The settings handed over are the state's own, so Shown afterwards reads the same object
        // that the inputs changed.
        for (const SettingInput input : c.inputs)
            ChangeSetting(c.action, input, state, state.settings);
        EXPECT_EQ(Shown(c.action, state.settings), c.shown) << c.what;
    }
}

TEST(MenuValues, SlidersMoveByTheirStepsWithinTheirRanges)
{
    struct SliderCase {
        const char* what;
        int action;
        SettingInput input;
        int presses;
        int lit;
    };
    using I = SettingInput;
    // Brightness starts at 11 bars and there are 16 in all, so 20 presses either way go past the
    // end. Such a case shows that a slider stops there and does not wrap as the value lines do.
    const SliderCase cases[] = {
        {"brightness up one step", 27, I::Right, 1, 12},    {"brightness to the top", 27, I::Right, 20, 16},
        {"brightness to nothing", 27, I::Left, 20, 0},      {"radio volume down one", 28, I::Left, 1, 15},
        {"SFX volume to nothing", 29, I::Left, 16, 0},      {"draw distance up one", 61, I::Right, 1, 6},
        {"draw distance to the least", 61, I::Left, 20, 0}, {"mouse to the most", 62, I::Right, 20, 16},
        {"Enter moves no slider", 28, I::Enter, 3, 16},
    };
    for (const SliderCase& c : cases) {
        FrontEndState state;
        for (int i = 0; i < c.presses; ++i)
            ChangeSetting(c.action, c.input, state, state.settings);
        EXPECT_EQ(LitBars(c.action, state.settings), c.lit) << c.what;
    }
    FrontEndState state;
    ChangeSetting(27, SettingInput::Right, state, state.settings);
    EXPECT_EQ(state.settings.brightness, 280);  // 256 + 24.19, its whole part
    // 384 is the top of the range, where a further press changes nothing and the call says so by
    // returning false.
    state.settings.brightness = 384;
    EXPECT_FALSE(ChangeSetting(27, SettingInput::Right, state, state.settings));
}

TEST(MenuValues, DisplayChangesAreShownFirstAndAppliedByEnter)
{
    FrontEndState state;
    // An alias of the state's settings: each call below works on what the one before left, so the
    // steps must stay in this order.
    MenuSettings& s = state.settings;
    ChangeSetting(56, SettingInput::Right, state, s);
    EXPECT_EQ(s.resolution, 2);
    // Right moves only the chosen mode, from 1 to 2. The applied mode stays behind until Enter,
    // and the difference between the two brings the reminder FET_APP.
    EXPECT_EQ(s.resolutionApplied, 1);
    EXPECT_EQ(HelperKey(27, 56, "FED_RES", s), "FET_APP");
    EXPECT_EQ(HelperKey(27, 56, "FED_RSX", s), "FET_MIG");  // an edited key loses the reminder
    ChangeSetting(56, SettingInput::Enter, state, s);
    EXPECT_EQ(s.resolutionApplied, 2);
    EXPECT_EQ(HelperKey(27, 56, "FED_RES", s), "FET_MIG");
    // The resolution is settled by now, so anti-aliasing is the only value still waiting to be
    // applied.
    ChangeSetting(44, SettingInput::Right, state, s);
    EXPECT_EQ(HelperKey(27, 44, "FED_AAS", s), "FET_APP");

    // Leaving the line puts the applied value back, on the two display pages only.
    EXPECT_FALSE(SnapBackUnapplied(33, "FED_AAS", s));
    EXPECT_FALSE(SnapBackUnapplied(27, "FED_RES", s));  // applied already
    // True reports that a value was put back; the same call just below finds nothing waiting and
    // returns false.
    EXPECT_TRUE(SnapBackUnapplied(27, "FED_AAS", s));
    EXPECT_EQ(s.antiAliasing, s.antiAliasingApplied);
    EXPECT_FALSE(SnapBackUnapplied(27, "FED_AAS", s));
    // A message the game shows meanwhile stands in the helper's place on the pages that show messages.
    EXPECT_EQ(HelperKey(27, 44, "FED_AAS", s, "FET_RSO"), "FET_RSO");
    // Page 33 draws no helper and so no message either, while page 5 keeps its own helper text in
    // spite of the message.
    EXPECT_EQ(HelperKey(33, 5, "K", s, "FET_RSO"), "");
    EXPECT_EQ(HelperKey(5, 2, "K", s, "FET_RSO"), "FEH_MPH");
}

// Lines whose inputs do nothing in the state at hand are drawn dim, and stay as they are.
TEST(MenuValues, DimLinesIgnoreTheirInputs)
{
    struct DimCase {
        const char* what;
        int action;
        FrontEndMode mode;
        int controlMethod;
        bool dim;
    };
    const DimCase cases[] = {
        {"mip mapping in a game", 43, FrontEndMode::InGame, 0, true},
        {"mip mapping before a game", 43, FrontEndMode::MainMenu, 0, false},
        {"mouse steering with a joypad", 59, FrontEndMode::InGame, 1, true},
        {"mouse flying with a joypad", 60, FrontEndMode::MainMenu, 1, true},
        {"mouse steering with the mouse", 59, FrontEndMode::InGame, 0, false},
        {"subtitles with a joypad", 25, FrontEndMode::InGame, 1, false},
    };
    for (const DimCase& c : cases) {
        FrontEndState state;
        state.mode = c.mode;
        state.settings.controlMethod = c.controlMethod;
        EXPECT_EQ(DrawnDim(c.action, state), c.dim) << c.what;
        const std::string before = Shown(c.action, state.settings);
        // The actions in these cases are all ON/OFF lines, so an Enter that is accepted must
        // change the shown text. A line where Enter changes nothing, such as play mode, would not
        // fit the check after this one.
        EXPECT_EQ(ChangeSetting(c.action, SettingInput::Enter, state, state.settings), !c.dim) << c.what;
        EXPECT_EQ(Shown(c.action, state.settings) == before, c.dim) << c.what;
    }
}

TEST(MenuValues, TheCodeSwapsTextsByTheGamesState)
{
    struct SwapCase {
        const char* what;
        int screen;
        int line;
        int type;
        std::function<void(FrontEndState&)> state;
        std::string key;  // empty: the line's own
    };
    // A default state already stands in a game, with an empty slot, the mouse in use and a failed
    // load, so the cases for those need no change.
    const auto none = [](FrontEndState&) {};
    const auto mainMenu = [](FrontEndState& s) { s.mode = FrontEndMode::MainMenu; };
    const SwapCase cases[] = {
        {"quit question before a game", 35, 0, 0, mainMenu, "FEQ_SRW"},
        {"quit question in a game", 35, 0, 0, none, ""},
        {"quit question's other line", 35, 1, 0, mainMenu, ""},
        {"save question, empty slot", 17, 0, 0, none, ""},
        {"save question, filled slot", 17, 0, 0, [](FrontEndState& s) { s.slot = SlotState::Filled; }, "FESZ_QO"},
        {"save question, damaged slot", 17, 0, 0, [](FrontEndState& s) { s.slot = SlotState::Corrupt; }, "FESZ_QC"},
        {"controls line, mouse", 36, 2, 10, none, "FEC_MOU"},
        {"controls line, joypad", 36, 2, 10, [](FrontEndState& s) { s.settings.controlMethod = 1; }, "FEJ_TIT"},
        {"load failed", 20, 0, 0, none, "FES_LCE"},
        {"delete failed", 20, 0, 0, [](FrontEndState& s) { s.loadFailure = FailedFileAction::DeleteFailed; },
         "FES_DEE"},
        {"save failed", 21, 0, 0, none, "FES_CMP"},
        {"a plain line", 33, 0, 0, mainMenu, ""},
    };
    for (const SwapCase& c : cases) {
        FrontEndState state;
        c.state(state);
        // K is the line's own key, so an empty result means that the line goes on showing K.
        EXPECT_EQ(ReplacedKey(c.screen, c.line, test::TableLine(5, "K", c.type, 0, 0), state), c.key) << c.what;
    }
    FrontEndState deleting;
    // The same failure is passed to three pages: it turns the title of page 20 from FET_LG into
    // FES_DEL, page 21 gives FET_SG regardless, and page 4 has no replacement.
    deleting.loadFailure = FailedFileAction::DeleteFailed;
    EXPECT_EQ(ReplacedTitle(20, FrontEndState{}), "FET_LG");
    EXPECT_EQ(ReplacedTitle(20, deleting), "FES_DEL");
    EXPECT_EQ(ReplacedTitle(21, deleting), "FET_SG");
    EXPECT_EQ(ReplacedTitle(4, deleting), "");
}

TEST(MenuValues, TheHelperLineFollowsThePageAndTheCurrentAction)
{
    struct HelperCase {
        int screen;
        int action;
        std::string key;
    };
    const MenuSettings fresh;
    // Page and action count together: action 2 gives FEH_BPO on page 3, FEH_MPH on page 5, FET_CIG
    // on page 38 and nothing on page 41. With no current action, given as -1, page 4 falls back to
    // FET_MIG.
    const HelperCase cases[] = {
        {3, 2, "FEH_BPO"},  {4, 5, "FEH_JMP"},  {36, 7, "FEH_JMP"}, {26, 6, "FEH_SNC"}, {27, 56, "FET_MIG"},
        {0, 30, "FEH_SSA"}, {3, 28, "FET_MIG"}, {4, -1, "FET_MIG"}, {5, 2, "FEH_MPH"},  {38, 2, "FET_CIG"},
        {33, 5, ""},        {34, 5, ""},        {41, 2, ""},
    };
    for (const HelperCase& c : cases)
        EXPECT_EQ(HelperKey(c.screen, c.action, "K", fresh), c.key) << "screen " << c.screen;
    EXPECT_EQ(HelperScaleY(5), 0.5);
    EXPECT_EQ(HelperScaleY(4), 0.6);
}

}  // namespace
}  // namespace kelvaro
