/*
 * Draws a menu's layout and scene in a frame fitted or zoomed into the widget, and turns mouse and
 * key events into signals. Painting, hit tests and pointer positions all go through FrameRect(),
 * so they agree on where the frame lies. Nothing is edited here: drags, nudges and text edits are
 * only announced, and a changed menu appears when ShowLayout() is called with it. A drag lives in
 * drag_, armed by a press and moving once the pointer has gone far enough. While playing_ is set,
 * input becomes play signals and the editing ones are held back.
 */
#include "ui/preview/menu_preview.h"

#include "base/ascii_case.h"

#include "ui/preview/scene_painter.h"
#include "ui/preview/stand_in_font.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>

namespace kelvaro {

namespace {

const QColor kAutoTagColour(110, 110, 110);
const QColor kGuideColour(255, 196, 0);

QFont StandIn(double pixelSize) { return StandInFont(pixelSize); }

}  // namespace

MenuPreview::MenuPreview(QWidget* parent) : QWidget(parent)
{
    // Qt then does not clear the background, so paintEvent() must fill the whole widget, margins
    // around the frame included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);  // the arrow keys move the current line
}

void MenuPreview::ShowMessage(const QString& message)
{
    // The last layout stays in layout_, but painting, LineRect() and the nudge keys pass over it
    // while this is false.
    hasLayout_ = false;
    message_ = message;
    update();
}

void MenuPreview::SetCurrentLine(int line)
{
    if (line == currentLine_)
        return;
    currentLine_ = line;
    update();
}

void MenuPreview::ShowLayout(const MenuLayout& layout, MenuScene scene, std::shared_ptr<const GameTextures> textures)
{
    layout_ = layout;
    scene_ = std::move(scene);
    // The count belongs to one GameTextures and its list of warnings, so another one starts from
    // zero. The comparison must come before the move below, which empties the argument.
    if (textures != textures_)
        texturesWarned_ = 0;
    textures_ = std::move(textures);
    hasLayout_ = true;
    message_.clear();
    update();
}

void MenuPreview::SetZoom(int zoom)
{
    // Zero means fitted to the widget, and a negative zoom is taken as zero. A fixed zoom asks for
    // room for the whole frame.
    zoom_ = std::max(0, zoom);
    if (zoom_ > 0)
        setMinimumSize(int(kFrameWidth) * zoom_, int(kFrameHeight) * zoom_);
    else
        setMinimumSize(0, 0);
    update();
}

QRectF MenuPreview::FrameRect() const
{
    if (zoom_ > 0) {  // a frame unit is zoom_ pixels each way, as the game draws it on a 640 x 448 mode
        const double w = kFrameWidth * zoom_;
        const double h = kFrameHeight * zoom_;
        return {(width() - w) / 2.0, (height() - h) / 2.0, w, h};
    }
    // The largest 4:3 rectangle that fits, centred. A widget of 1000 x 600 gives w = min(1000,
    // 800) = 800 and h = 600, with 100 pixels left on each side.
    const double w = std::min<double>(width(), height() * 4.0 / 3.0);
    const double h = w * 3.0 / 4.0;
    return {(width() - w) / 2.0, (height() - h) / 2.0, w, h};
}

// The line's text box in widget pixels. The title is asked for as kTitleLine and is kept apart
// from the lines, so it must not be used as an index. A screen the game draws has no line
// rectangles, even when the scene draws its code screen.
QRectF MenuPreview::LineRect(int line) const
{
    if (!hasLayout_ || line < kTitleLine || line >= kLineCount || layout_.note == ScreenNote::DrawnByGame)
        return {};
    const PlacedLine& placed = line == kTitleLine ? layout_.title : layout_.lines[static_cast<std::size_t>(line)];
    if (!placed.drawn)
        return {};
    const QRectF frame = FrameRect();
    const QRectF box = TextRect(line);
    const double sx = frame.width() / kFrameWidth;
    const double sy = frame.height() / kFrameHeight;
    return {frame.left() + box.left() * sx, frame.top() + box.top() * sy, box.width() * sx, box.height() * sy};
}

// In frame units, from the boxes the scene measured, and empty where the scene has none for the
// line.
QRectF MenuPreview::TextRect(int line) const
{
    const auto& box = line == kTitleLine ? scene_.titleBox : scene_.lineBoxes[static_cast<std::size_t>(line)];
    if (!box)
        return {};
    return {box->left, box->top, box->Width(), box->Height()};
}

void MenuPreview::PaintAutoTag(QPainter& painter, int i) const
{
    const PlacedLine& p = layout_.lines[static_cast<std::size_t>(i)];
    if (!p.drawn || !p.autoPlaced || p.kind == LineKind::Label)
        return;
    const QRectF box = TextRect(i);
    // Render() has already scaled the painter, so the font size and the offsets here are frame
    // units and grow with the zoom.
    painter.setFont(StandIn(9));
    painter.setPen(kAutoTagColour);
    painter.drawText(QPointF(box.right() + 4, box.top() + 9), QStringLiteral("auto"));
}

// Where the scene draws no picture: the picture's place, labelled.
void MenuPreview::PaintArtworkPlace(QPainter& painter) const
{
    const Rect& art = layout_.artwork;
    // Only the screen's own picture counts: the Audio Setup icons are sprites too.
    const bool pictureDrawn =
        std::any_of(scene_.primitives.begin(), scene_.primitives.end(), [this](const ScenePrimitive& p) {
            return p.kind == ScenePrimitive::Kind::Sprite && EqualsIgnoringAsciiCase(p.name, layout_.artworkName);
        });
    if (art.right > art.left && !pictureDrawn) {
        const QRectF r(art.left, art.top, art.right - art.left, art.bottom - art.top);
        painter.fillRect(r, QColor(28, 28, 34));
        painter.setPen(QPen(QColor(70, 70, 80), 1, Qt::DashLine));
        // The one-unit pen is centred on its path, so the path is drawn half a unit in to keep the
        // dashes within the picture's place.
        painter.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
        painter.setFont(StandIn(11));
        painter.drawText(r, Qt::AlignCenter,
                         QStringLiteral("background picture\n%1").arg(QString::fromStdString(layout_.artworkName)));
    }
}

// The areas the game fills itself, shaded over the frame.
void MenuPreview::PaintGameAreas(QPainter& painter) const
{
    // The map's window drawn from the game's radar tiles needs no shade: it shows what the game draws.
    if (scene_.drawsGameAreas)
        return;
    for (const Rect& a : layout_.gameAreas) {
        const QRectF r(a.left, a.top, a.right - a.left, a.bottom - a.top);
        painter.fillRect(r, QBrush(QColor(90, 90, 90, 120), Qt::BDiagPattern));
        painter.setPen(QColor(130, 130, 130));
        painter.setFont(StandIn(11));
        painter.drawText(r.adjusted(4, 4, -4, -4), Qt::AlignRight | Qt::AlignBottom,
                         QStringLiteral("drawn by the game"));
    }
}

// While a drag snaps: a thin line across the frame at the X or Y it is level with.
void MenuPreview::PaintGuides(QPainter& painter) const
{
    if (!drag_.moving)
        return;
    painter.setPen(QPen(kGuideColour, 1));  // one frame unit wide
    if (drag_.guideX)
        painter.drawLine(QLineF(*drag_.guideX, 0, *drag_.guideX, kFrameHeight));
    if (drag_.guideY)
        painter.drawLine(QLineF(0, *drag_.guideY, kFrameWidth, *drag_.guideY));
}

// Everything after the translate and scale is in frame units, whatever the target's size. The
// painter is the caller's, so each way out must restore what was saved here. Without annotations
// only the scene is drawn, or a message in its place.
void MenuPreview::Render(QPainter& painter, const QRectF& target, bool annotations) const
{
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(target.topLeft());
    painter.scale(target.width() / kFrameWidth, target.height() / kFrameHeight);
    painter.setClipRect(QRectF(0, 0, kFrameWidth, kFrameHeight));
    painter.fillRect(QRectF(0, 0, kFrameWidth, kFrameHeight), Qt::black);

    if (!hasLayout_) {
        painter.setPen(QColor(200, 200, 200));
        painter.setFont(StandIn(20));
        painter.drawText(QRectF(20, 0, 600, kFrameHeight), Qt::AlignCenter | Qt::TextWordWrap, message_);
        painter.restore();
        return;
    }
    // The controls list is drawn as the game's code draws it; the other such screens have no look.
    if (layout_.note == ScreenNote::DrawnByGame && !scene_.drawsCodeScreen) {
        painter.setPen(QColor(200, 200, 200));
        painter.setFont(StandIn(20));
        painter.drawText(
            QRectF(20, 0, 600, kFrameHeight), Qt::AlignCenter | Qt::TextWordWrap,
            QStringLiteral("This screen is drawn by the game's own code;\nits table lines are not shown."));
        painter.restore();
        return;
    }

    // The picture's place goes under the menu, so the frame is cleared here and not by the scene.
    if (annotations)
        PaintArtworkPlace(painter);
    PaintScene(painter, scene_, textures_.get(), false);
    if (!annotations) {
        painter.restore();
        return;
    }
    // Shades, tags and guides come after the scene, or it would paint over them.
    PaintGameAreas(painter);
    for (int i = 0; i < kLineCount; ++i)
        PaintAutoTag(painter, i);
    PaintGuides(painter);
    if (layout_.note == ScreenNote::Transient) {
        painter.setPen(QColor(200, 200, 200));
        painter.setFont(StandIn(12));
        painter.drawText(QRectF(10, 420, 620, 20), Qt::AlignLeft,
                         QStringLiteral("A transient or run-time message screen"));
    }
    painter.restore();
}

void MenuPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    Render(painter, FrameRect(), !playing_);  // played, the menu is shown as the player sees it
    // A picture the paint could not read is said in the warnings, not left a silent gap.
    if (textures_ && textures_->Warnings().size() > texturesWarned_) {
        // Textures are read during Render(), so the list can grow in any paint. The new count is
        // stored before the signal, so that a repaint it causes does not announce the same
        // warnings again.
        texturesWarned_ = textures_->Warnings().size();
        emit texturesWarned();
    }
}

