// The front end walked as the player walks it, on the tables as they stand: Up and Down move the
// current line as the game's code does, Enter follows the line's link, Esc goes back or closes the
// menu, the pointer makes a line current where the game's hit band says so. Where the game decides
// by its own state (a mission pack found, a save slot in use, a file written or not), the walk asks.
// Nothing here changes a table.
#pragma once

#include "exe/menu_values.h"
#include "nav/menu_navigation.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvaro {

// Before a game has started (the program's own main menu), or in a game (the pause menu). The game
// treats some screens differently in the two.
using WalkMode = FrontEndMode;

// The screen the home screen becomes: the main menu before a game, the pause menu in one.
int HomeScreen(WalkMode mode);

struct WalkPlace {
    int screen = kMainMenuScreen;
    int line = 0;

    bool operator==(const WalkPlace& other) const { return screen == other.screen && line == other.line; }
};

// One case the game decides between: it leads to a screen, or (screen -1) ends the walk's step
// with what the game would do.
struct WalkChoice {
    std::string text;  // "no mission pack found"
    int screen = kNoScreen;
    std::string note;                // when it leads to no screen
    int line = -1;                   // the line current on arrival; -1 for the screen's opening line
    GameFact fact = GameFact::None;  // what taking it says of the game's state
};

struct WalkStep {
    enum class Kind {
        Stayed,  // nothing happened, or a setting changed on the same screen
        Moved,   // another screen, or the same one on another line
        Ended,   // the menu closes, a game starts, the program quits: `note` says which; the walk stays
        Choose,  // the game decides by its state: one of `choices` is to be taken with Choose()
    };
    Kind kind = Kind::Stayed;
    std::string note;
    std::vector<WalkChoice> choices;
};

class MenuWalk {
public:
    // A walk from `screen` (the main menu, the pause menu, or any screen in a game) on its opening line.
    MenuWalk(const std::vector<MenuTable>& tables, WalkMode mode, int screen);

    // The tables as they stand now; the walk stays where it is.
    void SetTables(const std::vector<MenuTable>& tables);

    const WalkPlace& Place() const { return place_; }
    WalkMode Mode() const { return state_.mode; }
    // The game's settings and state as the walk has changed and chosen them.
    const FrontEndState& State() const { return state_; }
    // The way taken, the first place first and the current one last; going back to the screen before
    // takes the last step off.
    const std::vector<WalkPlace>& Trail() const { return trail_; }

    void Down();
    void Up();
    // Makes a line current as the editor's grid does; the walk goes on from there.
    void SetLine(int line);
    // The pointer at `y` (the game's 640 x 448 space) over lines whose tops are `lineTops`: the first
    // line whose band holds it and that reacts to the pointer becomes current. True when one did.
    bool Hover(int y, const std::array<int, kLineCount>& lineTops);
    WalkStep Enter();
    WalkStep Escape();
    // Left (-1) or Right (+1): on an option line (type 12) the setting changes by the game's rule
    // for its action; elsewhere nothing happens, and the step's note says why.
    WalkStep Change(int direction);
    // Z held (or let go) on the map: the game shows the whole map while it is held.
    void HoldOverview(bool held);
    // Takes one of the cases the last step offered.
    WalkStep Choose(const WalkChoice& choice);
    // Goes back to an earlier place of the trail, as a click on it does.
    void ReturnTo(std::size_t step);

private:
    int Action(int line) const;
    int FirstLine() const;  // line 0, or 1 after a label
    // `back`: going back, which takes the trail's last step off when it returns to the one before.
    WalkStep Arrive(int screen, int line = -1, bool back = false);
    WalkStep GoBack();
    int LineType(int line) const;
    // Any key ends a scan of the user tracks, and does nothing else; true when one was running. The
    // helper line then tells how it went (Esc cancels it: failed). A helper message shown meanwhile
    // has faded by the next key.
    bool EndScan(bool cancelled = false);
    // Up or Down leaves the current line: an unapplied display value snaps back, and the game says so.
    void LeaveLine();
    void ChangeSetting(SettingInput input);

    std::vector<MenuTable> tables_;
    MenuNavigation map_;
    FrontEndState state_;
    WalkPlace place_;
    std::vector<WalkPlace> trail_;
};

}  // namespace kelvaro
