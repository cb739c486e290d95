// The map drawn: each screen a box, each link a Graphviz spline with its arrow and label; Back
// dashed, the game's own links dotted, start screens with a double border, unreachable screens grey.
// The shown table's box and links are drawn strong. The wheel zooms about the pointer, a drag pans,
// a click on a screen asks for it, and a link's tooltip says what it stands for. The head of a shown
// table's link that goes where its lines' Dest. menu says can be dragged onto another screen.
#pragma once

#include "graph/map_layout.h"

#include <QGraphicsScene>
#include <QGraphicsView>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kelvaro {

class MenuMapView : public QGraphicsView {
    Q_OBJECT
public:
    explicit MenuMapView(QWidget* parent = nullptr);

    // What a link's tooltip says, by edge.
    using EdgeTip = std::function<QString(const MapEdge& edge)>;

    // Draws the layout; the shown table (or -1) strong.
    void ShowLayout(const MapLayout& layout, const MenuNavigation& map, int shownTable, const EdgeTip& tip);

    // New tooltips for the links drawn, for tables whose links lead where they did.
    void RefreshTips(const EdgeTip& tip);

    // The whole map in view, and kept so as the view is resized until it is zoomed.
    void Fit();

    // Where a screen's box lies in the view's own coordinates; empty when it is not drawn.
    QRect ScreenRect(int screen) const;

    // Where to grab the arrowhead of a draggable link (by its edge id), in the view's coordinates;
    // a point outside the view when there is none.
    QPoint HeadPoint(const std::string& edgeId) const;

signals:
    void screenClicked(int screen);
    // The head of the link drawn as `edgeId` (of table `from`, first line `row`) was dropped on `screen`.
    void linkHeadDropped(int from, int row, int screen);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Head {
        std::string edgeId;
        int from = -1;
        int row = -1;
        int target = -1;  // the screen it points at now
        QPointF base;     // where the spline ends
        QPointF tip;
    };

    // A link's items, which share its tooltip.
    struct DrawnEdge {
        MapEdge edge;
        std::vector<QGraphicsItem*> items;
        bool movable = false;
    };

    void DrawNode(const MapNode& node, const MenuNavigation& map, int shownTable);
    void DrawEdge(const MapEdge& edge, const MenuNavigation& map, int shownTable, const EdgeTip& tip);
    void SetTip(const DrawnEdge& drawn, const EdgeTip& tip);
    int ScreenAt(const QPoint& point) const;
    const Head* HeadAt(const QPoint& point) const;
    void EndLinkDrag();

    QGraphicsScene scene_;
    std::map<int, QRectF> screens_;  // each screen's box in scene coordinates
    std::vector<Head> heads_;        // the shown table's links that a drag may move
    std::vector<DrawnEdge> edges_;
    QPoint pressedAt_;
    std::optional<QTransform> fitted_;         // the scale of the last Fit, while nothing zoomed since
    std::optional<Head> dragged_;              // the head being dragged
    QGraphicsLineItem* rubber_ = nullptr;      // from the link's end to the pointer
    QGraphicsRectItem* dropTarget_ = nullptr;  // the box it would be dropped on
};

}  // namespace kelvaro
