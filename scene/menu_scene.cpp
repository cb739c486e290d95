#include "menu_scene.h"

#include "game/gxt_file.h"
#include "scene_roles.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kelvaro {

namespace {

// The clear reaches past the frame on every side.
constexpr Box kClearBox{-5, -5, kFrameWidth + 5, kFrameHeight + 5};
constexpr double kBarShadowOffset = 2;

std::string AsciiCapitals(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

Box Union(const std::optional<Box>& a, const Box& b)
{
    if (!a)
        return b;
    return {std::min(a->left, b.left), std::min(a->top, b.top), std::max(a->right, b.right), std::max(a->bottom, b.bottom)};
}

class SceneBuilder {
public:
    SceneBuilder(const MenuLayout& layout, const SceneSources& sources) : layout_(layout), sources_(sources) {}

    MenuScene Build()
    {
        scene_.primitives.push_back({ScenePrimitive::Kind::Fill, {}, 0, kClearBox, kClearColour, 0, {}, -2});
        AddBackground();
        const PlacedLine& title = layout_.title;
        if (title.drawn)
            if (const auto bytes = TextOf(title.shownKey))
                AddText(*bytes, TitleRole(), title.textX, title.y, -1, true);
        for (int i = 0; i < kLineCount; ++i)
            AddLine(layout_.lines[static_cast<std::size_t>(i)], i);
        return std::move(scene_);
    }

private:
    GameLanguage Language() const { return sources_.assets ? sources_.assets->language : GameLanguage::American; }

    void AddBackground()
    {
        if (layout_.artworkName.empty() || layout_.artwork.Empty() || !sources_.assets)
            return;
        const TxdTexture* texture = sources_.assets->FrontEndTexture(layout_.artworkName);
        if (!texture) {
            // A missing or unreadable dictionary has been warned about already.
            if (!sources_.assets->frontEnd.empty())
                scene_.warnings.push_back("the background '" + layout_.artworkName +
                                          "' is in none of models/fronten1.txd, fronten2.txd, fronten3.txd and "
                                          "fronten_pc.txd");
            return;
        }
        const Rect& r = layout_.artwork;
        scene_.primitives.push_back({ScenePrimitive::Kind::Sprite, texture->name, 0,
                                     Box{double(r.left), double(r.top), double(r.right), double(r.bottom)}, kSpriteTint, 0,
                                     {}, -2});
        scene_.usesGameFiles = true;
    }

    // A key's text in the game's bytes: from the GXT when there is a readable one (a missing key draws
    // nothing and is warned about), else from the shipped dictionary ("[KEY]" where it has none).
    std::optional<std::string> TextOf(const std::string& key)
    {
        const GameAssets* assets = sources_.assets;
        if (assets && assets->texts) {
            if (auto raw = assets->texts->Raw(key))
                return raw;
            scene_.warnings.push_back(assets->textsFile + " has no key '" + key + "'");
            return std::nullopt;
        }
        const std::string text = sources_.dictionary ? sources_.dictionary(key) : std::string();
        return Utf8ToGxt(text.empty() ? "[" + key + "]" : text);
    }

    const TxdTexture* AtlasFor(const TextRole& role) const
    {
        const GameAssets* assets = sources_.assets;
        return assets && assets->widths ? assets->FontTexture(role.atlas) : nullptr;
    }

    // Lays a text out with the game's glyphs, or as stand-in boxes without the font, and records what it covers.
    void AddText(const std::string& bytes, const TextRole& role, double x, double y, int line, bool capitals)
    {
        std::optional<Box> covered;
        if (const TxdTexture* atlas = AtlasFor(role)) {
            const GameText text =
                LayOutGameText(bytes, role.style, sources_.assets->widths->Font(role.widthSet), x, y);
            for (const GlyphQuad& g : text.glyphs)
                scene_.primitives.push_back({ScenePrimitive::Kind::Glyph, atlas->name, g.id, {g.x0, g.y0, g.x1, g.y1},
                                             g.colour, role.style.edge, {}, line});
            for (const GameTextLine& l : text.lines)
                if (l.characters > 0)
                    covered = Union(covered, {l.left, l.top, l.left + l.width, l.top + 20.0 * role.style.scaleY});
            scene_.usesGameFiles |= !text.glyphs.empty();
        } else {
            const std::vector<std::string> lines = GameTextLines(bytes);
            for (std::size_t k = 0; k < lines.size(); ++k) {
                if (lines[k].empty())
                    continue;
                const std::string shown = capitals ? AsciiCapitals(GxtToUtf8(lines[k])) : GxtToUtf8(lines[k]);
                const double width = EstimatedTextWidth(shown, role.style.scaleX);
                double left = x;
                if (role.style.align == GameAlign::Right)
                    left -= width;
                else if (role.style.align == GameAlign::Centre)
                    left -= width / 2;
                const double top = y + static_cast<double>(k) * GameLinePitch(role.style.scaleY);
                const Box box{left, top, left + width, top + 20.0 * role.style.scaleY};
                scene_.primitives.push_back({ScenePrimitive::Kind::Box, {}, 0, box, role.style.colour, 0, shown, line});
                covered = Union(covered, box);
            }
        }
        if (covered)
            Cover(line, *covered);
    }

    void Cover(int line, const Box& box)
    {
        std::optional<Box>& into = line < 0 ? scene_.titleBox : scene_.lineBoxes[static_cast<std::size_t>(line)];
        into = Union(into, box);
    }

    void AddLine(const PlacedLine& p, int i)
    {
        if (!p.drawn || p.kind == LineKind::Hidden)
            return;
        const bool current = i == sources_.currentLine && p.kind != LineKind::Label;
        std::optional<std::string> bytes;
        if (!p.shownKey.empty())
            bytes = TextOf(p.shownKey);
        else if (!p.fixedText.empty())
            bytes = Utf8ToGxt(p.fixedText);
        if (bytes) {
            if (p.kind == LineKind::Label) {
                TextRole role = LabelRole(Language());
                if (p.wrapRight > 0)
                    role.style.wrapX = p.wrapRight;
                AddText(*bytes, role, p.textX, p.y, i, false);
            } else {
                AddText(*bytes, LineRole(p, current), p.textX, p.y, i, p.capitals);
            }
        }
        if (!p.valueText.empty())
            AddText(Utf8ToGxt(p.valueText), ValueRole(p, current), p.valueBox.right, p.valueBox.top, i, true);
        for (const SliderBar& bar : p.bars) {
            const Box& b = bar.box;
            const Box shadow{b.left + kBarShadowOffset, b.top + kBarShadowOffset, b.right + kBarShadowOffset,
                             b.bottom + kBarShadowOffset};
            scene_.primitives.push_back({ScenePrimitive::Kind::Fill, {}, 0, shadow, kBarShadowColour, 0, {}, i});
            scene_.primitives.push_back({ScenePrimitive::Kind::Fill, {}, 0, b,
                                         bar.lit ? kHighlightColour : kNormalTextColour, 0, {}, i});
            Cover(i, b);
        }
    }

    const MenuLayout& layout_;
    const SceneSources& sources_;
    MenuScene scene_;
};

// A coordinate with exactly two decimals, in the C notation whatever the user's locale, never "-0.00".
std::string Coordinate(double value)
{
    double rounded = std::round(value * 100.0) / 100.0;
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

MenuScene BuildMenuScene(const MenuLayout& layout, const SceneSources& sources)
{
    return SceneBuilder(layout, sources).Build();
}

std::string SceneLine(const ScenePrimitive& p)
{
    switch (p.kind) {
    case ScenePrimitive::Kind::Fill: return "fill " + Numbers(p.box, p.colour);
    case ScenePrimitive::Kind::Sprite: return "sprite " + p.name + ' ' + Numbers(p.box, p.colour);
    case ScenePrimitive::Kind::Glyph:
        return "glyph " + p.name + ' ' + std::to_string(p.glyph) + ' ' + Numbers(p.box, p.colour) + ' ' +
               std::to_string(p.edge);
    case ScenePrimitive::Kind::Box: return "box " + Numbers(p.box, p.colour) + ' ' + p.text;
    }
    return {};
}

}  // namespace kelvaro
