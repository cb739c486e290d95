// The game folder's textures as images a painter draws: the font atlases, the front-end pictures and
// the map's radar tiles (read from the archive), each decoded and made the first time a paint asks for
// it, then kept. Pictures and glyph atlases are
// kept scaled to the sizes they are shown at, and glyph atlases tinted in the colours in use, so that
// a redraw copies pixels without scaling them again.
#pragma once

#include "game/game_folder.h"

#include <QColor>
#include <QImage>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace kelvaro {

class GameTextures {
public:
    GameTextures() = default;
    explicit GameTextures(const GameAssets& assets);

    // The texture of that name (font atlases first, then the front-end ones), without regard to case;
    // null when there is none.
    const QImage* Find(const std::string& name) const;

    // The texture scaled smoothly to a size in pixels; a null image when there is no such texture.
    const QImage& ScaledTo(const std::string& name, QSize size) const;

    // The atlas scaled smoothly by (scaleX, scaleY), with each texel's colour multiplied by the colour
    // as the game modulates glyphs, so that glyphs are copied without further scaling at the size they
    // are shown; a null image when there is no such atlas.
    const QImage& TintedAt(const std::string& name, QColor colour, double scaleX, double scaleY) const;

    bool Empty() const { return textures_.empty(); }

    // What could not be read when a paint asked for it (a radar tile of an archive that changed or
    // went since it was indexed), one line each, in the order met.
    const std::vector<std::string>& Warnings() const { return warnings_; }

private:
    using SizeKey = std::tuple<std::string, int, int>;  // lower-case name, width, height

    void Forget(std::size_t adding) const;

    // A radar tile read from the archive now and kept; null when the archive has none of that name.
    const QImage* RadarTile(const std::string& lowered) const;

    std::map<std::string, TxdTexture> textures_;  // by lower-case name; they share the read bytes
    std::shared_ptr<const ImgArchive> models_;
    mutable std::map<std::string, QImage> images_;
    mutable std::map<SizeKey, QImage> scaled_;
    mutable std::map<std::tuple<std::string, int, int, QRgb>, QImage> tinted_;
    mutable std::size_t keptBytes_ = 0;  // of scaled_ and tinted_
    mutable std::vector<std::string> warnings_;
};

// An RGBA image of the game layer as a premultiplied QImage.
QImage ToQImage(const RgbaImage& image);

// The image with each texel's colour multiplied by the colour (premultiplied, as the painter draws).
QImage TintedImage(const QImage& image, QColor colour);

}  // namespace kelvaro
