// Paints a menu scene on the 640 x 448 frame: fills, sprites stretched over their rectangles, glyphs cut
// from their tinted atlas with the outline drawn first as eight black copies, and stand-in boxes as
// text in the stand-in font.
#pragma once

#include "game_textures.h"
#include "scene/menu_scene.h"

#include <QPainter>

namespace kelvaro {

void PaintScene(QPainter& painter, const MenuScene& scene, const GameTextures& textures);

// The part of a 16-column atlas one glyph cell takes, in texels, as the game maps it.
QRectF GlyphSource(int glyph, const QSize& atlas);

}  // namespace kelvaro
