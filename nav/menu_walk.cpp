#include "menu_walk.h"

#include "exe/menu_actions.h"

#include <algorithm>

namespace kelvaro {

namespace {

constexpr int kHoverBand = 26;  // a line reacts to the pointer from its Y to Y + 26
constexpr int kNewGameScreen = 6;
constexpr int kMissionPackScreen = 8;
constexpr int kLoadAskScreen = 11;
constexpr int kLoadingScreen = 13;
constexpr int kDeletingScreen = 14;
constexpr int kDeletedScreen = 15;
constexpr int kSavingScreen = 18;
constexpr int kSavedScreen = 19;
constexpr int kLoadFailedScreen = 20;
constexpr int kSaveFailedScreen = 21;

// Esc on these closes the whole menu and the game goes on.
constexpr int kEscapeCloses[] = {kPauseScreen, kSaveScreen, 22};

const char* const kMenuCloses = "The menu closes and the game goes on.";
const char* const kGameStarts = "A game starts.";
const char* const kGameQuits = "The game quits.";

// Before a game, Back from these three lands on the main menu's line that opens them; their second
// head byte names the pause menu's line.
int MainMenuReturnLine(int screenLeft, int returnLine)
{
    switch (screenLeft) {
    case 1: return 0;
    case 33: return 1;
    case 35: return 2;
    default: return returnLine;
    }
}

}  // namespace

MenuWalk::MenuWalk(const std::vector<MenuTable>& tables, WalkMode mode, int screen) : mode_(mode)
{
    SetTables(tables);
    Arrive(screen);
}

void MenuWalk::SetTables(const std::vector<MenuTable>& tables)
{
    tables_ = tables;
    map_ = NavigateMenus(tables_);
}

int MenuWalk::Action(int line) const
{
    if (!IsMenuScreen(place_.screen) || line < 0 || line >= kLineCount ||
        tables_.size() != static_cast<std::size_t>(kTableCount))
        return kActionEmpty;
    return tables_[static_cast<std::size_t>(place_.screen)].lines[static_cast<std::size_t>(line)].LineType;
}

int MenuWalk::LineType(int line) const
{
    if (Action(line) == kActionEmpty)
        return 0;
    return tables_[static_cast<std::size_t>(place_.screen)].lines[static_cast<std::size_t>(line)].LineUnk;
}

int MenuWalk::FirstLine() const { return Action(0) == kActionLabel ? 1 : 0; }

void MenuWalk::Down()
{
    if (!IsMenuScreen(place_.screen) || !map_.screens[static_cast<std::size_t>(place_.screen)].keysMove)
        return;
    int line = place_.line + 1;
    while (line < kLineCount && Action(line) == kActionSkip)
        ++line;
    if (line >= kLineCount || Action(line) == kActionEmpty)
        line = FirstLine();
    place_.line = line;
}

void MenuWalk::Up()
{
    if (!IsMenuScreen(place_.screen) || !map_.screens[static_cast<std::size_t>(place_.screen)].keysMove)
        return;
    int line = place_.line;
    if (line <= FirstLine()) {  // wraps to the last line before the first empty one
        line = 0;
        while (line + 1 < kLineCount && Action(line + 1) != kActionEmpty)
            ++line;
    } else {
        --line;
    }
    while (line > 0 && Action(line) == kActionSkip)
        --line;
    place_.line = line;
}

void MenuWalk::SetLine(int line)
{
    if (line < 0 || line >= kLineCount)
        return;
    place_.line = line;
    if (!trail_.empty())
        trail_.back().line = line;
}

bool MenuWalk::Hover(int y, const std::array<int, kLineCount>& lineTops)
{
    for (int line = 0; line < kLineCount; ++line) {
        const int action = Action(line);
        const int top = lineTops[static_cast<std::size_t>(line)];
        if (action >= kActionBack && action < 128 && y >= top && y <= top + kHoverBand) {
            place_.line = line;
            return true;
        }
    }
    return false;
}

WalkStep MenuWalk::Enter()
{
    if (!IsMenuScreen(place_.screen))
        return {};
    const ScreenNavigation& nav = map_.screens[static_cast<std::size_t>(place_.screen)];
    const auto link =
        std::find_if(nav.links.begin(), nav.links.end(), [&](const LineLink& l) { return l.row == place_.line; });
    if (link == nav.links.end()) {  // a setting, a label or an empty line: the screen stays
        if (EnterChangesSetting(Action(place_.line)))
            ChangeSetting(+1);
        return {};
    }
    switch (link->kind) {
    case LinkKind::Back: return GoBack();
    case LinkKind::Close: return {WalkStep::Kind::Ended, kMenuCloses, {}};
    case LinkKind::Start: return {WalkStep::Kind::Ended, kGameStarts, {}};
    case LinkKind::Exit: return {WalkStep::Kind::Ended, kGameQuits, {}};
    case LinkKind::Screen: break;
    }
    if (link->screens.size() == 1)
        return Arrive(link->screens.front());
    // The game decides by its own state.
    WalkStep step{WalkStep::Kind::Choose, {}, {}};
    switch (link->action) {
    case 10:
        step.choices = {{"no mission pack is installed", kNewGameScreen, {}}, {"mission packs are installed", 7, {}}};
        break;
    case 7: step.choices = {{"the controls are mouse and keys", 39, {}}, {"the controls are a joypad", 40, {}}}; break;
    case 13:
        step.choices = {{"the slot holds a save", kLoadAskScreen, {}},
                        {"the slot is empty", kNoScreen, "The slot is empty: the game plays an error sound."}};
        break;
    default:
        for (const int s : link->screens)
            step.choices.push_back({"screen " + std::to_string(s), s, {}});
    }
    return step;
}

WalkStep MenuWalk::Escape()
{
    if (!IsMenuScreen(place_.screen))
        return {};
    if (std::find(std::begin(kEscapeCloses), std::end(kEscapeCloses), place_.screen) != std::end(kEscapeCloses))
        return {WalkStep::Kind::Ended, kMenuCloses, {}};
    if (!map_.screens[static_cast<std::size_t>(place_.screen)].escapeGoesBack)
        return {};
    return GoBack();
}

WalkStep MenuWalk::Change(int direction)
{
    const int action = Action(place_.line);
    if (!IsSliderAction(action) && !IsValueAction(action))
        return {};
    if (LineType(place_.line) != kOptionLineType)
        return {WalkStep::Kind::Stayed,
                "Left and Right change a setting only on a line of type 12; this one is type " +
                    std::to_string(LineType(place_.line)) + ".",
                {}};
    ChangeSetting(direction);
    return {};
}

std::optional<int> MenuWalk::Setting(int screen, int line) const
{
    const auto found = settings_.find({screen, line});
    if (found == settings_.end())
        return std::nullopt;
    return found->second;
}

void MenuWalk::ChangeSetting(int direction)
{
    const std::pair<int, int> at{place_.screen, place_.line};
    const bool slider = IsSliderAction(Action(place_.line));
    const int now = Setting(at.first, at.second).value_or(slider ? kSampleLitBars : 1);
    settings_[at] = slider ? std::clamp(now + direction, 0, kSliderBars) : 1 - now;
}

WalkStep MenuWalk::Choose(const WalkChoice& choice)
{
    if (choice.screen == kNoScreen)
        return {WalkStep::Kind::Ended, choice.note, {}};
    return Arrive(choice.screen, choice.screen == kDeletedScreen ? 1 : -1);
}

void MenuWalk::ReturnTo(std::size_t step)
{
    if (step >= trail_.size())
        return;
    trail_.resize(step + 1);
    place_ = trail_.back();
}

WalkStep MenuWalk::GoBack()
{
    const ScreenNavigation& nav = map_.screens[static_cast<std::size_t>(place_.screen)];
    if (!IsMenuScreen(nav.parent))
        return {WalkStep::Kind::Stayed,
                "Back leads to no screen (the parent is " + std::to_string(nav.parent) +
                    "): the game would read whatever lies beside the tables.",
                {}};
    const int line = mode_ == WalkMode::MainMenu ? MainMenuReturnLine(place_.screen, nav.returnLine) : nav.returnLine;
    return Arrive(nav.parent, line, true);
}

// A switch to `screen` as the game makes it, on `line` (or the screen's opening line), with what the
// game does on arriving there.
WalkStep MenuWalk::Arrive(int screen, int line, bool back)
{
    if (screen == kQuitScreen)
        return {WalkStep::Kind::Ended, kGameQuits, {}};
    if (screen == kHomeScreen)
        screen = mode_ == WalkMode::MainMenu ? kMainMenuScreen : kPauseScreen;
    if (!IsMenuScreen(screen))
        return {WalkStep::Kind::Stayed,
                "The target " + std::to_string(screen) + " is no screen: the game would read garbage there.",
                {}};
    if (mode_ == WalkMode::MainMenu) {
        if (screen == kNewGameScreen)
            return {WalkStep::Kind::Ended, "A new game starts at once (before a game, nothing asks).", {}};
        if (screen == kMissionPackScreen)
            return {WalkStep::Kind::Ended, "The mission pack starts at once (before a game, nothing asks).", {}};
        if (screen == kLoadAskScreen)
            screen = kLoadingScreen;  // the save loads without the question
    }
    // The file actions finish on the next frame, one way or the other.
    if (screen == kLoadingScreen)
        return {WalkStep::Kind::Choose,
                {},
                {{"the save loads", kNoScreen, "The save loads and the game goes on from it."},
                 {"the save cannot be read", kLoadFailedScreen, {}}}};
    if (screen == kDeletingScreen)
        return {WalkStep::Kind::Choose,
                {},
                {{"the save is deleted", kDeletedScreen, {}}, {"deleting fails", kLoadFailedScreen, {}}}};
    if (screen == kSavingScreen)
        return {WalkStep::Kind::Choose,
                {},
                {{"the game is saved", kSavedScreen, {}}, {"saving fails", kSaveFailedScreen, {}}}};

    const ScreenNavigation& nav = map_.screens[static_cast<std::size_t>(screen)];
    place_.screen = screen;
    place_.line = line >= 0 ? line : nav.openLine;
    if (screen == kSaveScreen)
        place_.line = nav.openLine;  // the save list always opens on Cancel
    else if (place_.line == 0 && Action(0) == kActionLabel)
        place_.line = 1;  // the next draw moves off a label on line 0
    // Back to the screen the trail came from takes the last step off it.
    if (back && trail_.size() >= 2 && trail_[trail_.size() - 2].screen == place_.screen)
        trail_.pop_back();
    if (!trail_.empty() && trail_.back().screen == place_.screen)
        trail_.back() = place_;
    else
        trail_.push_back(place_);
    return {WalkStep::Kind::Moved, {}, {}};
}

}  // namespace kelvaro
