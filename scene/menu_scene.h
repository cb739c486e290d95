// What the game draws for one menu table, as data: the primitives back to front on the 640 x 448 frame
// (the black clear, the background sprite, each text's glyph quads, slider bars), made from the table's
// layout and what the game folder offers. Where a font is missing a text becomes one stand-in box a
// line; where the texts are missing they come from the shipped key dictionary.
#pragma once

#include "base/key_lookup.h"
#include "exe/menu_layout.h"
#include "game/game_folder.h"
#include "game/game_text.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kelvaro {

struct ScenePrimitive {
    enum class Kind { Fill, Sprite, Glyph, Box } kind = Kind::Fill;
    std::string name;  // a sprite's texture as stored, or a glyph's atlas ("font1", "font2")
    int glyph = 0;     // a glyph's cell in its atlas
    Box box;
    Rgba8 colour;
    int edge = 0;      // a glyph's outline thickness; 0 for none
    std::string text;  // a stand-in box's text, UTF-8
    int line = -2;     // the table line it belongs to (0..11), -1 for the title, -2 for none
};

struct MenuScene {
    std::vector<ScenePrimitive> primitives;
    std::array<std::optional<Box>, kLineCount> lineBoxes;  // what each drawn line covers (its text, value, bars)
    std::optional<Box> titleBox;
    std::vector<std::string> warnings;  // each names the file or the key it is about
    bool usesGameFiles = false;         // a glyph or a sprite came from the game folder
};

struct SceneSources {
    const GameAssets* assets = nullptr;  // null: no game folder at all
    KeyLookup dictionary;                // the shipped key texts (UTF-8), used without a readable GXT
    int currentLine = -1;                // 0..11, drawn in the highlight colour; -1 for none
};

MenuScene BuildMenuScene(const MenuLayout& layout, const SceneSources& sources);

// One primitive a line, as `kelvaro-cli scene` prints it: coordinates with two decimals, colours as
// four integers.
std::string SceneLine(const ScenePrimitive& primitive);

}  // namespace kelvaro
