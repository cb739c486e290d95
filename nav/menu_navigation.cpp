/*
 * Works out from the 44 tables where each screen leads, which lines the keys move over and which
 * screens can be reached, then warns about what does not fit. NavigateMenus first builds one
 * ScreenNavigation per table, then spreads reachability from the start screens, and only then runs
 * Checks, which reads both results. Links come from the tables' cells or, where the game's code
 * chooses, from the lists of picked screens, and those are marked byCode.
 */
#include "menu_navigation.h"

#include "exe/menu_actions.h"

#include <algorithm>
#include <deque>
#include <optional>

namespace kelvaro {

namespace {

// Head bytes are read as signed: 255 becomes -1, no screen, and 42 stays 42, while 200 becomes -56
// and falls outside the screens.
int Signed(std::uint8_t byte) { return static_cast<std::int8_t>(byte); }

// The screens are sorted, so a link with several of them lists them by number and not in the order
// the cases were found.
LineLink Link(int row, const MenuLine& line, LinkKind kind, std::vector<int> screens = {}, bool byCode = false)
{
    std::sort(screens.begin(), screens.end());
    return {row, line.LineType, kind, std::move(screens), byCode, line.LineTextGXT};
}

// Every screen the code may pick: its cases, and where one of them is not shown before a game, the
// screen shown instead. Line 2's target counts as a line's target does.
std::vector<int> PickedScreens(const std::vector<PickedScreen>& cases, const MenuTable& table)
{
    std::vector<int> screens;
    for (const PickedScreen& picked : cases) {
        // lines is indexed from 0, so lines[2] is the row the grid calls String 3.
        if (picked.screen == kTargetOfLineTwo) {
            screens.push_back(table.lines[2].LineDestMenu);
            continue;
        }
        // Cases that differ only in the game's state lead to one screen.
        if (picked.screen == kNoScreen || std::find(screens.begin(), screens.end(), picked.screen) != screens.end())
            continue;
        screens.push_back(picked.screen);
        // The replacement is added beside the picked screen, not in its place: which one shows
        // depends on whether a game is running, and the map covers both.
        if (const PickedScreen* instead = BeforeAGame(picked.screen); instead && instead->screen != kNoScreen)
            screens.push_back(instead->screen);
    }
    return screens;
}

// Where Enter on a line leads, as the game's option handling does; nothing when it stays.
std::optional<LineLink> LinkOf(int screen, const MenuTable& table, int row)
{
    const MenuLine& line = table.lines[static_cast<std::size_t>(row)];
    const int target = line.LineDestMenu;
    const int parent = Signed(table.UnkByte1);
    switch (line.LineType) {
    case kActionBack:
    case kActionBackUnchecked: return Link(row, line, LinkKind::Back, {parent});
    case kActionYes:
    case kActionNo:
    case kActionMenu:
        // Must be tested before the plain target: this value asks for Back, and would otherwise be
        // taken for a screen number.
        if (target == kGoBackTarget)
            return Link(row, line, LinkKind::Back, {parent});
        // On a screen with a failure target, a 0 means the screen the code picks. The link is
        // marked byCode, so Targets skips it and the graph draws it dotted. On other screens 0 is
        // simply screen 0.
        if (target == 0 && FailureScreenOkTarget(screen) != kNoScreen)
            return Link(row, line, LinkKind::Screen, {FailureScreenOkTarget(screen)}, true);
        return Link(row, line, LinkKind::Screen, {target});
    case 12:
    case 14: return Link(row, line, LinkKind::Start);
    case 15:
    case 54: return Link(row, line, LinkKind::Close);
    case 53: return Link(row, line, LinkKind::Exit);
    default: break;
    }
    if (const std::vector<PickedScreen>* cases = ScreensPickedByCode(screen, line))
        return Link(row, line, LinkKind::Screen, PickedScreens(*cases, table), true);
    return std::nullopt;
}

// The screens the game's code moves on to by itself, without a line.
std::vector<int> CodeNext(int screen, const MenuTable& table)
{
    if (screen == kHomeScreen)
        return {kMainMenuScreen, kPauseScreen};
    const std::vector<PickedScreen>* outcomes = OutcomesOfScreen(screen);
    return outcomes ? PickedScreens(*outcomes, table) : std::vector<int>{};
}

ScreenNavigation Navigate(int screen, const MenuTable& table)
{
    ScreenNavigation nav;
    nav.parent = Signed(table.UnkByte1);
    nav.returnLine = table.UnkByte2;
    const int wrapLine = FirstKeyLine(table);
    // The save screen opens on its Cancel line; other screens open on the first line the keys can
    // use.
    nav.openLine = screen == kSaveScreen ? kSaveListCancelLine : wrapLine;
    const int firstEmpty = FirstEmptyLine(table);
    int options = 0;
    // Labels and skipped rows are no options: five rows before the first empty one, with one label
    // and one skipped, count as three.
    for (int row = 0; row < firstEmpty; ++row) {
        const int action = table.lines[static_cast<std::size_t>(row)].LineType;
        if (action != kActionLabel && action != kActionSkip)
            ++options;
    }
    // Any number above 1 would do, as the count is used only to decide whether the keys move.
    if (KeysHandledByScreen(screen))
        options = 2;
    nav.keysMove = options > 1;
    if (nav.keysMove) {
        // Only skipped rows are left out here. A label does not count as an option, yet the keys
        // can stand on it once they move.
        for (int row = wrapLine; row < firstEmpty; ++row)
            if (table.lines[static_cast<std::size_t>(row)].LineType != kActionSkip)
                nav.keyLines.push_back(row);
    } else {
        nav.keyLines.push_back(nav.openLine);
    }
    nav.escapeGoesBack = !EscapeIgnoredOn(screen);
    // Runs over all the rows, not just those before the first empty one, so links the keys cannot
    // get to are recorded too.
    for (int row = 0; row < kLineCount; ++row)
        if (auto link = LinkOf(screen, table, row))
            nav.links.push_back(std::move(*link));
    nav.codeNext = CodeNext(screen, table);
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

// Adds warnings to the map and changes nothing else in it. Screens and reachability must be
// complete before Run, and the tables and map must outlive the object, which holds only
// references.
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
            // Only targets written in a cell are tested, and such a link holds exactly one screen,
            // so front is enough. Back links are left to Parent.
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
        // Returns at once, so an unreachable screen is not also reported as one the player cannot
        // leave.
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
        // A parent of -1 is fine on a screen where neither Esc nor a line goes Back; a number
        // outside the 44 is reported either way.
        if (nav.parent != kNoScreen && !IsMenuScreen(nav.parent))
            Warn(s, -1, "the parent " + std::to_string(nav.parent & 0xFF) + " is outside the 44 screens");
        else if (nav.parent == kNoScreen && (nav.escapeGoesBack || HasBackLine(nav)))
            Warn(s, -1, "Back leads to no screen: the parent is -1");
    }

