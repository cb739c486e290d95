// The menu as the game draws it: a 640 x 448 frame shown at 4:3, painted from the table's scene (the
// game's own glyphs and artwork where its files are at hand, stand-in boxes elsewhere), with the
// editor's annotations over it: auto tags, the game's own areas, the picture's place where no picture
// is drawn, and the guides of a drag. It writes nothing itself:
// it reports the gestures a user makes on a line (a click, a drag with its snapping guides, the arrow
// keys, a context menu) and the page turns them into cell edits. While the menus are played it
// reports the game's keys and the pointer instead.
#pragma once

#include "scene/line_placing.h"
#include "scene/menu_layout.h"
#include "scene/menu_scene.h"
#include "ui/preview/game_textures.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

namespace kelvaro {

class MenuPreview : public QWidget {
    Q_OBJECT
    friend struct WindowProbe;  // what tests read of the shown layout

public:
    explicit MenuPreview(QWidget* parent = nullptr);

    // Shows a layout with its scene; the scene's sprites and glyphs are cut from `textures` (none
    // when no game file is at hand: the scene then holds stand-ins only).
    void ShowLayout(const MenuLayout& layout, MenuScene scene, std::shared_ptr<const GameTextures> textures = {});

    // Shows nothing but the message.
    void ShowMessage(const QString& message);

    // The grid's current line (0..11), drawn in the highlight colour; -1 for none.
    void SetCurrentLine(int line);
    int CurrentLine() const { return currentLine_; }

    bool HasLayout() const { return hasLayout_; }
    // The layout drawn, which the hit tests and drags use; null when none is shown.
    const MenuLayout* Layout() const { return hasLayout_ ? &layout_ : nullptr; }

    // While the menus are played, the frame edits nothing: the keys and the pointer go to the game.
    void SetPlaying(bool on);
    bool Playing() const { return playing_; }

    // Where a line's text (or the title's, kTitleLine) stands in the widget; empty when it is not drawn.
    QRectF LineRect(int line) const;
    // A point of the frame (frame units) in the widget.
    QPointF FromFrame(const QPointF& point) const;

    // The frame's place in the widget, centred: the largest 4:3 rectangle that fits (zoom 0), or
    // zoom pixels a frame unit (1: 640 x 448 pixels, the widget at least that large).
    QRectF FrameRect() const;
    void SetZoom(int zoom);
    int Zoom() const { return zoom_; }

    // Paints the frame into any target rectangle (also used to measure a redraw); without the
    // annotations (auto tags, the game's own areas, guides) it is the menu alone, as saved to a picture.
    void Render(QPainter& painter, const QRectF& target, bool annotations = true) const;

    // Whether the frame shows the game's own glyphs or artwork.
    bool ShowsGameFiles() const { return hasLayout_ && textures_ && scene_.usesGameFiles; }

    // Where a point of the widget lies on the frame, in frame units.
    QPointF ToFrame(const QPointF& point) const;

signals:
    void lineClicked(int line);
    // A double click on a drawn line or the title (kTitleLine), or F2 with a line current: its text
    // is to be edited.
    void textEditRequested(int line);
    // A drag in progress puts the line's anchor at (x, y); one drag ends with dragFinished or
    // dragCancelled (Escape).
    void lineDragged(int line, int x, int y);
    void dragFinished(int line);
    void dragCancelled(int line);
    // The arrow keys: move the current line by (dx, dy) frame units.
    void nudgeRequested(int line, int dx, int dy);
    // The context menu of a line, at a global position.
    void lineMenuRequested(int line, const QPoint& globalPos);
    // The context menu of the frame away from a line that can move.
    void frameMenuRequested(const QPoint& globalPos);
    // While playing: a key the game reads (Up, Down, Left, Right, Return, Enter, Escape), the pointer
    // at a height of the frame (frame units), the left button let go there.
    void playKey(int key);
    // Z pressed or let go while playing: the map's overview is shown while it is held.
    void playOverview(bool held);
    void playPointer(double frameY);
    void playClick(double frameY);
    // A paint met a game picture it could not read: its warning waits in the textures.
    void texturesWarned();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void PaintAutoTag(QPainter& painter, int line) const;
    void PaintArtworkPlace(QPainter& painter) const;
    void PaintGameAreas(QPainter& painter) const;
    // What a line covers on the frame, in frame units: its text, value and bars as the scene drew them.
    QRectF TextRect(int line) const;
    void PaintGuides(QPainter& painter) const;
    int LineAt(const QPointF& point) const;

    // A drag from the press on a line until the release.
    struct Drag {
        int line = -1;
        QPointF pressAt;  // in widget pixels
        int startX = 0;   // the line's anchor at the press
        int startY = 0;
        bool moving = false;  // past the drag distance
        SnapTargets targets;
        std::optional<int> guideX;
        std::optional<int> guideY;
    };
    Drag drag_;

    MenuLayout layout_;
    bool hasLayout_ = false;
    QString message_;
    int currentLine_ = -1;
    bool playing_ = false;
    int zoom_ = 0;
    MenuScene scene_;
    std::shared_ptr<const GameTextures> textures_;
    std::size_t texturesWarned_ = 0;  // the textures' warnings said so far
};

}  // namespace kelvaro