// The inverse of FromFrame(). With the frame's left edge at 100 and its width 800, a pointer at x
// = 500 is 400 pixels in, half of kFrameWidth.
QPointF MenuPreview::ToFrame(const QPointF& point) const
{
    const QRectF frame = FrameRect();
    return {(point.x() - frame.left()) * kFrameWidth / frame.width(),
            (point.y() - frame.top()) * kFrameHeight / frame.height()};
}

QPointF MenuPreview::FromFrame(const QPointF& point) const
{
    const QRectF frame = FrameRect();
    return {frame.left() + point.x() * frame.width() / kFrameWidth,
            frame.top() + point.y() * frame.height() / kFrameHeight};
}

// Each box is widened by two pixels on every side to make thin lines easier to hit. The title is
// not looked for here; a caller that wants it tests LineRect(kTitleLine) itself.
int MenuPreview::LineAt(const QPointF& point) const
{
    // The last drawn line under the pointer wins, as later lines are drawn over earlier ones.
    for (int i = kLineCount - 1; i >= 0; --i)
        if (LineRect(i).adjusted(-2, -2, 2, 2).contains(point))
            return i;
    return -1;
}

void MenuPreview::SetPlaying(bool on)
{
    playing_ = on;
    drag_ = {};
    setMouseTracking(on);  // the game follows the pointer without a button held
    setCursor(on ? Qt::ArrowCursor : Qt::PointingHandCursor);
    update();
}

