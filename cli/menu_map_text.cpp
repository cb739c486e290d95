/*
 * Turns the navigation map into text in two forms: plain lines, and a DOT graph. The lines write
 * every link with its numbers as they are, while the graph passes link targets through Ends, which
 * keeps only screen numbers below kTableCount. In the graph the nodes come first, then each
 * screen's edges, drawn from its links, from Esc and from the moves the game makes in code.
 */
#include "menu_map_text.h"

#include "base/ansi_text.h"

#include <sstream>

namespace kelvaro {

namespace {

// {3, 7} gives "3|7", and an empty list gives an empty text.
std::string Joined(const std::vector<int>& screens)
{
    std::string text;
    for (const int s : screens)
        text += (text.empty() ? "" : "|") + std::to_string(s);
    return text;
}

std::string Destination(const LineLink& link)
{
    switch (link.kind) {
    case LinkKind::Screen: return Joined(link.screens);
    // A Back link must name at least one screen, as front() on an empty list is undefined.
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

// The prefix keeps screen nodes, such as s12, apart from the three ends named close, start and
// exit.
std::string Node(int screen) { return "s" + std::to_string(screen); }

// Graphviz creates a node for each name an edge mentions, so a number out of range has to be
// dropped or it would show up as an extra screen.
bool IsScreenNumber(int n) { return n >= 0 && n < kTableCount; }

// Where a link ends in the graph: the screens it names, or one of the three ends of the front end.
std::vector<std::string> Ends(const LineLink& link)
{
    std::vector<std::string> ends;
    switch (link.kind) {
    case LinkKind::Screen:
    case LinkKind::Back:
        for (const int s : link.screens)
            if (IsScreenNumber(s))
                ends.push_back(Node(s));
        break;
    case LinkKind::Close: ends.push_back("close"); break;
    case LinkKind::Start: ends.push_back("start"); break;
    case LinkKind::Exit: ends.push_back("exit"); break;
    }
    return ends;
}

}  // namespace

std::string MapLines(const MenuNavigation& map)
{
    std::ostringstream out;
    // Rows count from 0 in the links and are printed from 1.
    for (int s = 0; s < kTableCount; ++s)
        for (const LineLink& link : map.screens[static_cast<std::size_t>(s)].links)
            out << s << ' ' << link.row + 1 << ' ' << link.action << ' ' << Destination(link) << '\n';
    out << "start";
    for (const int s : map.startScreens)
        out << ' ' << s;
    out << '\n';
    return out.str();
}

std::string MapDot(const MenuNavigation& map, const std::vector<std::string>& screenLabels)
{
    std::ostringstream out;
    out << "digraph front_end {\n  node [shape=box];\n";
    for (int s = 0; s < kTableCount; ++s) {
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
    out << "  close [shape=ellipse, label=\"menu closes\"];\n"
           "  start [shape=ellipse, label=\"game starts\"];\n"
           "  exit [shape=ellipse, label=\"game quits\"];\n";
    for (int s = 0; s < kTableCount; ++s) {
        const ScreenNavigation& nav = map.screens[static_cast<std::size_t>(s)];
        bool backLine = false;
        for (const LineLink& link : nav.links) {
            // Remembers that one of the screen's lines already goes back, so that the Esc edge
            // below is not drawn beside it.
            backLine = backLine || link.kind == LinkKind::Back;
            // Back is tested first, so a Back link made in code is dashed, not dotted.
            const char* style = link.kind == LinkKind::Back ? ", style=dashed" : link.byCode ? ", style=dotted" : "";
            // A link to several screens becomes one edge for each, with the same label.
            for (const std::string& end : Ends(link))
                out << "  " << Node(s) << " -> " << end << " [label=" << Quoted(AnsiToUtf8(link.key)) << style
                    << "];\n";
        }
        if (nav.escapeGoesBack && !backLine && IsScreenNumber(nav.parent))
            out << "  " << Node(s) << " -> " << Node(nav.parent) << " [label=\"Esc\", style=dashed];\n";
        for (const int next : nav.codeNext)
            out << "  " << Node(s) << " -> " << Node(next) << " [style=dotted];\n";
    }
    out << "}\n";
    return out.str();
}

}  // namespace kelvaro
