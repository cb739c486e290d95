// The game folder's textures as images a painter draws: the font atlases and the front-end pictures,
// made once when the folder is read. Glyphs are drawn from tinted copies of an atlas, made the first
// time a colour is asked for and kept.
#pragma once

#include "game/game_folder.h"

#include <QColor>
#include <QImage>

#include <map>
#include <string>
#include <tuple>
#include <utility>

namespace kelvaro {

class GameTextures {
public:
    GameTextures() = default;
    explicit GameTextures(const GameAssets& assets);

    // The texture of that name (font atlases first, then the front-end ones), without regard to case;
    // null when there is none.
    const QImage* Find(const std::string& name) const;

    // The atlas with each texel's colour multiplied by the colour, as the game modulates glyphs.
    const QImage& Tinted(const std::string& name, QColor colour) const;

    // The tinted atlas scaled smoothly by (scaleX, scaleY), so that glyphs are copied without further
    // scaling at the size they are shown; kept for the sizes in use.
    const QImage& TintedAt(const std::string& name, QColor colour, double scaleX, double scaleY) const;

    bool Empty() const { return images_.empty(); }

private:
    std::map<std::string, QImage> images_;  // by lower-case name
    mutable std::map<std::pair<std::string, QRgb>, QImage> tinted_;
    mutable std::map<std::tuple<std::string, QRgb, int, int>, QImage> scaled_;
};

// An RGBA image of the game layer as a QImage.
QImage ToQImage(const RgbaImage& image);

}  // namespace kelvaro
