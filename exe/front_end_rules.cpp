#include "front_end_rules.h"

#include <algorithm>
#include <iterator>

namespace kelvaro {

namespace {

// One row a line action whose screen the code picks; a row for one screen comes before the row for
// all of them.
constexpr int kAnyScreen = -1;

struct CodePick {
    int action;
    int onScreen;        // kAnyScreen, or the one screen the row holds for
    bool needsSlotType;  // the line acts only when its type is a save slot's
    std::vector<PickedScreen> cases;
};

const std::vector<CodePick>& CodePicks()
{
    static const std::vector<CodePick> picks{
        {7,
         kAnyScreen,
         false,  // mouse or joypad settings, by the controls in use
         {{kMouseSettingsScreen, "the controls are mouse and keys", {}, -1, GameFact::MouseAndKeys},
          {kJoypadSettingsScreen, "the controls are a joypad", {}, -1, GameFact::Joypad}}},
        {8, kAnyScreen, false, {{kControlsListScreen, {}, {}, -1}}},  // redefine on foot
        {9, kAnyScreen, false, {{kControlsListScreen, {}, {}, -1}}},  // redefine in a car
        {10,
         kAnyScreen,
         false,  // new game
         {{kNewGameAskScreen, "no mission pack is installed", {}, -1},
          {kSelectGameScreen, "mission packs are installed", {}, -1}}},
        {11, kAnyScreen, false, {{kMissionPackAskScreen, {}, {}, -1}}},   // a mission pack
        {13, kDeleteGameScreen, true, {{kDeleteAskScreen, {}, {}, -1}}},  // a slot on the delete list
        {13,
         kAnyScreen,
         true,  // a slot on the load list
         {{kLoadAskScreen, "the slot holds a save", {}, -1},
          {kNoScreen, "the slot is empty", "The slot is empty: the game plays an error sound.", -1}}},
        {18,
         kAnyScreen,
         true,  // a slot on the save list: the question's text depends on what the slot holds
         {{kSaveAskScreen, "the slot is empty", {}, -1, GameFact::SlotEmpty},
          {kSaveAskScreen, "the slot holds a save", {}, -1, GameFact::SlotFilled},
          {kSaveAskScreen, "the slot holds a damaged save", {}, -1, GameFact::SlotCorrupt}}},
        {57, kAnyScreen, false, {{kTargetOfLineTwo, {}, {}, -1}}},  // restore defaults
    };
    return picks;
}

struct ScreenOutcomes {
    int screen;
    std::vector<PickedScreen> cases;
};

// The file actions finish on the next frame, one way or the other.
const std::vector<ScreenOutcomes>& FileOutcomes()
{
    static const std::vector<ScreenOutcomes> outcomes{
        {kLoadingScreen,
         {{kNoScreen, "the save loads", "The save loads and the game goes on from it.", -1},
          {kLoadFailedScreen, "the save cannot be read", {}, -1, GameFact::LoadFailed}}},
        {kDeletingScreen,
         {{kDeletedScreen, "the save is deleted", {}, 1},  // the refreshed list's first slot current
          {kLoadFailedScreen, "deleting fails", {}, -1, GameFact::DeleteFailed}}},
        {kSavingScreen,
         {{kSavedScreen, "the game is saved", {}, -1},
          {kSaveFailedScreen, "saving fails", {}, -1, GameFact::SaveFailed}}},
    };
    return outcomes;
}

struct BeforeAGameRow {
    int screen;
    PickedScreen instead;
};

const std::vector<BeforeAGameRow>& BeforeAGameRows()
{
    static const std::vector<BeforeAGameRow> rows{
        {kNewGameAskScreen, {kNoScreen, {}, "A new game starts at once (before a game, nothing asks).", -1}},
        {kMissionPackAskScreen, {kNoScreen, {}, "The mission pack starts at once (before a game, nothing asks).", -1}},
        {kLoadAskScreen, {kLoadingScreen, {}, {}, -1}},  // the save loads without the question
    };
    return rows;
}

constexpr int kEscapeIgnored[] = {kMainMenuScreen, kPauseScreen,    kSaveScreen, kCheatWarningScreen,
                                  kSavingScreen,   kDeletingScreen, kQuitScreen};
constexpr int kEscapeCloses[] = {kPauseScreen, kSaveScreen, kCheatWarningScreen};

template <typename List>
bool Holds(const List& list, int screen)
{
    return std::find(std::begin(list), std::end(list), screen) != std::end(list);
}

}  // namespace

const std::vector<int>& StartScreens()
{
    static const std::vector<int> screens{kSaveScreen, kCheatWarningScreen, kMainMenuScreen, kPauseScreen};
    return screens;
}

const std::vector<PickedScreen>* ScreensPickedByCode(int screen, const MenuLine& line)
{
    for (const CodePick& pick : CodePicks()) {
        if (pick.action != line.LineType || (pick.onScreen != kAnyScreen && pick.onScreen != screen))
            continue;
        if (pick.needsSlotType && !IsSaveSlotType(line.LineUnk))
            return nullptr;
        return &pick.cases;
    }
    return nullptr;
}

const std::vector<PickedScreen>* OutcomesOfScreen(int screen)
{
    for (const ScreenOutcomes& outcomes : FileOutcomes())
        if (outcomes.screen == screen)
            return &outcomes.cases;
    return nullptr;
}

const PickedScreen* BeforeAGame(int screen)
{
    for (const BeforeAGameRow& row : BeforeAGameRows())
        if (row.screen == screen)
            return &row.instead;
    return nullptr;
}

int FailureScreenOkTarget(int screen)
{
    if (screen == kLoadFailedScreen)
        return kStartGameScreen;  // the load list lies under Start Game
    if (screen == kSaveFailedScreen)
        return kSaveScreen;
    return kNoScreen;
}

bool StartsWithLabel(const MenuTable& table) { return table.lines[0].LineType == kActionLabel; }

int FirstKeyLine(const MenuTable& table) { return StartsWithLabel(table) ? 1 : 0; }

int ArrivalLine(const MenuTable& table, int line) { return line == 0 ? FirstKeyLine(table) : line; }

int FirstEmptyLine(const MenuTable& table)
{
    for (int row = 0; row < kLineCount; ++row)
        if (table.lines[static_cast<std::size_t>(row)].LineType == kActionEmpty)
            return row;
    return kLineCount;
}

bool KeysHandledByScreen(int screen) { return screen == kBriefScreen || screen == kMapScreen; }

bool EscapeIgnoredOn(int screen) { return Holds(kEscapeIgnored, screen); }

bool EscapeClosesMenuOn(int screen) { return Holds(kEscapeCloses, screen); }

int MainMenuReturnLine(int screenLeft, int returnLine)
{
    switch (screenLeft) {
    case kStartGameScreen: return 0;
    case kOptionsScreen: return 1;
    case kQuitAskScreen: return 2;
    default: return returnLine;
    }
}

bool OnlyThePointerReaches(const MenuTable& table, int row)
{
    return row > FirstEmptyLine(table) && row < kLineCount &&
           ReactsToPointer(table.lines[static_cast<std::size_t>(row)].LineType);
}

std::string OnlyThePointerReachesText(const MenuTable& table)
{
    return "only the mouse reaches this line: the keys stop at the first empty line, row " +
           std::to_string(FirstEmptyLine(table) + 1);
}

}  // namespace kelvaro
