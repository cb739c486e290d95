/*
 * Turns a finished layout into scene items and answers pointer questions about them. ShowLayout
 * rebuilds the scene and fills screens_ with the boxes of the nodes that stand for screens;
 * ScreenRect and ScreenAt read that map rather than the items, so zoom and scroll matter only in
 * the conversion between view and scene coordinates. The press handler stores where the button
 * went down, and the release handler compares against it before it asks ScreenAt and emits
 * screenClicked.
 */
#include "menu_map_view.h"

#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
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

QPointF Q(const MapPoint& p) { return {p.x, p.y}; }

// The list is a start point followed by groups of three: two control points and the end of that
// cubic piece. Seven points give two pieces, at i = 1 and i = 4. The bound leaves out an
// incomplete last group.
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
    // Without a length there is no direction, and the division below would be by zero; an empty
    // polygon draws nothing.
    if (length <= 0)
        return {};
    // The direction turned by 90 degrees and cut to 3.5: from (0, 0) to a tip at (10, 0) it is (0,
    // 3.5), so the base is 7 wide however long the head is.
    const QPointF across(-along.y() / length * 3.5, along.x() / length * 3.5);
    return QPolygonF({tip, from + across, from - across});
}

}  // namespace

MenuMapView::MenuMapView(QWidget* parent) : QGraphicsView(parent)
{
    setScene(&scene_);
    setRenderHint(QPainter::Antialiasing);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setBackgroundBrush(Qt::white);
}

void MenuMapView::ShowLayout(const MapLayout& layout, const MenuNavigation& map, int shownTable, const EdgeTip& tip)
{
    // Clearing deletes the items, so their remembered boxes must go too, or ScreenAt would still
    // hit screens of the previous layout.
    scene_.clear();
    screens_.clear();
    scene_.setSceneRect(-10, -10, layout.width + 20, layout.height + 20);
    for (const MapNode& node : layout.nodes) {
        const QRectF box(node.centre.x - node.width / 2, node.centre.y - node.height / 2, node.width, node.height);
        // A node with a negative screen must not match a shownTable of -1, nor index reachable in
        // the next line.
        const bool shown = node.screen >= 0 && node.screen == shownTable;
        const bool reachable = node.screen < 0 || map.reachable[static_cast<std::size_t>(node.screen)];
        auto* rect = scene_.addRect(box, QPen(shown ? kStrong : kInk, shown ? 2.5 : 1),
                                    node.screen < 0 ? QBrush(Qt::NoBrush) : QBrush(reachable ? kBox : kUnreachable));
        const bool start =
            std::find(map.startScreens.begin(), map.startScreens.end(), node.screen) != map.startScreens.end();
        if (start)
            scene_.addRect(box.adjusted(3, 3, -3, -3), QPen(kInk, 1));
        auto* text = scene_.addSimpleText(QString::fromStdString(node.label));
        // setPos places the item's origin, so the centre of the text's own bounds is subtracted to
        // bring the two middles together.
        text->setPos(box.center() - text->boundingRect().center());
        if (node.screen >= 0) {
            screens_[node.screen] = box;
            rect->setToolTip(reachable ? QString::fromStdString(node.label)
                                       : QString::fromStdString(node.label) +
                                             QStringLiteral(" (no start screen reaches it)"));
        }
    }
    for (const MapEdge& edge : layout.edges) {
        const bool strong = edge.from == shownTable;
        QPen pen(strong ? kStrong : kInk, strong ? 2 : 1);
        if (edge.style == MapEdgeStyle::Dashed)
            pen.setStyle(Qt::DashLine);
        else if (edge.style == MapEdgeStyle::Dotted)
            pen.setStyle(Qt::DotLine);
        auto* path = scene_.addPath(SplinePath(edge.spline), pen);
        // Asked once per link and shared by its line, head and label; an empty function gives no
        // tooltip.
        const QString tipText = tip ? tip(edge) : QString();
        path->setToolTip(tipText);
        if (edge.arrow && !edge.spline.empty()) {
            auto* head = scene_.addPolygon(ArrowHead(Q(edge.spline.back()), Q(edge.tip)), QPen(pen.color(), 1),
                                           QBrush(pen.color()));
            head->setToolTip(tipText);
        }
        if (edge.hasLabel) {
            auto* label = scene_.addSimpleText(QString::fromStdString(edge.label));
            QFont font = label->font();
            font.setPointSizeF(font.pointSizeF() * 0.85);
            // The smaller font must be set before the label is placed, since its bounds depend on
            // it.
            label->setFont(font);
            label->setBrush(strong ? kStrong : kInk);
            label->setPos(Q(edge.labelCentre) - label->boundingRect().center());
            label->setToolTip(tipText);
        }
    }
}

void MenuMapView::Fit() { fitInView(scene_.sceneRect(), Qt::KeepAspectRatio); }

QRect MenuMapView::ScreenRect(int screen) const
{
    const auto it = screens_.find(screen);
    return it == screens_.end() ? QRect() : mapFromScene(it->second).boundingRect();
}

int MenuMapView::ScreenAt(const QPoint& point) const
{
    // Boxes are compared in scene coordinates. Should two overlap, the lower screen number wins,
    // as the map is ordered by it.
    const QPointF at = mapToScene(point);
    for (const auto& [screen, box] : screens_)
        if (box.contains(at))
            return screen;
    return -1;
}

void MenuMapView::wheelEvent(QWheelEvent* event)
{
    // The exponent makes opposite turns cancel out: +120 and then -120 bring back the same scale.
    const double factor = std::pow(kZoomStep, event->angleDelta().y());
    scale(factor, factor);  // about the pointer: the view's anchor
    event->accept();
}

void MenuMapView::mousePressEvent(QMouseEvent* event)
{
    pressedAt_ = event->pos();
    QGraphicsView::mousePressEvent(event);
}

void MenuMapView::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class ends its hand drag first. A press that moved by (2, 1) has length 3 and still
    // counts as a click; (2, 2) has 4 and does not.
    QGraphicsView::mouseReleaseEvent(event);
    // A click, not the end of a pan.
    if (event->button() == Qt::LeftButton && (event->pos() - pressedAt_).manhattanLength() < 4) {
        const int screen = ScreenAt(event->pos());
        if (screen >= 0)
            emit screenClicked(screen);
    }
}

}  // namespace kelvaro
