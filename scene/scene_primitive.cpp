/*
 * Makes the scene's primitives and prints them as text. Sprite, Glyph and Box start from Fill,
 * which sets the rectangle, colour and line, then change the kind and add their own fields; the
 * rest keep the struct's defaults. SceneLine uses that kind to choose which fields to print.
 */
#include "menu_scene.h"

#include <charconv>
#include <cmath>

namespace kelvaro {

namespace {

// A coordinate with exactly two decimals, in the C notation whatever the user's locale, never "-0.00".
std::string Coordinate(double value)
{
    // Rounds before printing so that halves go away from zero: 0.125 becomes 12.5, then 13, and
    // prints as 0.13.
    double rounded = std::round(value * 100.0) / 100.0;
    // A small negative such as -0.004 rounds to -0.0, which compares equal to 0; assigning a plain
    // 0 drops its sign.
    if (rounded == 0)
        rounded = 0;
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, rounded, std::chars_format::fixed, 2);
    return std::string(text, result.ptr);
}

std::string Numbers(const Box& box, const Rgba8& colour)
{
    return Coordinate(box.left) + ' ' + Coordinate(box.top) + ' ' + Coordinate(box.right) + ' ' +
           Coordinate(box.bottom) + ' ' + std::to_string(colour.r) + ' ' + std::to_string(colour.g) + ' ' +
           std::to_string(colour.b) + ' ' + std::to_string(colour.a);
}

}  // namespace

ScenePrimitive ScenePrimitive::Fill(const kelvaro::Box& box, Rgba8 colour, int line)
{
    ScenePrimitive p;
    p.kind = Kind::Fill;
    p.box = box;
    p.colour = colour;
    p.line = line;
    return p;
}

// Takes no line, so the sprite keeps Fill's default, kNoLine.
ScenePrimitive ScenePrimitive::Sprite(std::string texture, const kelvaro::Box& box, Rgba8 tint)
{
    ScenePrimitive p = Fill(box, tint);
    p.kind = Kind::Sprite;
    p.name = std::move(texture);
    return p;
}

ScenePrimitive ScenePrimitive::Glyph(std::string atlas, int glyph, const kelvaro::Box& box, Rgba8 colour, int edge,
                                     int line)
{
    ScenePrimitive p = Fill(box, colour, line);
    p.kind = Kind::Glyph;
    p.name = std::move(atlas);
    p.glyph = glyph;
    p.edge = edge;
    return p;
}

// The rectangle's type needs its namespace here, because inside the struct Box alone names this
// function.
ScenePrimitive ScenePrimitive::Box(const kelvaro::Box& box, Rgba8 colour, std::string text, int line, double fontSize,
                                   bool bold)
{
    ScenePrimitive p = Fill(box, colour, line);
    p.kind = Kind::Box;
    p.text = std::move(text);
    p.fontSize = fontSize;
    p.bold = bold;
    return p;
}

std::string SceneLine(const ScenePrimitive& p)
{
    switch (p.kind) {
    case ScenePrimitive::Kind::Fill: return "fill " + Numbers(p.box, p.colour);
    case ScenePrimitive::Kind::Sprite: return "sprite " + p.name + ' ' + Numbers(p.box, p.colour);
    case ScenePrimitive::Kind::Glyph:
        return "glyph " + p.name + ' ' + std::to_string(p.glyph) + ' ' + Numbers(p.box, p.colour) + ' ' +
               std::to_string(p.edge);
    // The text goes last because it may hold spaces; font size and weight are not printed.
    case ScenePrimitive::Kind::Box: return "box " + Numbers(p.box, p.colour) + ' ' + p.text;
    }
    return {};
}

}  // namespace kelvaro
