// The settings behind the front end's value lines, as the game's code holds, draws and changes them:
// what a fresh install starts with, the text each value action draws (a GXT key, or a text the game
// formats itself), the lit bars of a slider, the lines drawn dim, the texts the code swaps in at draw
// time and the helper line at the bottom right. One home for these facts, beside the line actions;
// nothing here reads a file.
#pragma once

#include "exe/menu_table.h"

#include <map>
#include <string>
#include <vector>

namespace kelvaro {

// Before a game has started (the program's own main menu), or in a game (the pause menu).
enum class FrontEndMode { MainMenu, InGame };

// The save slot the player picked, as the save question sees it.
enum class SlotState { Empty, Filled, Corrupt };

// What went wrong on the screens that report a failed file action.
enum class FailedFileAction { LoadFailed, DeleteFailed, PackMissing, WriteFailed };

// The game's settings as a fresh install has them (no settings file in the user folder); a walk
// changes them as the player does.
struct MenuSettings {
    std::map<int, bool> flags;  // the ON/OFF actions, as stored; 46 stores "invert", which draws negated
    int radarMode = 0;          // map & blips, blips only, off
    int fxQuality = 2;          // low, medium, high, very high
    int antiAliasing = 1;       // the level shown (1 = off); Enter applies it
    int antiAliasingApplied = 1;
    int resolution = 1;  // the mode shown, in SampleResolutions(); Enter applies it
    int resolutionApplied = 1;
    int controlMethod = 0;  // mouse + keys, joypad
    int playMode = 0;       // the user tracks: radio, random, sequential
    int station = 1;        // 1..11 the stations, 12 user tracks, 13 radio off
    int language = 0;       // English, French, German, Italian, Spanish
    double brightness = 256;
    double radioVolume = 64;
    double sfxVolume = 64;
    double drawDistance = 1.2;
    double mouseSensitivity = 0.0025;

    MenuSettings();
    bool Flag(int action) const;
};

// Where the front end is and what the game would know there: the settings, a game running or not,
// and the states the code asks about when it picks a text.
struct FrontEndState {
    FrontEndMode mode = FrontEndMode::InGame;
    MenuSettings settings;
    SlotState slot = SlotState::Empty;
    FailedFileAction loadFailure = FailedFileAction::LoadFailed;   // what screen 20 reports
    FailedFileAction saveFailure = FailedFileAction::WriteFailed;  // what screen 21 reports
    bool mapOverview = false;  // Z held on the map: the whole map, with the page's title
    bool scanning = false;     // the user tracks are being scanned: the message box over the page
    std::string message;       // a helper message the game shows for a while ("FET_RSO"); empty for none
};

// What a value action draws in the value column.
struct ShownValue {
    std::string key;    // a GXT key; empty when `text` is drawn, or when nothing is
    std::string text;   // a text the game formats itself (anti-aliasing, resolution), ASCII
    double scaleX = 0;  // a scale of its own; 0: the line's
};

// Lines that move a slider (Enter does nothing on them): the actions of the sliders' table.
bool IsSliderAction(int action);
// Lines that draw their setting's current value beside them: the ON/OFF actions, the choices and the
// values the game formats itself.
bool IsValueAction(int action);

// The value drawn for `action` on `screen` at `line`; empty for a slider, an action with no value,
// and a value out of the game's range.
ShownValue ValueOf(int action, int screen, int line, const MenuSettings& settings);

// How many of a slider's 16 bars are lit; -1 for an action that is no slider.
int LitBars(int action, const MenuSettings& settings);

enum class SettingInput { Left, Right, Enter };

// The setting of `action` after the player's input, by the game's own rule for that action; true when
// it changed. Left and Right reach a setting only on a line of the option type (the caller checks).
bool ChangeSetting(int action, SettingInput input, const FrontEndState& state, MenuSettings& settings);

// The line is drawn in the disabled colour, label and value, and its inputs do nothing.
bool DrawnDim(int action, const FrontEndState& state);

// The key the code draws in place of a line's own (screen, line index, the line), or empty for the
// line's own key.
std::string ReplacedKey(int screen, int line, const MenuLine& menuLine, const FrontEndState& state);
// The key the code draws in place of a screen's title, or empty for its own.
std::string ReplacedTitle(int screen, const FrontEndState& state);

// The helper line's key at the bottom right of `screen` with `currentLine` current (its action and
// key), or the `message` the game shows meanwhile on the pages that show messages; empty where the
// game draws none.
std::string HelperKey(int screen, int currentAction, const std::string& currentKey, const MenuSettings& settings,
                      const std::string& message = {});

// Leaving the resolution or anti-aliasing line of `screen` with a value shown and not applied puts the
// applied one back, and the game says so; true when it did.
bool SnapBackUnapplied(int screen, const std::string& leftKey, MenuSettings& settings);
// The helper's height scale: smaller on the map.
double HelperScaleY(int screen);

// The display modes a preview offers, as the game writes them ("800 X 600 X 32"): no display card is
// asked, so this is a sample list holding the mode a fresh install picks.
const std::vector<std::string>& SampleResolutions();

// The radio station's GXT key (1..13); empty for a number outside them.
std::string StationKey(int station);

}  // namespace kelvaro
