#include "menu_navigation.h"

#include "exe/menu_actions.h"

#include <algorithm>
#include <deque>
#include <optional>

namespace kelvaro {

namespace {

constexpr int kSaveListCancelLine = 9;  // arriving at the save list always makes Cancel current

// Screens on which Esc does nothing; the game checks this list in its code.
constexpr int kEscapeIgnored[] = {34, 41, 16, 22, 18, 14, 43};

int Signed(std::uint8_t byte) { return static_cast<std::int8_t>(byte); }

// The first line with action 0: the keys and the option count stop there.
int FirstEmptyLine(const MenuTable& table)
{
    for (int row = 0; row < kLineCount; ++row)
        if (table.lines[static_cast<std::size_t>(row)].LineType == kActionEmpty)
            return row;
    return kLineCount;
}

LineLink Link(int row, const MenuLine& line, LinkKind kind, std::vector<int> screens = {}, bool byCode = false)
{
    std::sort(screens.begin(), screens.end());
    return {row, line.LineType, kind, std::move(screens), byCode, line.LineTextGXT};
}

// Where Enter on a line leads, as the game's option handling does; nothing when it stays.
std::optional<LineLink> LinkOf(int screen, const MenuTable& table, int row)
{
    const MenuLine& line = table.lines[static_cast<std::size_t>(row)];
    const int target = line.LineDestMenu;
    const int parent = Signed(table.UnkByte1);
    const bool slotLine = line.LineUnk >= 1 && line.LineUnk <= 8;  // save actions need types 1-8
    switch (line.LineType) {
    case kActionBack:
    case kActionBackUnchecked: return Link(row, line, LinkKind::Back, {parent});
    case kActionYes:
    case kActionNo:
    case kActionMenu:
        if (target == kGoBackTarget)
            return Link(row, line, LinkKind::Back, {parent});
        // The failure screens' OK is pointed at the load or the save list by the game at run time.
        if (target == 0 && (screen == 20 || screen == 21))
            return Link(row, line, LinkKind::Screen, {screen == 20 ? 1 : kSaveScreen}, true);
        return Link(row, line, LinkKind::Screen, {target});
    case 7: return Link(row, line, LinkKind::Screen, {39, 40}, true);  // mouse or joypad settings
    case 8:
    case 9: return Link(row, line, LinkKind::Screen, {38}, true);     // redefine on foot, in a car
    case 10: return Link(row, line, LinkKind::Screen, {6, 7}, true);  // new game: with mission packs, 7
    case 11: return Link(row, line, LinkKind::Screen, {8}, true);     // a mission pack
    case 12:
    case 14: return Link(row, line, LinkKind::Start);
    case 13:  // a save slot: delete asks on 12; load asks on 11 (before a game, loads at once on 13)
        if (!slotLine)
            return std::nullopt;
        return screen == 10 ? Link(row, line, LinkKind::Screen, {12}, true)
                            : Link(row, line, LinkKind::Screen, {11, 13}, true);
    case 18:
        if (!slotLine)
            return std::nullopt;
        return Link(row, line, LinkKind::Screen, {17}, true);
    case 15:
    case 54: return Link(row, line, LinkKind::Close);
    case 53: return Link(row, line, LinkKind::Exit);
    case 57:  // restore defaults: goes where line 2 of the same screen points
        return Link(row, line, LinkKind::Screen, {table.lines[2].LineDestMenu}, true);
    default: return std::nullopt;
    }
}

// The screens the game's code moves on to by itself, without a line.
std::vector<int> CodeNext(int screen)
{
    switch (screen) {
    case 13: return {20};      // loading: a bad slot
    case 14: return {15, 20};  // deleting: done, or failed
    case 18: return {19, 21};  // saving: done, or failed
    case kHomeScreen: return {kMainMenuScreen, kPauseScreen};
    default: return {};
    }
}

ScreenNavigation Navigate(int screen, const MenuTable& table)
{
    ScreenNavigation nav;
    nav.parent = Signed(table.UnkByte1);
    nav.returnLine = table.UnkByte2;
    const bool labelFirst = table.lines[0].LineType == kActionLabel;
    const int wrapLine = labelFirst ? 1 : 0;
    nav.openLine = screen == kSaveScreen ? kSaveListCancelLine : wrapLine;
    const int firstEmpty = FirstEmptyLine(table);
    int options = 0;
    for (int row = 0; row < firstEmpty; ++row) {
        const int action = table.lines[static_cast<std::size_t>(row)].LineType;
        if (action != kActionLabel && action != kActionSkip)
            ++options;
    }
    if (screen == 2 || screen == 5)
        options = 2;  // the brief and the map take the keys themselves
    nav.keysMove = options > 1;
    if (nav.keysMove) {
        for (int row = wrapLine; row < firstEmpty; ++row)
            if (table.lines[static_cast<std::size_t>(row)].LineType != kActionSkip)
                nav.keyLines.push_back(row);
    } else {
        nav.keyLines.push_back(nav.openLine);
    }
    nav.escapeGoesBack =
        std::find(std::begin(kEscapeIgnored), std::end(kEscapeIgnored), screen) == std::end(kEscapeIgnored);
    for (int row = 0; row < kLineCount; ++row)
        if (auto link = LinkOf(screen, table, row))
            nav.links.push_back(std::move(*link));
    nav.codeNext = CodeNext(screen);
    return nav;
}

// Every screen a screen leads to by a line, by Back or Esc, or by the game's code.
std::vector<int> NextScreens(const ScreenNavigation& nav)
{
    std::vector<int> next = nav.codeNext;
    for (const LineLink& link : nav.links) {
        if (link.kind == LinkKind::Screen || link.kind == LinkKind::Back)
            next.insert(next.end(), link.screens.begin(), link.screens.end());
        else if (link.kind == LinkKind::Exit)
            next.push_back(kQuitScreen);
    }
    if (nav.escapeGoesBack)
        next.push_back(nav.parent);
    return next;
}

bool HasBackLine(const ScreenNavigation& nav)
{
    return std::any_of(nav.links.begin(), nav.links.end(), [](const LineLink& l) { return l.kind == LinkKind::Back; });
}

class Checks {
public:
    Checks(const std::vector<MenuTable>& tables, MenuNavigation& map) : tables_(tables), map_(map) {}

