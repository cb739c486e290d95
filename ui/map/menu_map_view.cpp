/*
 * Draws a finished layout as scene items and turns mouse input on them into two signals, a clicked
 * screen and a link's head dropped on another screen. ShowLayout rebuilds everything and fills the
 * lookups that the mouse handlers use: boxes by screen, the heads that can be dragged, and the
 * drawn edges whose tooltips can be replaced without a redraw. Points from events are in viewport
 * pixels and the lookups are in scene coordinates, so each hit test converts one to the other. The
 * view changes no table: after a drop it looks as before until the owner shows a new layout.
 */
#include "ui/map/menu_map_view.h"

#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace kelvaro {

namespace {

const QColor kInk(40, 40, 48);
const QColor kStrong(20, 90, 200);
const QColor kUnreachable(205, 205, 205);
const QColor kBox(250, 250, 246);
constexpr double kZoomStep = 1.0015;  // a wheel notch (120) zooms by about 20 %
constexpr int kHeadReach = 8;         // how near the pointer must be to grab an arrow's head, in pixels

QPointF Q(const MapPoint& p) { return {p.x, p.y}; }

// Expects a start point followed by groups of three, two control points and an end: 7 points make
// two curves, from indexes 1 to 3 and 4 to 6. Points left over at the end are not drawn, and an
// empty spline gives an empty path.
QPainterPath SplinePath(const std::vector<MapPoint>& spline)
{
    QPainterPath path;
    if (spline.empty())
        return path;
    path.moveTo(Q(spline[0]));
    for (std::size_t i = 1; i + 2 < spline.size(); i += 3)
        path.cubicTo(Q(spline[i]), Q(spline[i + 1]), Q(spline[i + 2]));
    return path;
}

// An arrowhead from the spline's end to its tip.
QPolygonF ArrowHead(const QPointF& from, const QPointF& tip)
{
    const QPointF along = tip - from;
    const double length = std::hypot(along.x(), along.y());
    // A head without length has no direction, and the division below would be by zero.
    if (length <= 0)
        return {};
    // The direction turned by a right angle and scaled to 3.5, half the width of the head's base.
    // From (0,0) to (10,0) it is (0,3.5), so the triangle's corners are (10,0), (0,3.5) and
    // (0,-3.5).
    const QPointF across(-along.y() / length * 3.5, along.x() / length * 3.5);
    return QPolygonF({tip, from + across, from - across});
}

// The link of a shown table's line that goes where the line's Dest. menu says: its head may move.
bool FollowsDestMenu(const MenuNavigation& map, const MapEdge& edge)
{
    if (edge.kind != MapEdgeKind::Line || edge.style != MapEdgeStyle::Solid || !IsMenuScreen(edge.from))
        return false;
    // The first link with the edge's row decides. A link made by the game's code is refused, since
    // a new Dest. menu would not move it.
    for (const LineLink& link : map.screens[static_cast<std::size_t>(edge.from)].links)
        if (link.row == edge.row)
            return link.kind == LinkKind::Screen && !link.byCode;
    return false;
}

}  // namespace

MenuMapView::MenuMapView(QWidget* parent) : QGraphicsView(parent)
{
    setScene(&scene_);
    setRenderHint(QPainter::Antialiasing);
    setDragMode(QGraphicsView::ScrollHandDrag);
    // Makes scale() in wheelEvent keep the point under the pointer in place.
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setBackgroundBrush(Qt::white);
}

void MenuMapView::ShowLayout(const MapLayout& layout, const MenuNavigation& map, int shownTable, const EdgeTip& tip)
{
    // Must come before the scene is cleared: the scene deletes its items, and the rubber line and
    // the drop frame would be left as dangling pointers. A drag in progress is thus given up.
    EndLinkDrag();
    // A new layout moves every box: the shown screen's stays where the user sees it.
    std::optional<QPoint> shownAt;
    if (const auto old = screens_.find(shownTable); old != screens_.end())
        shownAt = mapFromScene(old->second.center());
    scene_.clear();
    screens_.clear();
    heads_.clear();
    edges_.clear();
    scene_.setSceneRect(-10, -10, layout.width + 20, layout.height + 20);
    for (const MapNode& node : layout.nodes)
        DrawNode(node, map, shownTable);
    for (const MapEdge& edge : layout.edges)
        DrawEdge(edge, map, shownTable, tip);
    // Works only if the shown screen was drawn before and still is. If its centre was at (300,200)
    // in the viewport and is now at (340,190), the bars move by 40 and -10, as far as their ranges
    // allow.
    if (const auto now = screens_.find(shownTable); shownAt && now != screens_.end()) {
        const QPoint moved = mapFromScene(now->second.center()) - *shownAt;
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + moved.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() + moved.y());
    }
}

