/*
 * Parses DOT text, has Graphviz place it, and copies positions, sizes, splines and labels into
 * plain structs, so the result holds no pointer into Graphviz's graph. The menu map is first
 * written as DOT and then takes the same path as any other DOT text. One mutex covers the whole
 * run, from the error setting to the freeing of the graph. Node names and edge ids carry screen
 * numbers and link details through Graphviz and are parsed back afterwards.
 */
#include "map_layout.h"

#include "base/failure.h"
#include "graphviz_context.h"

#include <cstdlib>
#include <memory>
#include <mutex>

namespace kelvaro {

namespace {

std::string Attribute(void* object, const char* name)
{
    const char* value = agget(object, const_cast<char*>(name));
    return value ? value : "";
}

// "s12" → 12; the ends ("start6", "close41") are no screens.
int ScreenOfNode(const std::string& name)
{
    if (name.size() < 2 || name[0] != 's' || name.find_first_not_of("0123456789", 1) != std::string::npos)
        return -1;
    return std::atoi(name.c_str() + 1);
}

// Frees the layout before the graph.
struct GraphCloser {
    GVC_t* context = nullptr;
    void operator()(Agraph_t* g) const
    {
        gvFreeLayout(context, g);
        agclose(g);
    }
};

}  // namespace

MapLayout LayOutMap(const MenuNavigation& map, const std::vector<std::string>& screenLabels, const LinkLabel& linkLabel)
{
    return LayOutDot(MapDot(map, screenLabels, linkLabel));
}

std::mutex& GraphvizTurn()
{
    static std::mutex graphviz;  // its context and its error state are the whole program's
    return graphviz;
}

MapLayout LayOutDot(const std::string& dot)
{
    const std::lock_guard<std::mutex> turn(GraphvizTurn());
    agseterr(AGERR);  // Graphviz's warnings are not the user's business; its errors raise below
    GVC_t* const context = GraphvizContext();
    // Declared after the lock, so it is destroyed first: layout and graph are freed while the turn
    // is still held, on a throw as well.
    std::unique_ptr<Agraph_t, GraphCloser> graph(agmemread(dot.c_str()), GraphCloser{context});
    if (!graph)
        throw Failure("Graphviz could not read the map");
    Agraph_t* g = graph.get();
    if (gvLayout(context, g, "dot") != 0)
        throw Failure("Graphviz could not lay the map out");

    MapLayout layout;
    const boxf bb = GD_bb(g);
    layout.width = bb.UR.x - bb.LL.x;
    layout.height = bb.UR.y - bb.LL.y;
    // Graphviz's y grows upwards: in a box from y 0 to 100, a point at 30 becomes 70.
    const auto at = [&](pointf p) { return MapPoint{p.x - bb.LL.x, bb.UR.y - p.y}; };  // y grows downwards

    for (Agnode_t* n = agfstnode(g); n; n = agnxtnode(g, n)) {
        MapNode node;
        node.name = agnameof(n);
        node.screen = ScreenOfNode(node.name);
        node.label = Attribute(n, "label");
        node.centre = at(ND_coord(n));
        // Node sizes are in inches while coordinates are in points, 72 to the inch: 0.75 becomes
        // 54.
        node.width = ND_width(n) * 72;
        node.height = ND_height(n) * 72;
        layout.nodes.push_back(std::move(node));
        // Going by outgoing edges meets each edge once, at its tail.
        for (Agedge_t* e = agfstout(g, n); e; e = agnxtout(g, e)) {
            MapEdge edge;
            edge.id = Attribute(e, "id");
            // An id that does not parse leaves the defaults: kind Line, from and row -1.
            if (const auto id = MapEdgeId::Parse(edge.id)) {
                edge.kind = id->kind;
                edge.from = id->from;
                edge.row = id->row;
            }
            edge.to = agnameof(aghead(e));
            edge.target = ScreenOfNode(edge.to);
            edge.label = Attribute(e, "label");
            const std::string style = Attribute(e, "style");
            edge.style = style == "dashed"   ? MapEdgeStyle::Dashed
                         : style == "dotted" ? MapEdgeStyle::Dotted
                                             : MapEdgeStyle::Solid;
            if (const splines* spl = ED_spl(e); spl && spl->size > 0) {
                const bezier& b = spl->list[0];
                // A size of 7 is the start point and two cubic pieces of three points each.
                for (int i = 0; i < b.size; ++i)
                    edge.spline.push_back(at(b.list[i]));
                edge.arrow = b.eflag != 0;
                if (edge.arrow)
                    edge.tip = at(b.ep);
            }
            if (const textlabel_t* label = ED_label(e); label && label->set) {
                edge.hasLabel = true;
                edge.labelCentre = at(label->pos);
            }
            layout.edges.push_back(std::move(edge));
        }
    }
    return layout;
}

}  // namespace kelvaro