    // The line Back makes current on the parent must be one the keys can stand on.
    void ReturnLine(int s)
    {
        const ScreenNavigation& nav = Nav(s);
        // Without a way Back, or without a real parent to land on, the stored line is never used.
        if (!(nav.escapeGoesBack || HasBackLine(nav)) || !IsMenuScreen(nav.parent))
            return;
        // Back to 42 lands on the pause menu in a game; the save list makes Cancel current itself.
        const int parent = nav.parent == kHomeScreen ? kPauseScreen : nav.parent;
        if (parent == kSaveScreen || parent == kQuitScreen)
            return;
        const MenuTable& table = Table(parent);
        const int line = ArrivalLine(table, nav.returnLine);
        const std::string where =
            "Back highlights line " + std::to_string(line + 1) + " of screen " + std::to_string(parent);
        // Tested first, so that the lookup below uses only a row before the first empty one.
        if (line >= FirstEmptyLine(table))
            Warn(s, -1, where + ", past the lines the keys reach there");
        else if (table.lines[static_cast<std::size_t>(line)].LineType == kActionSkip)
            Warn(s, -1, where + ", a line the keys skip");
    }

    void MouseOnly(int s)
    {
        const MenuTable& table = Table(s);
        for (int row = 0; row < kLineCount; ++row)
            if (OnlyThePointerReaches(table, row))
                Warn(s, row, OnlyThePointerReachesText(table));
    }

    const std::vector<MenuTable>& tables_;
    MenuNavigation& map_;
};

}  // namespace

// A row of -1 means the whole table, so the row is left out; row 2 of table 33 begins "Table 33,
// row 3: ".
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
    // Without exactly 44 tables the map stays as constructed, with no links and no warnings.
    if (tables.size() != static_cast<std::size_t>(kTableCount))
        return map;
    for (int s = 0; s < kTableCount; ++s)
        map.screens[static_cast<std::size_t>(s)] = Navigate(s, tables[static_cast<std::size_t>(s)]);
    // The program starts on the main menu, Esc in a game opens the pause menu, and a save point opens
    // the save list (or the warning after cheats).
    map.startScreens = StartScreens();
    std::deque<int> todo(map.startScreens.begin(), map.startScreens.end());
    // Start screens are marked before the search begins, and others as they are queued, so each
    // newly found screen is queued once and the search ends even where screens lead in circles.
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
    // Has to follow the search, because Reach reads the finished reachable flags.
    Checks(tables, map).Run();
    std::stable_sort(map.warnings.begin(), map.warnings.end(),
                     [](const NavigationWarning& a, const NavigationWarning& b) {
                         // Row -1 sorts first, putting a table's general warnings above those of
                         // its rows; the stable sort keeps equal ones in the order the checks
                         // found them.
                         return a.table != b.table ? a.table < b.table : a.row < b.row;
                     });
    return map;
}

}  // namespace kelvaro
