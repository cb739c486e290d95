#include "ui/preview/scene_painter.h"

#include "game/glyph_atlas.h"
#include "ui/preview/stand_in_font.h"

namespace kelvaro {

namespace {

QRectF FrameRect(const Box& box) { return {box.left, box.top, box.Width(), box.Height()}; }

QColor Colour(const Rgba8& c) { return QColor(c.r, c.g, c.b, c.a); }

// The part of the atlas one glyph cell takes, in texels.
QRectF GlyphSource(int glyph, const QSize& atlas)
{
    const AtlasPart part = GlyphInAtlas(glyph);
    return {part.left * atlas.width(), part.top * atlas.height(), part.width * atlas.width(),
            part.height * atlas.height()};
}

// The atlas a run of glyphs last used, scaled and tinted: the glyphs of a text share it, so that
// the textures are looked up by name once a text rather than once a glyph.
struct AtlasInUse {
    const std::string* name = nullptr;
    QRgb colour = 0;
    double scaleX = 0;
    double scaleY = 0;
    const QImage* atlas = nullptr;
    const QImage* scaled = nullptr;
};

// A glyph copied from its atlas scaled to the size it is shown at, with no scaling left to the painter:
// `device` maps frame units to the target's pixels.
void PaintGlyph(QPainter& painter, const QTransform& device, const ScenePrimitive& p, const GameTextures& textures,
                QColor colour, double dx, double dy, AtlasInUse& inUse)
{
    const bool sameAtlas = inUse.name && *inUse.name == p.name;
    const QImage* atlas = sameAtlas ? inUse.atlas : textures.Find(p.name);
    if (!atlas)
        return;
    const QRectF source = GlyphSource(p.glyph, atlas->size());
    const QRectF target = device.mapRect(FrameRect(p.box).translated(dx, dy));
    const double scaleX = target.width() / source.width();
    const double scaleY = target.height() / source.height();
    if (!sameAtlas || inUse.colour != colour.rgba() || inUse.scaleX != scaleX || inUse.scaleY != scaleY)
        inUse = {&p.name, colour.rgba(), scaleX, scaleY, atlas, &textures.TintedAt(p.name, colour, scaleX, scaleY)};
    const QImage& scaled = *inUse.scaled;
    if (scaled.isNull())
        return;
    const double fx = static_cast<double>(scaled.width()) / atlas->width();
    const double fy = static_cast<double>(scaled.height()) / atlas->height();
    const QRectF from(source.left() * fx, source.top() * fy, source.width() * fx, source.height() * fy);
    painter.drawImage(QRectF(target.topLeft(), from.size()), scaled, from);
}

// A text's glyphs: the game draws all eight outline copies of a string before the string itself.
void PaintGlyphRun(QPainter& painter, const std::vector<ScenePrimitive>& all, std::size_t first, std::size_t end,
                   const GameTextures& textures)
{
    static const int kOffsets[8][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    // The glyphs are copied in the target's pixels; the painter's scale is applied to their places.
    const QTransform device = painter.worldTransform();
    painter.save();
    painter.setWorldTransform(QTransform());
    AtlasInUse inUse;
    for (std::size_t i = first; i < end; ++i) {
        const ScenePrimitive& p = all[i];
        for (const auto& o : kOffsets)
            if (p.edge > 0)
                PaintGlyph(painter, device, p, textures, Qt::black, o[0] * p.edge, o[1] * p.edge, inUse);
    }
    for (std::size_t i = first; i < end; ++i)
        PaintGlyph(painter, device, all[i], textures, Colour(all[i].colour), 0, 0, inUse);
    painter.restore();
}

// A picture stretched over its box: copied from a copy scaled to the pixels it covers, when the
// painter only scales and moves.
void PaintSprite(QPainter& painter, const ScenePrimitive& p, const GameTextures& textures)
{
    const QTransform device = painter.worldTransform();
    if (device.type() <= QTransform::TxScale) {
        // Scaled from the smallest mip level covering the pixels: the whole picture is never decoded
        // for a box smaller than it.
        const QRectF target = device.mapRect(FrameRect(p.box));
        const QRect pixels(QPoint(qRound(target.left()), qRound(target.top())),
                           QPoint(qRound(target.right()) - 1, qRound(target.bottom()) - 1));
        const QImage& scaled = textures.ScaledTo(p.name, pixels.size());
        if (scaled.isNull())
            return;
        painter.save();
        painter.setOpacity(p.colour.a / 255.0);  // the tint is white; its alpha fades the sprite
        painter.setWorldTransform(QTransform());
        painter.drawImage(pixels.topLeft(), scaled);
        painter.restore();
        return;
    }
    const QImage* image = textures.Find(p.name);
    if (!image)
        return;
    painter.setOpacity(p.colour.a / 255.0);
    painter.drawImage(FrameRect(p.box), *image);
    painter.setOpacity(1);
}

}  // namespace

void PaintScene(QPainter& painter, const MenuScene& scene, const GameTextures* textures, bool clear)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);  // the pictures
    const std::vector<ScenePrimitive>& all = scene.primitives;
    for (std::size_t i = clear ? 0 : 1; i < all.size();) {
        const ScenePrimitive& p = all[i];
        switch (p.kind) {
        case ScenePrimitive::Kind::Fill: painter.fillRect(FrameRect(p.box), Colour(p.colour)); break;
        case ScenePrimitive::Kind::Sprite:
            if (textures)
                PaintSprite(painter, p, *textures);
            break;
        case ScenePrimitive::Kind::Box:
            painter.setFont(StandInFont(p.fontSize, p.bold));
            painter.setPen(Colour(p.colour));
            painter.drawText(FrameRect(p.box).adjusted(-2, 0, 2, 0), Qt::AlignHCenter | Qt::AlignTop,
                             QString::fromStdString(p.text));
            break;
        case ScenePrimitive::Kind::Glyph: {
            std::size_t end = i + 1;
            while (end < all.size() && all[end].kind == ScenePrimitive::Kind::Glyph && all[end].line == p.line)
                ++end;
            if (textures)
                PaintGlyphRun(painter, all, i, end, *textures);
            i = end;
            continue;
        }
        }
        ++i;
    }
    painter.restore();
}

}  // namespace kelvaro