    void Run()
    {
        for (int s = 0; s < kTableCount; ++s) {
            if (s == kHomeScreen || s == kQuitScreen)
                continue;  // the game's code stands in for these two
            Targets(s);
            Reach(s);
            Parent(s);
            ReturnLine(s);
            MouseOnly(s);
        }
    }

private:
    void Warn(int table, int row, std::string text) { map_.warnings.push_back({table, row, std::move(text)}); }

    const ScreenNavigation& Nav(int s) const { return map_.screens[static_cast<std::size_t>(s)]; }
    const MenuTable& Table(int s) const { return tables_[static_cast<std::size_t>(s)]; }

    void Targets(int s)
    {
        for (const LineLink& link : Nav(s).links) {
            if (link.kind != LinkKind::Screen || link.byCode)
                continue;
            const int target = link.screens.front();
            if (!IsMenuScreen(target))
                Warn(s, link.row, "the target " + std::to_string(target) + " is outside the 44 screens");
            else if (target == s)
                Warn(s, link.row, "the line leads to its own screen");
        }
    }

    void Reach(int s)
    {
        const ScreenNavigation& nav = Nav(s);
        if (!map_.reachable[static_cast<std::size_t>(s)]) {
            Warn(s, -1, "no start screen reaches this screen");
            return;
        }
        const bool leaves =
            !nav.links.empty() || !nav.codeNext.empty() || (nav.escapeGoesBack && IsMenuScreen(nav.parent));
        if (!leaves)
            Warn(s, -1, "the player can reach this screen but not leave it: no line leads anywhere and it has no Back");
    }

