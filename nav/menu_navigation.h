// How the player moves through the front end's 44 screens, worked out from the tables as the game's
// code reads them: each screen's parent and the line Back highlights there, the line a screen opens
// on and the lines the keys visit, and where Enter leads on each line; the screens the front end
// starts on and those no start reaches; and the faults a modder would only meet in the game.
#pragma once

#include "exe/front_end_rules.h"
#include "exe/menu_table.h"

#include <array>
#include <string>
#include <vector>

namespace kelvaro {

enum class LinkKind {
    Screen,  // the line's target, or a screen the game sets in code (one or several)
    Back,    // the screen's parent
    Close,   // the menu closes and the game resumes
    Start,   // a game starts
    Exit,    // the program quits
};

// Where Enter on one line leads. Lines that stay on their screen have no link.
struct LineLink {
    int row = 0;  // 0..11
    int action = 0;
    LinkKind kind = LinkKind::Screen;
    std::vector<int> screens;  // Screen: ascending; Back: the parent as a signed number
    bool byCode = false;       // the game chooses the screen in its code, not from the target byte
    std::string key;           // the line's GXT key, raw
};

struct ScreenNavigation {
    int parent = kNoScreen;      // the first head byte as a signed number
    int returnLine = 0;          // the second head byte: the line current on the parent after Back
    int openLine = 0;            // the line current when a link opens the screen
    std::vector<int> keyLines;   // the lines Down visits from the opening line, in order
    bool keysMove = false;       // more than one option: Up and Down move at all
    bool escapeGoesBack = true;  // Esc (Back) leaves the screen for its parent
    std::vector<LineLink> links;
    std::vector<int> codeNext;  // screens the game's code moves on to by itself (a file action's outcome)
};

struct NavigationWarning {
    int table = 0;
    int row = -1;  // 0..11, or -1 for the table as a whole
    std::string text;

    // "Table <n>, row <r>: <text>" with the row as the grid numbers it (1..12), or "Table <n>: <text>".
    std::string Line() const;
};

struct MenuNavigation {
    std::array<ScreenNavigation, kTableCount> screens;
    std::vector<int> startScreens;              // ascending
    std::array<bool, kTableCount> reachable{};  // from a start screen
    std::vector<NavigationWarning> warnings;    // by table, then row
};

MenuNavigation NavigateMenus(const std::vector<MenuTable>& tables);

}  // namespace kelvaro