void MenuPreview::mousePressEvent(QMouseEvent* event)
{
    if (playing_) {
        event->accept();  // the game acts on the release
        return;
    }
    const int line = LineAt(event->position());
    if (line < 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Sent for any mouse button, and before the layout is read below, so that a layout set by a
    // receiver is the one the drag starts from.
    emit lineClicked(line);
    if (event->button() == Qt::LeftButton && IsMovableLine(layout_, line)) {
        const PlacedLine& p = layout_.lines[static_cast<std::size_t>(line)];
        // The press only arms the drag. The start place and the snap targets are fixed now, so
        // that layouts shown during the drag do not shift what it is measured against.
        drag_ = {};
        drag_.line = line;
        drag_.pressAt = event->position();
        drag_.startX = p.x;
        drag_.startY = p.y;
        drag_.targets = SnapTargetsFor(layout_, line);
    }
}

// While playing, the wheel steps a setting as Left and Right do (up is Right), as in the game.
void MenuPreview::wheelEvent(QWheelEvent* event)
{
    // Zero for a purely sideways turn, which is left to the base class. An event makes one step,
    // however large its angle.
    const int turn = event->angleDelta().y();
    if (!playing_ || turn == 0) {
        QWidget::wheelEvent(event);
        return;
    }
    emit playKey(turn > 0 ? Qt::Key_Right : Qt::Key_Left);
}

void MenuPreview::mouseMoveEvent(QMouseEvent* event)
{
    if (playing_) {
        emit playPointer(ToFrame(event->position()).y());
        return;
    }
    if (drag_.line < 0 || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // Tested only until the drag has begun, so that coming back near the press point still moves
    // the line.
    if (!drag_.moving && (event->position() - drag_.pressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    drag_.moving = true;
    setCursor(Qt::ClosedHandCursor);
    // Measured from the press and not from the last event, so that rounding does not add up. At
    // two pixels a unit, 15 pixels are 7.5 units, rounded to 8, and a line from x = 100 is placed
    // at 108 before snapping.
    const QPointF moved = ToFrame(event->position()) - ToFrame(drag_.pressAt);
    // Holding Alt places the line freely, without the snap.
    const bool snap = !(event->modifiers() & Qt::AltModifier);
    const LinePlace place = PlaceLine(drag_.startX + static_cast<int>(std::lround(moved.x())),
                                      drag_.startY + static_cast<int>(std::lround(moved.y())), drag_.targets, snap);
    drag_.guideX = place.guideX;
    drag_.guideY = place.guideY;
    emit lineDragged(drag_.line, place.x, place.y);
    update();
}

void MenuPreview::mouseReleaseEvent(QMouseEvent* event)
{
    if (playing_) {
        if (event->button() == Qt::LeftButton)
            emit playClick(ToFrame(event->position()).y());
        return;
    }
    if (drag_.line < 0 || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Cleared before the signal, so that a receiver finds no drag under way. A press and release
    // without enough movement was just a click and reports no finished drag.
    const Drag ended = drag_;
    drag_ = {};
    setCursor(Qt::PointingHandCursor);
    update();
    if (ended.moving)
        emit dragFinished(ended.line);
}

void MenuPreview::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (playing_ || event->button() != Qt::LeftButton) {
        // Qt sends this event in place of the second press, and the release after it still
        // arrives, so playClick is emitted for both clicks.
        event->accept();  // played, the game sees two clicks
        return;
    }
    drag_ = {};
    setCursor(Qt::PointingHandCursor);
    // Lines are tried before the title, so where their boxes meet the line is the one edited.
    const int line = LineAt(event->position());
    if (line >= 0)
        emit textEditRequested(line);
    else if (LineRect(kTitleLine).adjusted(-2, -2, 2, 2).contains(event->position()))
        emit textEditRequested(kTitleLine);
}

void MenuPreview::keyReleaseEvent(QKeyEvent* event)
{
    // A held key can repeat as pairs of release and press, and without this test the overview
    // would flicker while Z is down.
    if (playing_ && event->key() == Qt::Key_Z && !event->isAutoRepeat()) {
        emit playOverview(false);
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void MenuPreview::keyPressEvent(QKeyEvent* event)
{
    if (playing_) {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape: emit playKey(event->key()); return;
        case Qt::Key_Z:
            if (!event->isAutoRepeat())
                emit playOverview(true);
            return;
        default: QWidget::keyPressEvent(event); return;
        }
    }
    // Escape ends an armed drag too, but only one that has moved reports a cancel, as only then
    // has lineDragged told of other places. The button's later release finds no drag and finishes
    // nothing.
    if (event->key() == Qt::Key_Escape && drag_.line >= 0) {
        const Drag ended = drag_;
        drag_ = {};
        setCursor(Qt::PointingHandCursor);
        update();
        if (ended.moving)
            emit dragCancelled(ended.line);
        return;
    }
    // In frame units: one for a plain arrow key, ten with Shift. Y grows downwards, so Up is
    // negative.
    const int step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    int dx = 0;
    int dy = 0;
    switch (event->key()) {
    case Qt::Key_Left: dx = -step; break;
    case Qt::Key_Right: dx = step; break;
    case Qt::Key_Up: dy = -step; break;
    case Qt::Key_Down: dy = step; break;
    default: QWidget::keyPressEvent(event); return;
    }
    // No nudge during a drag, which sets the line's place from its own start and would override
    // it.
    if (hasLayout_ && IsMovableLine(layout_, currentLine_) && drag_.line < 0)
        emit nudgeRequested(currentLine_, dx, dy);
}

void MenuPreview::contextMenuEvent(QContextMenuEvent* event)
{
    if (playing_)
        return;  // nothing is edited while the menus are played
    // A line that cannot be moved gets the frame's menu, as does a point outside the lines.
    const int line = LineAt(event->pos());
    if (line >= 0 && IsMovableLine(layout_, line))
        emit lineMenuRequested(line, event->globalPos());
    else
        emit frameMenuRequested(event->globalPos());
}

}  // namespace kelvaro
