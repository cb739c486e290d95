// The front end's rules that live in the game's code rather than in its tables: the screens by name,
// the screens the code picks for some lines and after its file actions, which line a screen opens
// on, the pointer's band, the save slots' types, and what the lines after the first empty line are
// to the player. The navigation (nav/) and the layout (scene/) both ask here, so that the map, Play
// and the Preview page never disagree.
#pragma once

#include "exe/menu_actions.h"
#include "exe/menu_table.h"

#include <string>
#include <vector>

namespace kelvaro {

// The screens the rules name (a table's number in the block is its screen id).
constexpr int kStatsScreen = 0;
constexpr int kStartGameScreen = 1;
constexpr int kBriefScreen = 2;
constexpr int kAudioSetupScreen = 3;  // the radio station's line is drawn narrower here
constexpr int kDisplaySetupScreen = 4;
constexpr int kMapScreen = 5;
constexpr int kNewGameAskScreen = 6;
constexpr int kSelectGameScreen = 7;
constexpr int kMissionPackAskScreen = 8;
constexpr int kDeleteGameScreen = 10;
constexpr int kLoadAskScreen = 11;
constexpr int kDeleteAskScreen = 12;
constexpr int kLoadingScreen = 13;
constexpr int kDeletingScreen = 14;
constexpr int kDeletedScreen = 15;
constexpr int kSaveScreen = 16;  // the save list
constexpr int kSaveAskScreen = 17;
constexpr int kSavingScreen = 18;
constexpr int kSavedScreen = 19;
constexpr int kLoadFailedScreen = 20;  // loading or deleting a save failed
constexpr int kSaveFailedScreen = 21;
constexpr int kCheatWarningScreen = 22;  // a save point after cheats: "don't save"
constexpr int kUserTracksScreen = 26;
constexpr int kDisplayAdvancedScreen = 27;
constexpr int kOptionsScreen = 33;
constexpr int kMainMenuScreen = 34;
constexpr int kQuitAskScreen = 35;
constexpr int kControllerSetupScreen = 36;
constexpr int kControlsListScreen = 38;
constexpr int kMouseSettingsScreen = 39;
constexpr int kJoypadSettingsScreen = 40;
constexpr int kPauseScreen = 41;
constexpr int kHomeScreen = 42;  // never shown: becomes the main menu (34) or the pause menu (41)
constexpr int kQuitScreen = 43;  // the program exits
constexpr int kNoScreen = -1;    // a parent byte of 255

// Whether a number is one of the 44 screens.
inline bool IsMenuScreen(int n) { return n >= 0 && n < kTableCount; }

// The screens the front end starts on: a save point's list (or its warning after cheats), the
// program's main menu, the pause menu. Ascending.
const std::vector<int>& StartScreens();

// What a case says of the game's state, which also decides texts the code picks at draw time.
enum class GameFact {
    None,
    MouseAndKeys,
    Joypad,
    SlotEmpty,
    SlotFilled,
    SlotCorrupt,
    LoadFailed,
    DeleteFailed,
    SaveFailed
};

// One case of a choice the game makes by its own state.
struct PickedScreen {
    int screen = kNoScreen;  // kNoScreen: no screen follows, `note` says what the game does
    std::string caption;     // "no mission pack is installed"
    std::string note;
    int line = -1;  // the line current on arrival; -1 for the screen's opening line
    GameFact fact = GameFact::None;
};

// In a picked screen: the screen that line 2 of the same table points to (Restore Defaults).
constexpr int kTargetOfLineTwo = -2;

// Where the game's code sends Enter on a line, whatever its target byte says: the cases it decides
// between (one when it does not decide). None for a line that follows its target or stays.
const std::vector<PickedScreen>* ScreensPickedByCode(int screen, const MenuLine& line);

// Where the code moves on by itself from a screen that carries out a file action (loading, deleting,
// saving), one case per outcome; none for other screens.
const std::vector<PickedScreen>* OutcomesOfScreen(int screen);

// Before a game has started some screens are never shown: the step ends (a game starts) or lands on
// another screen. `screen` stays kNoScreen with `note` for an end; nothing for a screen shown as it is.
const PickedScreen* BeforeAGame(int screen);

// The OK line of a failure screen with target 0 goes to the load list or the save list, which the
// game sets at run time; kNoScreen for other screens.
int FailureScreenOkTarget(int screen);

// Line 0 with action 1 is the screen's label: the keys and the opening line start on line 1.
bool StartsWithLabel(const MenuTable& table);
int FirstKeyLine(const MenuTable& table);
// The line made current when a screen is shown on `line`: the game moves off a label on line 0.
int ArrivalLine(const MenuTable& table, int line);

// The save list always opens on its Cancel line.
constexpr int kSaveListCancelLine = 9;

// The first line with action 0: Up, Down and the count of options stop there; kLineCount for none.
int FirstEmptyLine(const MenuTable& table);

// A line reacts to the pointer from its Y to Y + kPointerBand (frame units), when its action does.
constexpr int kPointerBand = 26;
constexpr bool ReactsToPointer(int action) { return action >= kActionBack && action < 128; }

// Save actions act only on lines of these types, which the game draws as save slots.
constexpr bool IsSaveSlotType(int type) { return type >= 1 && type <= 8; }

// The screens whose own code takes the keys count as two options, whatever their lines.
bool KeysHandledByScreen(int screen);

// Esc does nothing on these screens; on some of them it closes the whole menu instead.
bool EscapeIgnoredOn(int screen);
bool EscapeClosesMenuOn(int screen);

// Before a game, Back from the start game, options and quit screens lands on the main menu's line
// that opens them; elsewhere on `returnLine`, the screen's second head byte.
int MainMenuReturnLine(int screenLeft, int returnLine);

// A line after the first empty line that reacts to the pointer: the keys never reach it, the mouse
// does. The same sentence warns of it on the map and in the preview.
bool OnlyThePointerReaches(const MenuTable& table, int row);
std::string OnlyThePointerReachesText(const MenuTable& table);

}  // namespace kelvaro
