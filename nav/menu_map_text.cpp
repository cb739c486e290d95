/*
 * Turns a finished MenuNavigation into text: tooltip sentences for one screen, a plain list of
 * links, or a DOT graph. None of it works out navigation itself; it reads the links, parents and
 * code moves the map holds. In the graph, each edge carries an id written by MapEdgeId::Text, and
 * MapEdgeId::Parse turns such an id back into the screen, row or target it stands for.
 */
#include "menu_map_text.h"

#include "base/ansi_text.h"

#include <algorithm>
#include <sstream>

namespace kelvaro {

namespace {

// Screens 3 and 7 give "3|7"; an empty list gives an empty text.
std::string Joined(const std::vector<int>& screens)
{
    std::string text;
    for (const int s : screens)
        text += (text.empty() ? "" : "|") + std::to_string(s);
    return text;
}

// A Back link holds one screen, the parent, which is written even when it is no screen: a parent
// of -1 gives "back:-1".
std::string Destination(const LineLink& link)
{
    switch (link.kind) {
    case LinkKind::Screen: return Joined(link.screens);
    case LinkKind::Back: return "back:" + std::to_string(link.screens.front());
    case LinkKind::Close: return "close";
    case LinkKind::Start: return "start";
    case LinkKind::Exit: return "exit";
    }
    return {};
}

// A DOT string: quoted, with its quotes and backslashes escaped.
std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string Node(int screen) { return "s" + std::to_string(screen); }

// Where a link ends in the graph: the screens it names, or the screen's own end node for the menu
// closing, a game starting or the program quitting (one each, so that no edge crosses the map).
std::vector<std::string> Ends(int screen, const LineLink& link)
{
    // Screens outside the 44 have no node and are dropped, so a Screen or Back link can end up
    // with no ends. Close, Start and Exit give exactly one, which MapDot relies on when it takes
    // the front.
    std::vector<std::string> ends;
    switch (link.kind) {
    case LinkKind::Screen:
    case LinkKind::Back:
        for (const int s : link.screens)
            if (IsMenuScreen(s))
                ends.push_back(Node(s));
        break;
    case LinkKind::Close: ends.push_back("close" + std::to_string(screen)); break;
    case LinkKind::Start: ends.push_back("start" + std::to_string(screen)); break;
    case LinkKind::Exit: ends.push_back("exit" + std::to_string(screen)); break;
    }
    return ends;
}

const char* EndLabel(LinkKind kind)
{
    switch (kind) {
    case LinkKind::Close: return "menu closes";
    case LinkKind::Start: return "game starts";
    case LinkKind::Exit: return "game quits";
    default: return "";
    }
}

// One edge of the graph: the lines of a screen that lead the same way in the same manner share it.
struct DotEdge {
    std::string to;
    const char* style = "";
    std::vector<const LineLink*> lines;
};

// A parent is kept as a signed byte, so a head byte of 200 arrives here as -56; the mask with 0xFF
// shows it as 200 again, the number the table holds.
std::string ScreenName(const std::vector<std::string>& labels, int screen)
{
    if (!IsMenuScreen(screen) || static_cast<std::size_t>(screen) >= labels.size())
        return screen == kNoScreen ? "no screen (-1)"
                                   : "no screen: " + std::to_string(screen & 0xFF) + " is outside the 44 screens";
    return labels[static_cast<std::size_t>(screen)];
}

std::string ScreenNames(const std::vector<std::string>& labels, const std::vector<int>& screens)
{
    std::string names;
    for (const int s : screens)
        names += (names.empty() ? "" : " or ") + ScreenName(labels, s);
    return names;
}

// Where Enter on the line leads, in words.
std::string LinkWords(const std::vector<std::string>& labels, const LineLink& link)
{
    switch (link.kind) {
    case LinkKind::Screen: return (link.byCode ? "The game chooses: " : "") + ScreenNames(labels, link.screens);
    case LinkKind::Back: return "Back goes to " + ScreenName(labels, link.screens.front());
    case LinkKind::Close: return "The menu closes";
    case LinkKind::Start: return "A game starts";
    case LinkKind::Exit: return "The game quits";
    }
    return {};
}

}  // namespace

// A screen outside the 44 gets empty tips, and a row without a link keeps its empty text.
NavigationTips TipsOfScreen(const MenuNavigation& map, int screen, const std::vector<std::string>& screenLabels)
{
    NavigationTips tips;
    if (!IsMenuScreen(screen))
        return tips;
    const ScreenNavigation& nav = map.screens[static_cast<std::size_t>(screen)];
    for (const LineLink& link : nav.links)
        tips.lines[static_cast<std::size_t>(link.row)] = LinkWords(screenLabels, link);
    tips.parent = "Back goes to " + ScreenName(screenLabels, nav.parent);
    // The stored line counts from 0, so 3 reads "String 4".
    tips.returnLine = "Back highlights String " + std::to_string(nav.returnLine + 1) + " there";
    return tips;
}

// Row 2 of screen 33 gives "l33_2": the row stays counted from 0 here, while MapLines writes it
// from 1. A change to these forms must be made in Parse as well.
std::string MapEdgeId::Text() const
{
    switch (kind) {
    case MapEdgeKind::Line: return "l" + std::to_string(from) + "_" + std::to_string(row);
    case MapEdgeKind::Escape: return "esc" + std::to_string(from);
    case MapEdgeKind::Code: return "code" + std::to_string(from) + "_" + std::to_string(to);
    }
    return {};
}

// Checks the form only, not the ranges: "l999_50" parses, so whoever indexes with the result must
// check the numbers first. The fields a kind does not use are set to -1, as MapDot sets them.
std::optional<MapEdgeId> MapEdgeId::Parse(const std::string& text)
{
    // A number of one to three digits, or nothing.
    const auto number = [](const std::string& digits) -> std::optional<int> {
        // Three digits at most keep std::stoi from overflowing, and the digit test refuses signs
        // and spaces that std::stoi would accept.
        if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        return std::stoi(digits);
    };
    // For "code33_4" the prefix is 4 and the bar is at 6, giving 33 and 4. A second bar stays in
    // the second part and fails its digit test.
    const auto pair = [&](std::size_t prefix) -> std::optional<std::pair<int, int>> {
        const std::size_t bar = text.find('_', prefix);
        if (bar == std::string::npos)
            return std::nullopt;
        const auto first = number(text.substr(prefix, bar - prefix));
        const auto second = number(text.substr(bar + 1));
        if (!first || !second)
            return std::nullopt;
        return std::make_pair(*first, *second);
    };
    if (text.rfind("esc", 0) == 0) {
        const auto from = number(text.substr(3));
        return from ? std::optional<MapEdgeId>(MapEdgeId{MapEdgeKind::Escape, *from, -1, -1}) : std::nullopt;
    }
    if (text.rfind("code", 0) == 0) {
        const auto both = pair(4);
        return both ? std::optional<MapEdgeId>(MapEdgeId{MapEdgeKind::Code, both->first, -1, both->second})
                    : std::nullopt;
    }
    if (text.rfind("l", 0) == 0) {
        const auto both = pair(1);
        return both ? std::optional<MapEdgeId>(MapEdgeId{MapEdgeKind::Line, both->first, both->second, -1})
                    : std::nullopt;
    }
    return std::nullopt;
}

// Only links are listed, so moves by Esc and moves the code makes by itself do not appear. Links
// come by screen, then by row.
std::string MapLines(const MenuNavigation& map)
{
    std::ostringstream out;
    for (int s = 0; s < kTableCount; ++s)
        for (const LineLink& link : map.screens[static_cast<std::size_t>(s)].links)
            out << s << ' ' << link.row + 1 << ' ' << link.action << ' ' << Destination(link) << '\n';
    out << "start";
    for (const int s : map.startScreens)
        out << ' ' << s;
    out << '\n';
    return out.str();
}

// Writes all screen nodes first, then the edges of each screen. Lines are gathered into edges
// before any edge is written, because the label needs the number of lines sharing it.
std::string MapDot(const MenuNavigation& map, const std::vector<std::string>& screenLabels, const LinkLabel& linkLabel)
{
    std::ostringstream out;
    out << "digraph front_end {\n  graph [nodesep=0.15, ranksep=0.35];\n  node [shape=box];\n";
    for (int s = 0; s < kTableCount; ++s) {
        // With too few labels given, a screen falls back to its number, such as "7)".
        const std::string label = static_cast<std::size_t>(s) < screenLabels.size()
                                      ? screenLabels[static_cast<std::size_t>(s)]
                                      : std::to_string(s) + ")";
        out << "  " << Node(s) << " [label=" << Quoted(label);
        if (!map.reachable[static_cast<std::size_t>(s)])
            out << ", style=filled, fillcolor=grey";
        for (const int start : map.startScreens)
            if (start == s)
                out << ", peripheries=2";
        out << "];\n";
    }
    for (int s = 0; s < kTableCount; ++s) {
        const ScreenNavigation& nav = map.screens[static_cast<std::size_t>(s)];
        // Remembers whether a line already draws the dashed edge to the parent, so that the Esc
        // edge below is not drawn beside it.
        bool backLine = false;
        std::vector<DotEdge> edges;
        for (const LineLink& link : nav.links) {
            backLine = backLine || link.kind == LinkKind::Back;
            // Back comes first: a Back link is dashed whatever its byCode says.
            const char* style = link.kind == LinkKind::Back ? ", style=dashed" : link.byCode ? ", style=dotted" : "";
            if (link.kind == LinkKind::Close || link.kind == LinkKind::Start || link.kind == LinkKind::Exit) {
                const std::string end = Ends(s, link).front();
                // An end node is declared once per screen. The test looks for an edge already
                // leading there, so it has to run before the loop below adds this link's own edge.
                bool declared = false;
                for (const DotEdge& e : edges)
                    declared = declared || e.to == end;
                if (!declared)
                    out << "  " << end << " [shape=ellipse, label=\"" << EndLabel(link.kind) << "\"];\n";
            }
            for (const std::string& end : Ends(s, link)) {
                // The styles are compared as strings, since equal literals need not share one
                // address. Two lines to the same screen, one plain and one dotted, therefore keep
                // separate edges.
                auto same = std::find_if(edges.begin(), edges.end(), [&](const DotEdge& e) {
                    return e.to == end && std::string(e.style) == style;
                });
                // The edge points into nav.links, which stays unchanged while the graph is
                // written. A link with several screens joins one edge for each of them.
                if (same == edges.end())
                    edges.push_back({end, style, {&link}});
                else
                    same->lines.push_back(&link);
            }
        }
        // Links are stored in row order, so the front line is the topmost one; its row goes into
        // the id and its label stands for the group, as in "Display (3 lines)".
        for (const DotEdge& edge : edges) {
            const LineLink& first = *edge.lines.front();
            std::string label = linkLabel ? linkLabel(first) : AnsiToUtf8(first.key);
            if (edge.lines.size() > 1)
                label += " (" + std::to_string(edge.lines.size()) + " lines)";
            out << "  " << Node(s) << " -> " << edge.to
                << " [id=" << MapEdgeId{MapEdgeKind::Line, s, first.row, -1}.Text() << ", label=" << Quoted(label)
                << edge.style << "];\n";
        }
        // A parent outside the 44 has no node, so no Esc edge is drawn for it.
        if (nav.escapeGoesBack && !backLine && IsMenuScreen(nav.parent))
            out << "  " << Node(s) << " -> " << Node(nav.parent)
                << " [id=" << MapEdgeId{MapEdgeKind::Escape, s, -1, -1}.Text() << ", label=\"Esc\", style=dashed];\n";
        for (const int next : nav.codeNext)
            out << "  " << Node(s) << " -> " << Node(next)
                << " [id=" << MapEdgeId{MapEdgeKind::Code, s, -1, next}.Text() << ", style=dotted];\n";
    }
    out << "}\n";
    return out.str();
}

}  // namespace kelvaro
