// What the game draws for one menu table, as data: the primitives back to front on the 640 x 448 frame
// (the black clear, the background sprite, each text's glyph quads, slider bars), made from the table's
// layout and what the game folder offers. Where a font is missing a text becomes one stand-in box a
// line; where the texts are missing they come from the shipped key dictionary.
#pragma once

#include "base/key_lookup.h"
#include "game/char_table.h"
#include "game/game_folder.h"
#include "game/game_text.h"
#include "scene/menu_layout.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvaro {

// The `line` of a primitive that belongs to no line of the table (the clear, the background).
constexpr int kNoLine = -2;

struct ScenePrimitive {
    enum class Kind { Fill, Sprite, Glyph, Box } kind = Kind::Fill;
    std::string name;  // a sprite's texture as stored, or a glyph's atlas ("font1", "font2")
    int glyph = 0;     // a glyph's cell in its atlas
    kelvaro::Box box;
    Rgba8 colour;
    int edge = 0;         // a glyph's outline thickness; 0 for none
    std::string text;     // a stand-in box's text, UTF-8
    int line = kNoLine;   // the table line it belongs to (0..11), kTitleLine, or kNoLine
    double fontSize = 0;  // a stand-in box's font size in frame units
    bool bold = true;     // a stand-in box's font weight

    // A rectangle filled with a colour.
    static ScenePrimitive Fill(const kelvaro::Box& box, Rgba8 colour, int line = kNoLine);
    // A texture stretched over a rectangle, tinted.
    static ScenePrimitive Sprite(std::string texture, const kelvaro::Box& box, Rgba8 tint);
    // One glyph cell of an atlas, with its outline.
    static ScenePrimitive Glyph(std::string atlas, int glyph, const kelvaro::Box& box, Rgba8 colour, int edge,
                                int line);
    // A stand-in for a text line where the font is missing, in a stand-in font of that size.
    static ScenePrimitive Box(const kelvaro::Box& box, Rgba8 colour, std::string text, int line, double fontSize,
                              bool bold);
};

struct MenuScene {
    std::vector<ScenePrimitive> primitives;
    std::array<std::optional<Box>, kLineCount> lineBoxes;  // what each drawn line covers (its text, value, bars)
    std::optional<Box> titleBox;
    std::vector<std::string> warnings;  // each names the file or the key it is about
    bool usesGameFiles = false;         // a glyph or a sprite came from the game folder
    // The game's code draws this screen's look and the scene holds it (the controls list): drawn,
    // not replaced by a note that the game draws it.
    bool drawsCodeScreen = false;
    // The areas the game fills itself are drawn from its files (the map from its radar tiles): no
    // shade over them.
    bool drawsGameAreas = false;
};

// The width of a UTF-8 text in the stand-in font of a size (in frame units) and weight.
using StandInMeasure = std::function<double(const std::string& text, double fontSize, bool bold)>;

struct SceneSources {
    const GameAssets* assets = nullptr;  // null: no game folder at all
    KeyLookup dictionary;                // the shipped key texts (UTF-8), used without a readable GXT
    int currentLine = -1;                // 0..11, drawn in the highlight colour; -1 for none
    StandInMeasure measure;              // null: about 19 units a character at scale 1
    // Texts changed in the editor and not written yet (UTF-8): they are drawn in place of the GXT's.
    std::function<std::optional<std::string>(const std::string& key)> editedText;
    // The edition's character table, for the texts given in UTF-8; null: the standard table. The
    // GXT's own bytes are drawn as they are.
    const CharTable* table = nullptr;
};

MenuScene BuildMenuScene(const MenuLayout& layout, const SceneSources& sources);

// One primitive a line, as `kelvaro-cli scene` prints it: coordinates with two decimals, colours as
// four integers.
std::string SceneLine(const ScenePrimitive& primitive);

}  // namespace kelvaro
