// The map drawn: each screen a box, each link a Graphviz spline with its arrow and label; Back
// dashed, the game's own links dotted, start screens with a double border, unreachable screens grey.
// The shown table's box and links are drawn strong. The wheel zooms about the pointer, a drag pans,
// a click on a screen asks for it, and a link's tooltip says what it stands for.
#pragma once

#include "graph/map_layout.h"

#include <QGraphicsScene>
#include <QGraphicsView>

#include <functional>
#include <map>

namespace kelvaro {

class MenuMapView : public QGraphicsView {
    Q_OBJECT
public:
    explicit MenuMapView(QWidget* parent = nullptr);

    // What a link's tooltip says, by edge.
    using EdgeTip = std::function<QString(const MapEdge& edge)>;

    // Draws the layout; the shown table (or -1) strong.
    void ShowLayout(const MapLayout& layout, const MenuNavigation& map, int shownTable, const EdgeTip& tip);

    // The whole map in view.
    void Fit();

    // Where a screen's box lies in the view's own coordinates; empty when it is not drawn.
    QRect ScreenRect(int screen) const;

signals:
    void screenClicked(int screen);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int ScreenAt(const QPoint& point) const;

    QGraphicsScene scene_;
    std::map<int, QRectF> screens_;  // each screen's box in scene coordinates
    QPoint pressedAt_;
};

}  // namespace kelvaro
