/*
 * Answers what a menu line shows and what an input does to it, from small tables keyed by action
 * number and a MenuSettings object. ValueOf and LitBars turn stored settings into a key, a text or
 * a bar count, and ChangeSetting applies one input to the same fields after asking DrawnDim.
 * Resolution and anti-aliasing keep a shown and an applied number: Left and Right move the shown
 * one, Enter copies it over, and SnapBackUnapplied drops a choice not applied. The remaining
 * functions pick replacement texts and the helper line from the state.
 */
#include "menu_values.h"

#include "exe/front_end_rules.h"
#include "exe/menu_actions.h"

#include <algorithm>
#include <cmath>

namespace kelvaro {

namespace {

// The ON/OFF actions and what a fresh install stores for each.
constexpr std::pair<int, bool> kFlagDefaults[] = {
    {24, true},  {25, true},  {26, false}, {30, true},  {31, true},  {33, false}, {35, true},
    {43, true},  {46, false}, {47, false}, {48, false}, {49, false}, {50, false}, {51, false},
    {52, false}, {59, false}, {60, true},  {64, false}, {65, true},
};
constexpr int kInvertMouseAction = 46;  // stores "invert", draws "not inverted" as ON
constexpr int kMipMappingAction = 43;
constexpr int kMouseSteeringAction = 59;
constexpr int kMouseFlyingAction = 60;

constexpr int kStationAction = 32;
constexpr int kRadarAction = 34;
constexpr int kLanguageAction = 36;
constexpr int kFxAction = 42;
constexpr int kAntiAliasingAction = 44;
constexpr int kResolutionAction = 56;
constexpr int kControlMethodAction = 58;
constexpr int kPlayModeAction = 63;

constexpr int kStations = 13;
constexpr int kMaxAntiAliasing = 4;  // the game's own cap; a preview asks no display card for less
constexpr int kJoypad = 1;
constexpr int kEnglish = 0;
constexpr int kSpanish = 4;
constexpr int kControlMethodLineType = 10;

// The radio station's line is drawn narrower, by its place on the audio setup rather than its action.
constexpr int kStationLine = 5;
constexpr double kStationScaleX = 0.56;

// A slider: its range, its step a press, where its value is kept, and the values its bars show as
// none and all lit (the mouse's bars run from 0, not from its least, to 0.005, not its most).
struct Slider {
    int action;
    double low;
    double high;
    double step;
    double MenuSettings::*value;
    double noneLit;
    double allLit;
};
const Slider kSliders[] = {
    {27, 0, 384, 24.19, &MenuSettings::brightness, 0, 384},  // the game adds 24.19 and keeps the whole part
    {28, 0, 64, 4, &MenuSettings::radioVolume, 0, 64},
    {29, 0, 64, 4, &MenuSettings::sfxVolume, 0, 64},
    {61, 0.925, 1.8, 0.875 / 16, &MenuSettings::drawDistance, 0.925, 1.8},
    {62, 1.0 / 3200, 1.0 / 200, 1.0 / 3000, &MenuSettings::mouseSensitivity, 0, 0.005},
};

// A setting drawn as one of its GXT keys, by its number.
struct ChoiceValue {
    int action;
    int MenuSettings::*value;
    std::vector<const char*> keys;
};
// Each key stands at the index its setting stores, so language 4 draws FEL_SPA. ChangeSetting
// writes its limits separately, so a key added here is out of the player's reach until the case
// there changes too.
const std::vector<ChoiceValue> kChoices = {
    {kRadarAction, &MenuSettings::radarMode, {"FED_RDM", "FED_RDB", "FEM_OFF"}},
    {kFxAction, &MenuSettings::fxQuality, {"FED_FXL", "FED_FXM", "FED_FXH", "FED_FXV"}},
    {kControlMethodAction, &MenuSettings::controlMethod, {"FET_SCN", "FET_CCN"}},
    {kPlayModeAction, &MenuSettings::playMode, {"FEA_PR1", "FEA_PR2", "FEA_PR3"}},
    {kLanguageAction, &MenuSettings::language, {"FEL_ENG", "FEL_FRE", "FEL_GER", "FEL_ITA", "FEL_SPA"}},
};

// The values the game formats or looks up by code of its own (below, in ValueOf).
constexpr int kOwnValueActions[] = {kStationAction, kAntiAliasingAction, kResolutionAction};

const ChoiceValue* ChoiceOf(int action)
{
    for (const ChoiceValue& c : kChoices)
        if (c.action == action)
            return &c;
    return nullptr;
}

bool IsFlagAction(int action)
{
    return std::any_of(std::begin(kFlagDefaults), std::end(kFlagDefaults),
                       [action](const auto& flag) { return flag.first == action; });
}

const Slider* SliderOf(int action)
{
    for (const Slider& s : kSliders)
        if (s.action == action)
            return &s;
    return nullptr;
}

// The fraction of its bars a slider shows lit.
double FractionOf(const Slider& s, double value) { return (value - s.noneLit) / (s.allLit - s.noneLit); }

// One step past an end lands on the opposite end: within 0..2, 3 gives 0 and -1 gives 2.
int Wrapped(int value, int low, int high)
{
    if (value < low)
        return high;
    if (value > high)
        return low;
    return value;
}

// Any input but Left counts as +1, so a caller for which Enter means something else must handle it
// first.
int Stepped(int value, SettingInput input, int low, int high)
{
    return Wrapped(value + (input == SettingInput::Left ? -1 : +1), low, high);
}

bool Assign(int& setting, int value)
{
    const bool changed = setting != value;
    setting = value;
    return changed;
}

std::string OnOff(bool on) { return on ? "FEM_ON" : "FEM_OFF"; }

bool HasHelperOfActions(int screen)
{
    static const int kScreens[] = {kStatsScreen,         kAudioSetupScreen,      kDisplaySetupScreen,
                                   kUserTracksScreen,    kDisplayAdvancedScreen, kControllerSetupScreen,
                                   kMouseSettingsScreen, kJoypadSettingsScreen};
    return std::find(std::begin(kScreens), std::end(kScreens), screen) != std::end(kScreens);
}

}  // namespace

bool IsSliderAction(int action) { return SliderOf(action) != nullptr; }

bool IsValueAction(int action)
{
    return IsFlagAction(action) || ChoiceOf(action) ||
           std::find(std::begin(kOwnValueActions), std::end(kOwnValueActions), action) != std::end(kOwnValueActions);
}

// Each ON/OFF action needs its entry from the start: ValueOf and ChangeSetting recognise such an
// action by finding it in the map.
MenuSettings::MenuSettings()
{
    for (const auto& [action, on] : kFlagDefaults)
        flags[action] = on;
}

bool MenuSettings::Flag(int action) const
{
    const auto found = flags.find(action);
    return found != flags.end() && found->second;
}

const std::vector<std::string>& SampleResolutions()
{
    static const std::vector<std::string> modes = {"640 X 480 X 32",  "800 X 600 X 32",   "1024 X 768 X 32",
                                                   "1280 X 720 X 32", "1280 X 1024 X 32", "1600 X 900 X 32",
                                                   "1920 X 1080 X 32"};
    return modes;
}

std::string StationKey(int station)
{
    if (station >= 1 && station <= 11)
        return "FEA_R" + std::to_string(station - 1);
    if (station == 12)
        return "FEA_MP3";
    if (station == 13)
        return "FEA_NON";
    return {};
}

// The flags, the keyed choices and the values with their own code share no action, so a later step
// never overwrites a key already found.
ShownValue ValueOf(int action, int screen, int line, const MenuSettings& settings)
{
    ShownValue shown;
    if (!IsValueAction(action))
        return shown;
    if (settings.flags.count(action)) {
        const bool on = settings.Flag(action);
        shown.key = OnOff(action == kInvertMouseAction ? !on : on);
        return shown;
    }
    if (const ChoiceValue* choice = ChoiceOf(action)) {
        const int value = settings.*(choice->value);
        // A number outside the keys leaves the key empty, so nothing is drawn and nothing past the
        // list is read.
        if (value >= 0 && value < static_cast<int>(choice->keys.size()))
            shown.key = *(choice->keys.begin() + value);
    }
    switch (action) {
    case kStationAction: shown.key = StationKey(settings.station); break;
    // The text is one less than the level: 1 draws FEM_OFF, 2 draws "1" and the top level 4 draws
    // "3".
    case kAntiAliasingAction:
        if (settings.antiAliasing <= 1)
            shown.key = "FEM_OFF";
        else
            shown.text = std::to_string(settings.antiAliasing - 1);
        break;
    case kResolutionAction: {
        const std::vector<std::string>& modes = SampleResolutions();
        if (settings.resolution >= 0 && settings.resolution < static_cast<int>(modes.size()))
            shown.text = modes[static_cast<std::size_t>(settings.resolution)];
        break;
    }
    default: break;
    }
    // Goes by place alone, whichever choice stands on that line; an ON/OFF value has already
    // returned and keeps the line's scale.
    if (screen == kAudioSetupScreen && line == kStationLine)
        shown.scaleX = kStationScaleX;
    return shown;
}

int LitBars(int action, const MenuSettings& settings)
{
    const Slider* s = SliderOf(action);
    if (!s)
        return -1;
    const double fraction = FractionOf(*s, settings.*(s->value));
    int lit = 0;
    // A bar lights once the fraction passes the bar's middle. Brightness 256 gives 256 / 384 =
    // 0.667: bar 10, with its middle at 0.656, is lit and bar 11, at 0.719, is not, so 11 bars
    // show. The mouse at its least gives 0.0625, past the first middle of 0.03125, so one bar
    // stays lit.
    for (int bar = 0; bar < kSliderBars; ++bar)
        if (bar / 16.0 + 1.0 / 32 < fraction)
            ++lit;
    return lit;
}

// ChangeSetting asks this before anything else, which keeps a line's look and its response to
// input in step.
bool DrawnDim(int action, const FrontEndState& state)
{
    if (action == kMipMappingAction)
        return state.mode == FrontEndMode::InGame;
    if (action == kMouseSteeringAction || action == kMouseFlyingAction)
        return state.settings.controlMethod == kJoypad;
    return false;
}

// Dimness is judged by the settings inside state while the change goes into settings, so both
// should hold the same control method. The flags are tried first, then the sliders, then the
// actions with a rule of their own; an action found in none changes nothing.
bool ChangeSetting(int action, SettingInput input, const FrontEndState& state, MenuSettings& settings)
{
    if (DrawnDim(action, state))
        return false;
    if (settings.flags.count(action)) {  // every input flips, whatever its direction
        settings.flags[action] = !settings.Flag(action);
        return true;
    }
    if (const Slider* s = SliderOf(action)) {
        if (input == SettingInput::Enter)
            return false;
        double& value = settings.*(s->value);
        double next = value + (input == SettingInput::Left ? -s->step : s->step);
        // Dropping the fraction makes the steps uneven: Right from 256 gives 280.19, kept as 280,
        // and Left from there gives 255.81, kept as 255, so a press each way need not return to
        // the start.
        if (action == 27)
            next = std::trunc(next);
        next = std::clamp(next, s->low, s->high);
        // At an end the clamp gives the old value back, so another press outward reports no
        // change.
        const bool changed = next != value;
        value = next;
        return changed;
    }
    switch (action) {
    // This setting and the next move forward on every input, Left included, then start over:
    // radarMode 2 becomes 0.
    case kRadarAction: return Assign(settings.radarMode, Wrapped(settings.radarMode + 1, 0, 2));
    case kFxAction: return Assign(settings.fxQuality, Wrapped(settings.fxQuality + 1, 0, 3));
    case kControlMethodAction: return Assign(settings.controlMethod, settings.controlMethod == 0 ? 1 : 0);
    case kAntiAliasingAction:
        // Enter reports a change only when the shown level differs from the applied one, so a
        // second Enter returns false.
        if (input == SettingInput::Enter)
            return Assign(settings.antiAliasingApplied, settings.antiAliasing);
        return Assign(settings.antiAliasing, Stepped(settings.antiAliasing, input, 1, kMaxAntiAliasing));
    case kResolutionAction:
        if (input == SettingInput::Enter)
            return Assign(settings.resolutionApplied, settings.resolution);
        // The last index follows the list: with seven modes, Right from 6 goes to 0.
        return Assign(settings.resolution,
                      Stepped(settings.resolution, input, 0, static_cast<int>(SampleResolutions().size()) - 1));
    case kPlayModeAction:
        if (input == SettingInput::Enter)
            return false;
        return Assign(settings.playMode, Stepped(settings.playMode, input, 0, 2));
    case kStationAction:
        // Enter tunes the same station again; nothing moves while the radio knows no station.
        if (input == SettingInput::Enter || settings.station == 0)
            return false;
        return Assign(settings.station, Stepped(settings.station, input, 1, kStations));
    case kLanguageAction:
        // Input moves between English and Spanish only: Spanish yields to English on any input,
        // English to Spanish on Left or Enter. The three languages numbered between them stay as
        // they are.
        if (settings.language == kSpanish)
            return Assign(settings.language, kEnglish);
        if (settings.language == kEnglish && input != SettingInput::Right)
            return Assign(settings.language, kSpanish);
        return false;
    default: return false;
    }
}

std::string ReplacedKey(int screen, int line, const MenuLine& menuLine, const FrontEndState& state)
{
    if (menuLine.LineUnk == kControlMethodLineType)
        return state.settings.controlMethod == kJoypad ? "FEJ_TIT" : "FEC_MOU";
    if (line != 0)
        return {};
    if (state.mode == FrontEndMode::MainMenu) {
        if (screen == kNewGameAskScreen)
            return "FESZ_QQ";
        if (screen == kLoadAskScreen)
            return "FES_LCG";
        if (screen == kQuitAskScreen)
            return "FEQ_SRW";
    }
    // An empty slot matches neither save test and so keeps the line's own key.
    if (screen == kSaveAskScreen && state.slot == SlotState::Filled)
        return "FESZ_QO";
    if (screen == kSaveAskScreen && state.slot == SlotState::Corrupt)
        return "FESZ_QC";
    // Any reason other than DeleteFailed gives FES_LCE, and on the save page any other than
    // PackMissing gives FES_CMP.
    if (screen == kLoadFailedScreen)
        return state.loadFailure == FailedFileAction::DeleteFailed ? "FES_DEE" : "FES_LCE";
    if (screen == kSaveFailedScreen)
        return state.saveFailure == FailedFileAction::PackMissing ? "FES_NIM" : "FES_CMP";
    return {};
}

std::string ReplacedTitle(int screen, const FrontEndState& state)
{
    if (screen == kLoadFailedScreen)
        return state.loadFailure == FailedFileAction::DeleteFailed ? "FES_DEL" : "FET_LG";
    if (screen == kSaveFailedScreen)
        return "FET_SG";
    return {};
}

// The first match wins: the two fixed pages, pages without a helper, a message, an unapplied
// display choice, then the current action. So a message never shows on the map or the controls
// list, and elsewhere it hides the request to apply.
std::string HelperKey(int screen, int currentAction, const std::string& currentKey, const MenuSettings& settings,
                      const std::string& message)
{
    if (screen == kMapScreen)
        return "FEH_MPH";
    if (screen == kControlsListScreen)
        return "FET_CIG";
    if (!HasHelperOfActions(screen))
        return {};
    if (!message.empty())
        return message;
    // A new display setting shown and not applied yet asks for Enter.
    if ((currentKey == "FED_RES" && settings.resolution != settings.resolutionApplied) ||
        (currentKey == "FED_AAS" && settings.antiAliasing != settings.antiAliasingApplied))
        return "FET_APP";
    switch (currentAction) {
    case kActionBack: return "FEH_BPO";
    case kActionMenu:
    case 7:
    case 8:
    case 9: return "FEH_JMP";
    case 6: return "FEH_SNC";
    case kResolutionAction: return "FET_MIG";
    default: return screen == kStatsScreen ? "FEH_SSA" : "FET_MIG";
    }
}

// One call puts back at most the setting of the line being left. With resolution 3 shown and 1
// applied, leaving FED_RES restores 1 and returns true.
bool SnapBackUnapplied(int screen, const std::string& leftKey, MenuSettings& settings)
{
    if (screen != kDisplaySetupScreen && screen != kDisplayAdvancedScreen)
        return false;
    if (leftKey == "FED_RES" && settings.resolution != settings.resolutionApplied) {
        settings.resolution = settings.resolutionApplied;
        return true;
    }
    if (leftKey == "FED_AAS" && settings.antiAliasing != settings.antiAliasingApplied) {
        settings.antiAliasing = settings.antiAliasingApplied;
        return true;
    }
    return false;
}

double HelperScaleY(int screen) { return screen == kMapScreen ? 0.5 : 0.6; }

}  // namespace kelvaro