void MenuMapView::DrawNode(const MapNode& node, const MenuNavigation& map, int shownTable)
{
    // The layout gives a centre and Qt wants the top left corner: a node of 60 by 20 at (100,50)
    // starts at (70,40).
    const QRectF box(node.centre.x - node.width / 2, node.centre.y - node.height / 2, node.width, node.height);
    const bool shown = node.screen >= 0 && node.screen == shownTable;
    // A negative screen marks a node that is no screen. It has no entry in map.reachable, so it
    // must not be used as an index, and it is not stored in screens_, so it can be neither clicked
    // nor dropped on.
    const bool reachable = node.screen < 0 || map.reachable[static_cast<std::size_t>(node.screen)];
    auto* rect = scene_.addRect(box, QPen(shown ? kStrong : kInk, shown ? 2.5 : 1),
                                node.screen < 0 ? QBrush(Qt::NoBrush) : QBrush(reachable ? kBox : kUnreachable));
    const bool start =
        std::find(map.startScreens.begin(), map.startScreens.end(), node.screen) != map.startScreens.end();
    // A second frame inside the first marks a screen where the menus start.
    if (start)
        scene_.addRect(box.adjusted(3, 3, -3, -3), QPen(kInk, 1));
    auto* text = scene_.addSimpleText(QString::fromStdString(node.label));
    text->setPos(box.center() - text->boundingRect().center());
    if (node.screen >= 0) {
        screens_[node.screen] = box;
        rect->setToolTip(reachable
                             ? QString::fromStdString(node.label)
                             : QString::fromStdString(node.label) + QStringLiteral(" (no start screen reaches it)"));
    }
}

void MenuMapView::DrawEdge(const MapEdge& edge, const MenuNavigation& map, int shownTable, const EdgeTip& tip)
{
    const bool strong = edge.from == shownTable;
    QPen pen(strong ? kStrong : kInk, strong ? 2 : 1);
    if (edge.style == MapEdgeStyle::Dashed)
        pen.setStyle(Qt::DashLine);
    else if (edge.style == MapEdgeStyle::Dotted)
        pen.setStyle(Qt::DotLine);
    // The line must stay the first item and the arrowhead the second, because SetTip finds the
    // draggable head by index 1. The label comes after them.
    DrawnEdge drawn{edge, {scene_.addPath(SplinePath(edge.spline), pen)}, false};
    if (edge.arrow && !edge.spline.empty()) {
        drawn.items.push_back(scene_.addPolygon(ArrowHead(Q(edge.spline.back()), Q(edge.tip)), QPen(pen.color(), 1),
                                                QBrush(pen.color())));
        // Only heads that leave the shown table and follow a Dest. menu can be grabbed. The others
        // are drawn alike but never enter heads_, so a press on them pans the map.
        if (strong && IsMenuScreen(edge.target) && FollowsDestMenu(map, edge)) {
            heads_.push_back({edge.id, edge.from, edge.row, edge.target, Q(edge.spline.back()), Q(edge.tip)});
            drawn.movable = true;
        }
    }
    if (edge.hasLabel) {
        auto* label = scene_.addSimpleText(QString::fromStdString(edge.label));
        QFont font = label->font();
        font.setPointSizeF(font.pointSizeF() * 0.85);
        label->setFont(font);
        label->setBrush(strong ? kStrong : kInk);
        label->setPos(Q(edge.labelCentre) - label->boundingRect().center());
        drawn.items.push_back(label);
    }
    SetTip(drawn, tip);
    edges_.push_back(std::move(drawn));
}

void MenuMapView::SetTip(const DrawnEdge& drawn, const EdgeTip& tip)
{
    // An empty function clears the tooltips. Items whose text is the same are left untouched,
    // which keeps RefreshTips cheap when few links changed.
    const QString text = tip ? tip(drawn.edge) : QString();
    for (std::size_t i = 0; i < drawn.items.size(); ++i) {
        const bool head = drawn.movable && i == 1;  // the arrowhead that a drag moves
        const QString itemText = head ? text + QStringLiteral("\nDrag this head onto a screen to lead there.") : text;
        if (drawn.items[i]->toolTip() != itemText)
            drawn.items[i]->setToolTip(itemText);
    }
}

void MenuMapView::RefreshTips(const EdgeTip& tip)
{
    for (const DrawnEdge& drawn : edges_)
        SetTip(drawn, tip);
}

void MenuMapView::Fit()
{
    fitInView(scene_.sceneRect(), Qt::KeepAspectRatio);
    // The transform is remembered as the mark of a fitted map. A wheel zoom changes it and so ends
    // the refitting in resizeEvent, whereas a pan only moves the scroll bars and does not.
    fitted_ = transform();
}

void MenuMapView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    if (fitted_ && transform() == *fitted_)  // a fitted map stays whole in a window that grows or shrinks
        Fit();
}

// In viewport pixels at the present zoom and scroll; an empty rectangle when the screen is not
// drawn.
QRect MenuMapView::ScreenRect(int screen) const
{
    const auto it = screens_.find(screen);
    return it == screens_.end() ? QRect() : mapFromScene(it->second).boundingRect();
}

// Gives the middle of the arrowhead in viewport pixels, or (-1,-1) when no head that can be
// dragged has this id.
QPoint MenuMapView::HeadPoint(const std::string& edgeId) const
{
    for (const Head& head : heads_)
        if (head.edgeId == edgeId)
            return mapFromScene((head.tip + head.base) / 2);
    return {-1, -1};
}