    void Parent(int s)
    {
        const ScreenNavigation& nav = Nav(s);
        if (nav.parent != kNoScreen && !IsMenuScreen(nav.parent))
            Warn(s, -1, "the parent " + std::to_string(nav.parent & 0xFF) + " is outside the 44 screens");
        else if (nav.parent == kNoScreen && (nav.escapeGoesBack || HasBackLine(nav)))
            Warn(s, -1, "Back leads to no screen: the parent is -1");
    }

    // The line Back makes current on the parent must be one the keys can stand on.
    void ReturnLine(int s)
    {
        const ScreenNavigation& nav = Nav(s);
        if (!(nav.escapeGoesBack || HasBackLine(nav)) || !IsMenuScreen(nav.parent))
            return;
        // Back to 42 lands on the pause menu in a game; the save list makes Cancel current itself.
        const int parent = nav.parent == kHomeScreen ? kPauseScreen : nav.parent;
        if (parent == kSaveScreen || parent == kQuitScreen)
            return;
        const MenuTable& table = Table(parent);
        int line = nav.returnLine;
        if (line == 0 && table.lines[0].LineType == kActionLabel)
            line = 1;  // the game moves off a label on line 0
        const std::string where =
            "Back highlights line " + std::to_string(line + 1) + " of screen " + std::to_string(parent);
        if (line >= FirstEmptyLine(table))
            Warn(s, -1, where + ", past the lines the keys reach there");
        else if (table.lines[static_cast<std::size_t>(line)].LineType == kActionSkip)
            Warn(s, -1, where + ", a line the keys skip");
    }

    void MouseOnly(int s)
    {
        const MenuTable& table = Table(s);
        for (int row = FirstEmptyLine(table) + 1; row < kLineCount; ++row) {
            const int action = table.lines[static_cast<std::size_t>(row)].LineType;
            if (action >= kActionBack && action < 128)  // the pointer acts on these; the keys stop before them
                Warn(s, row, "only the mouse reaches this line: it follows the first empty line");
        }
    }

    const std::vector<MenuTable>& tables_;
    MenuNavigation& map_;
};

}  // namespace

std::string NavigationWarning::Line() const
{
    std::string at = "Table " + std::to_string(table);
    if (row >= 0)
        at += ", row " + std::to_string(row + 1);
    return at + ": " + text;
}

MenuNavigation NavigateMenus(const std::vector<MenuTable>& tables)
{
    MenuNavigation map;
    if (tables.size() != static_cast<std::size_t>(kTableCount))
        return map;
    for (int s = 0; s < kTableCount; ++s)
        map.screens[static_cast<std::size_t>(s)] = Navigate(s, tables[static_cast<std::size_t>(s)]);
    // The program starts on the main menu, Esc in a game opens the pause menu, and a save point opens
    // the save list (or the warning after cheats).
    map.startScreens = {kSaveScreen, 22, kMainMenuScreen, kPauseScreen};
    std::deque<int> todo(map.startScreens.begin(), map.startScreens.end());
    for (const int s : todo)
        map.reachable[static_cast<std::size_t>(s)] = true;
    while (!todo.empty()) {
        const int s = todo.front();
        todo.pop_front();
        for (const int next : NextScreens(map.screens[static_cast<std::size_t>(s)]))
            if (IsMenuScreen(next) && !map.reachable[static_cast<std::size_t>(next)]) {
                map.reachable[static_cast<std::size_t>(next)] = true;
                todo.push_back(next);
            }
    }
    Checks(tables, map).Run();
    std::stable_sort(map.warnings.begin(), map.warnings.end(),
                     [](const NavigationWarning& a, const NavigationWarning& b) {
                         return a.table != b.table ? a.table < b.table : a.row < b.row;
                     });
    return map;
}

}  // namespace kelvaro
