// Paints a menu scene on the 640 x 448 frame: fills, sprites stretched over their rectangles, glyphs cut
// from their tinted atlas with the outline drawn first as eight black copies, and stand-in boxes as
// text in the stand-in font.
#pragma once

#include "scene/menu_scene.h"
#include "ui/preview/game_textures.h"

#include <QPainter>

namespace kelvaro {

// Paints the scene's primitives; sprites and glyphs are cut from `textures` (none: they are left out).
// Without `clear` the first primitive, the black clear of the frame, is left to the caller.
void PaintScene(QPainter& painter, const MenuScene& scene, const GameTextures* textures, bool clear = true);

}  // namespace kelvaro