// The result points into heads_ and is valid only until the next ShowLayout, so a caller that
// needs it longer must copy it.
const MenuMapView::Head* MenuMapView::HeadAt(const QPoint& point) const
{
    if (ScreenAt(point) >= 0)  // a press on a screen is for the screen, however near an arrow's tip
        return nullptr;
    const Head* nearest = nullptr;
    // One more than the reach, so that a distance of exactly 8 still counts. Distances are taken
    // in pixels after mapping, so a head is as easy to grab in a small map as in a large one.
    int best = kHeadReach + 1;
    for (const Head& head : heads_) {
        // The tip or the middle of the arrowhead, whichever is nearer.
        for (const QPointF& at : {head.tip, (head.tip + head.base) / 2}) {
            const int distance = (mapFromScene(at) - point).manhattanLength();
            if (distance < best) {
                best = distance;
                nearest = &head;
            }
        }
    }
    return nearest;
}

// Can be called without a drag, as deleting null does nothing. Deleting an item also takes it out
// of the scene.
void MenuMapView::EndLinkDrag()
{
    delete rubber_;
    rubber_ = nullptr;
    delete dropTarget_;
    dropTarget_ = nullptr;
    if (dragged_) {
        dragged_.reset();
        viewport()->setCursor(Qt::OpenHandCursor);
    }
}

int MenuMapView::ScreenAt(const QPoint& point) const
{
    const QPointF at = mapToScene(point);
    for (const auto& [screen, box] : screens_)
        if (box.contains(at))
            return screen;
    return -1;
}

void MenuMapView::wheelEvent(QWheelEvent* event)
{
    // The power makes steps multiply: 120 gives about 1.2, -120 gives its inverse, so a notch up
    // and one down cancel out, and a purely horizontal turn gives 1.
    const double factor = std::pow(kZoomStep, event->angleDelta().y());
    scale(factor, factor);  // about the pointer: the view's anchor
    event->accept();
}

void MenuMapView::mousePressEvent(QMouseEvent* event)
{
    pressedAt_ = event->pos();
    if (event->button() == Qt::LeftButton && !dragged_) {
        if (const Head* head = HeadAt(event->pos())) {  // a link's head, not a pan
            // Copied, because heads_ may be rebuilt before the button is released. Returning
            // without the base class keeps its hand drag from starting as well.
            dragged_ = *head;
            rubber_ = scene_.addLine(QLineF(head->base, mapToScene(event->pos())), QPen(kStrong, 2, Qt::DashLine));
            viewport()->setCursor(Qt::ClosedHandCursor);
            event->accept();
            return;
        }
    }
    QGraphicsView::mousePressEvent(event);
}

void MenuMapView::mouseMoveEvent(QMouseEvent* event)
{
    if (dragged_) {
        rubber_->setLine(QLineF(dragged_->base, mapToScene(event->pos())));
        const int screen = ScreenAt(event->pos());
        // The screen the link already leads to gets no frame, just as a drop on it is ignored at
        // release.
        if (screen >= 0 && screen != dragged_->target) {
            // Made at the first valid target and then only moved, shown or hidden until the drag
            // ends.
            if (!dropTarget_)
                dropTarget_ = scene_.addRect(QRectF(), QPen(kStrong, 3));
            dropTarget_->setRect(screens_.at(screen).adjusted(-3, -3, 3, 3));
            dropTarget_->show();
        } else if (dropTarget_) {
            dropTarget_->hide();
        }
        event->accept();
        return;
    }
    QGraphicsView::mouseMoveEvent(event);
    // While a button is held the cursor is left to the base class's pan.
    if (event->buttons() == Qt::NoButton)
        viewport()->setCursor(HeadAt(event->pos()) ? Qt::PointingHandCursor : Qt::OpenHandCursor);
}

void MenuMapView::keyPressEvent(QKeyEvent* event)
{
    if (dragged_ && event->key() == Qt::Key_Escape) {  // the drag is dropped; nothing changes
        EndLinkDrag();
        event->accept();
        return;
    }
    QGraphicsView::keyPressEvent(event);
}

void MenuMapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (dragged_) {
        // Releasing another button neither ends the drag nor reaches the base class, which saw no
        // press for it.
        if (event->button() != Qt::LeftButton)
            return;
        const Head head = *dragged_;
        // The drag ends before the signal, so a slot that redraws the map finds no unfinished
        // drag. EndLinkDrag empties dragged_, which is why the head was copied first.
        EndLinkDrag();
        const int screen = ScreenAt(event->pos());
        if (screen >= 0 && screen != head.target)
            emit linkHeadDropped(head.from, head.row, screen);
        event->accept();
        return;
    }
    QGraphicsView::mouseReleaseEvent(event);
    // A click, not the end of a pan.
    if (event->button() == Qt::LeftButton && (event->pos() - pressedAt_).manhattanLength() < 4) {
        const int screen = ScreenAt(event->pos());
        if (screen >= 0)
            emit screenClicked(screen);
    }
}

}  // namespace kelvaro
