/*
 * Replays the front end's keys and pointer over a copy of the menu tables, keeping the current
 * place, the trail of places taken and the simulated game state. Enter, Escape and Choose go
 * through Arrive to reach another screen; ReturnTo instead restores a place from the trail. Where
 * the outcome hangs on the game's state, a step of kind Choose comes back with the place
 * unchanged, and the caller hands one of its cases to Choose. Down, Up, Enter, Escape and Change
 * first let EndScan swallow the key if a scan is running.
 */
#include "menu_walk.h"

#include "base/ansi_text.h"
#include "exe/menu_actions.h"

#include <algorithm>

namespace kelvaro {

namespace {

const char* const kMenuCloses = "The menu closes and the game goes on.";
const char* const kGameStarts = "A game starts.";
const char* const kGameQuits = "The game quits.";
const char* const kScanNote = "The game scans the user tracks folder for at least 3 seconds; any key ends it here.";
constexpr int kActionScanUserTracks = 6;

WalkStep Choice(const std::vector<PickedScreen>& cases)
{
    WalkStep step{WalkStep::Kind::Choose, {}, {}};
    // The braces fill WalkChoice by position. Its text and note are both strings, and its screen
    // and line both ints, so a reordered struct could still compile and mix them up.
    for (const PickedScreen& picked : cases)
        step.choices.push_back({picked.caption, picked.screen, picked.note, picked.line, picked.fact});
    return step;
}

// What a chosen case tells of the game's state.
void Learn(GameFact fact, FrontEndState& state)
{
    switch (fact) {
    case GameFact::None: break;
    case GameFact::MouseAndKeys: state.settings.controlMethod = 0; break;
    case GameFact::Joypad: state.settings.controlMethod = 1; break;
    case GameFact::SlotEmpty: state.slot = SlotState::Empty; break;
    case GameFact::SlotFilled: state.slot = SlotState::Filled; break;
    case GameFact::SlotCorrupt: state.slot = SlotState::Corrupt; break;
    // Load and delete failures share one field, so the later replaces the earlier; a failed save
    // has its own.
    case GameFact::LoadFailed: state.loadFailure = FailedFileAction::LoadFailed; break;
    case GameFact::DeleteFailed: state.loadFailure = FailedFileAction::DeleteFailed; break;
    case GameFact::SaveFailed: state.saveFailure = FailedFileAction::WriteFailed; break;
    }
}

}  // namespace

// Mode and tables must be in place before Arrive, which reads both. If Arrive returns early, the
// place keeps its defaults and the trail stays empty.
MenuWalk::MenuWalk(const std::vector<MenuTable>& tables, WalkMode mode, int screen)
{
    state_.mode = mode;
    SetTables(tables);
    Arrive(screen);
}

// The navigation map is derived from the tables, so the two must be replaced together. The place
// is not adjusted: its line may be empty in the new tables.
void MenuWalk::SetTables(const std::vector<MenuTable>& tables)
{
    tables_ = tables;
    map_ = NavigateMenus(tables_);
}

// A bad screen, a bad line or a wrong number of tables all read as an empty line, so callers can
// probe one past the end without a check of their own.
int MenuWalk::Action(int line) const
{
    if (!IsMenuScreen(place_.screen) || line < 0 || line >= kLineCount ||
        tables_.size() != static_cast<std::size_t>(kTableCount))
        return kActionEmpty;
    return tables_[static_cast<std::size_t>(place_.screen)].lines[static_cast<std::size_t>(line)].LineType;
}

int MenuWalk::LineType(int line) const
{
    // This test also proves the indices below valid, since Action gives kActionEmpty for those out
    // of range.
    if (Action(line) == kActionEmpty)
        return 0;
    return tables_[static_cast<std::size_t>(place_.screen)].lines[static_cast<std::size_t>(line)].LineUnk;
}

int MenuWalk::FirstLine() const
{
    return IsMenuScreen(place_.screen) && tables_.size() == static_cast<std::size_t>(kTableCount)
               ? FirstKeyLine(tables_[static_cast<std::size_t>(place_.screen)])
               : 0;
}

bool MenuWalk::EndScan(bool cancelled)
{
    // Cleared before the scan test, so a key that ends no scan clears the message too. LeaveLine
    // runs after this, so its own text survives the same key.
    state_.message.clear();
    const bool was = state_.scanning;
    state_.scanning = false;
    if (was)
        state_.message = cancelled ? "FEA_SCF" : "FEA_SCS";
    return was;
}

void MenuWalk::LeaveLine()
{
    if (!IsMenuScreen(place_.screen) || Action(place_.line) == kActionEmpty)
        return;
    const MenuLine& line =
        tables_[static_cast<std::size_t>(place_.screen)].lines[static_cast<std::size_t>(place_.line)];
    if (SnapBackUnapplied(place_.screen, AnsiToUtf8(line.LineTextGXT), state_.settings))
        state_.message = "FET_RSO";
}

void MenuWalk::Down()
{
    if (EndScan())
        return;
    if (!IsMenuScreen(place_.screen) || !map_.screens[static_cast<std::size_t>(place_.screen)].keysMove)
        return;
    LeaveLine();
    int line = place_.line + 1;
    while (line < kLineCount && Action(line) == kActionSkip)
        ++line;
    if (line >= kLineCount || Action(line) == kActionEmpty)
        line = FirstLine();
    place_.line = line;
}

void MenuWalk::Up()
{
    if (EndScan())
        return;
    if (!IsMenuScreen(place_.screen) || !map_.screens[static_cast<std::size_t>(place_.screen)].keysMove)
        return;
    LeaveLine();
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
    // The trail's last entry takes the line too, so that ReturnTo comes back to it.
    if (!trail_.empty())
        trail_.back().line = line;
}

bool MenuWalk::Hover(int y, const std::array<int, kLineCount>& lineTops)
{
    for (int line = 0; line < kLineCount; ++line) {
        const int action = Action(line);
        const int top = lineTops[static_cast<std::size_t>(line)];
        // Both ends of the band count: a y of exactly top + kPointerBand still hits.
        if (ReactsToPointer(action) && y >= top && y <= top + kPointerBand) {
            place_.line = line;
            return true;
        }
    }
    return false;
}

WalkStep MenuWalk::Enter()
{
    if (!IsMenuScreen(place_.screen) || EndScan())
        return {};
    // The scan only starts here; the flag stays set until a later key reaches EndScan or a screen
    // switch clears it. A second Enter is swallowed above and so does not restart it.
    if (Action(place_.line) == kActionScanUserTracks) {
        state_.scanning = true;
        return {WalkStep::Kind::Stayed, kScanNote, {}};
    }
    const ScreenNavigation& nav = map_.screens[static_cast<std::size_t>(place_.screen)];
    const auto link =
        std::find_if(nav.links.begin(), nav.links.end(), [&](const LineLink& l) { return l.row == place_.line; });
    if (link == nav.links.end()) {  // a setting, a label or an empty line: the screen stays
        ChangeSetting(SettingInput::Enter);
        return {};
    }
    switch (link->kind) {
    case LinkKind::Back: return GoBack();
    case LinkKind::Close: return {WalkStep::Kind::Ended, kMenuCloses, {}};
    case LinkKind::Start: return {WalkStep::Kind::Ended, kGameStarts, {}};
    case LinkKind::Exit: return {WalkStep::Kind::Ended, kGameQuits, {}};
    case LinkKind::Screen: break;
    }
    const MenuLine& line =
        tables_[static_cast<std::size_t>(place_.screen)].lines[static_cast<std::size_t>(place_.line)];
    const std::vector<PickedScreen>* cases = link->byCode ? ScreensPickedByCode(place_.screen, line) : nullptr;
    // With no list, or a single case, there is nothing to ask and the link's first screen is
    // taken, so a Screen link must carry at least one.
    if (!cases || cases->size() == 1)
        return Arrive(link->screens.front());
    return Choice(*cases);  // the game decides by its own state
}

WalkStep MenuWalk::Escape()
{
    // A running scan takes Esc as its cancel, so leaving the screen needs a second press.
    if (!IsMenuScreen(place_.screen) || EndScan(true))
        return {};
    if (EscapeClosesMenuOn(place_.screen))
        return {WalkStep::Kind::Ended, kMenuCloses, {}};
    if (!map_.screens[static_cast<std::size_t>(place_.screen)].escapeGoesBack)
        return {};
    return GoBack();
}

WalkStep MenuWalk::Change(int direction)
{
    if (EndScan())
        return {};
    const int action = Action(place_.line);
    if (!IsSliderAction(action) && !IsValueAction(action))
        return {};
    // Only slider and value actions get as far as this note; other lines have already returned
    // without one.
    if (LineType(place_.line) != kOptionLineType)
        return {WalkStep::Kind::Stayed,
                "Left and Right change a setting only on a line of type 12; this one is type " +
                    std::to_string(LineType(place_.line)) + ".",
                {}};
    ChangeSetting(direction < 0 ? SettingInput::Left : SettingInput::Right);
    return {};
}

void MenuWalk::ChangeSetting(SettingInput input)
{
    // The qualifier is needed: the member of the same name hides the free function.
    kelvaro::ChangeSetting(Action(place_.line), input, state_, state_.settings);
}

// Holding the key on another screen stores false, so the flag cannot be set away from the map.
void MenuWalk::HoldOverview(bool held) { state_.mapOverview = held && place_.screen == kMapScreen; }

WalkStep MenuWalk::Choose(const WalkChoice& choice)
{
    // Recorded before the screen is looked at, so a case that ends the step leaves its fact in the
    // state as well.
    Learn(choice.fact, state_);
    if (choice.screen == kNoScreen)
        return {WalkStep::Kind::Ended, choice.note, {}};
    return Arrive(choice.screen, choice.line);
}

void MenuWalk::ReturnTo(std::size_t step)
{
    if (step >= trail_.size())
        return;
    // Step 1 of a trail of four keeps two places and restores the second with its line. Arrive is
    // not called, so no case is asked again.
    trail_.resize(step + 1);
    place_ = trail_.back();
}

WalkStep MenuWalk::GoBack()
{
    // Callers must have checked the current screen with IsMenuScreen, since it is used as an index
    // here.
    const ScreenNavigation& nav = map_.screens[static_cast<std::size_t>(place_.screen)];
    if (!IsMenuScreen(nav.parent))
        return {WalkStep::Kind::Stayed,
                "Back leads to no screen (the parent is " + std::to_string(nav.parent) +
                    "): the game would read whatever lies beside the tables.",
                {}};
    const int line =
        state_.mode == WalkMode::MainMenu ? MainMenuReturnLine(place_.screen, nav.returnLine) : nav.returnLine;
    return Arrive(nav.parent, line, true);
}

// A switch to `screen` as the game makes it, on `line` (or the screen's opening line), with what the
// game does on arriving there.
int HomeScreen(WalkMode mode) { return mode == WalkMode::MainMenu ? kMainMenuScreen : kPauseScreen; }

// Each early return leaves place, trail and message as they were. The quit and home numbers are
// handled before the range check, so they need not be indices into the tables.
WalkStep MenuWalk::Arrive(int screen, int line, bool back)
{
    if (screen == kQuitScreen)
        return {WalkStep::Kind::Ended, kGameQuits, {}};
    if (screen == kHomeScreen)
        screen = HomeScreen(state_.mode);
    if (!IsMenuScreen(screen))
        return {WalkStep::Kind::Stayed,
                "The target " + std::to_string(screen) + " is no screen: the game would read garbage there.",
                {}};
    // This comes before the outcome lookup, so the outcomes asked about belong to the replacement
    // screen, not the one first wanted.
    if (state_.mode == WalkMode::MainMenu) {
        if (const PickedScreen* instead = BeforeAGame(screen)) {
            if (instead->screen == kNoScreen)
                return {WalkStep::Kind::Ended, instead->note, {}};
            screen = instead->screen;
        }
    }
    if (const std::vector<PickedScreen>* outcomes = OutcomesOfScreen(screen))
        return Choice(*outcomes);

    const ScreenNavigation& nav = map_.screens[static_cast<std::size_t>(screen)];
    state_.mapOverview = false;
    state_.scanning = false;
    state_.message.clear();  // a screen switch ends any message
    place_.screen = screen;
    place_.line = line >= 0 ? line : nav.openLine;
    if (screen == kSaveScreen)
        place_.line = nav.openLine;  // the save list always opens on Cancel
    else
        place_.line = ArrivalLine(tables_[static_cast<std::size_t>(screen)], place_.line);
    // Back to the screen the trail came from takes the last step off it.
    if (back && trail_.size() >= 2 && trail_[trail_.size() - 2].screen == place_.screen)
        trail_.pop_back();
    // With screens 5 and 9 on the trail, going back to 5 pops 9 above; the entry for 5 is then
    // overwritten with the new line rather than added twice.
    if (!trail_.empty() && trail_.back().screen == place_.screen)
        trail_.back() = place_;
    else
        trail_.push_back(place_);
    return {WalkStep::Kind::Moved, {}, {}};
}

}  // namespace kelvaro
