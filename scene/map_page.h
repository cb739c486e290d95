// The Map page as the game opens it, drawn by the game's code before the table's own lines: the sea,
// the radar tiles around the player at the closest zoom, the grey frame round the map's window and
// the name of the zone under the pointer. The tiles come from the game folder's models/gta3.img; only
// those in the window are drawn, so a painter decodes no others.
#pragma once

#include "game/game_folder.h"
#include "scene/menu_scene.h"

#include <vector>

namespace kelvaro {

// The map's window on the frame; the game draws a 4-unit grey frame round it and black beyond.
constexpr Box kMapWindow{60, 60, 580, 388};

// Appends the page's primitives; a warning says why there are no tiles (no archive, tiles missing).
// With `overview` (Z held) the whole map instead: the `map` picture of the front-end dictionaries in a
// framed square.
void AddMapPage(const GameAssets* assets, bool overview, MenuScene& scene);

}  // namespace kelvaro
