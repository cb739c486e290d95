#include "menu_scene.h"

#include "base/ascii_case.h"
#include "game/gxt_file.h"
#include "scene/map_page.h"

#include <algorithm>
#include <iterator>

namespace kelvaro {

namespace {

// A text role of the menu screens: which font and atlas, scale, outline, colour and wrap the game uses
// for the title, the label, a menu line, a save slot and a value. Scales come from the placed line.
struct TextRole {
    const char* atlas = "font2";  // the texture in models/fonts.txd
    int widthSet = 0;             // the font in data/fonts.dat
    bool capitals = true;         // a stand-in shows the text in capitals, as the font draws it
    double standInSize = 0;       // the stand-in font's size; its letters fill most of a glyph cell
    bool standInBold = true;
    GameTextStyle style;
};

constexpr double kStandInLetterHeight = 17;  // of a 20-unit glyph cell
constexpr double kTitleStandInSize = 36;
constexpr double kLabelStandInSize = 20;

constexpr Rgba8 kNormalTextColour{74, 90, 107, 255};
constexpr Rgba8 kHighlightColour{172, 203, 241, 255};  // the title and the current line
constexpr Rgba8 kDimColour{14, 30, 47, 255};           // a line whose inputs do nothing, current or not
constexpr Rgba8 kHelperColour{255, 255, 255, 255};
constexpr Rgba8 kControlsPanel{49, 101, 148, 100};
constexpr Rgba8 kLightGrey{225, 225, 225, 255};
constexpr Rgba8 kScanBar{50, 50, 50, 255};
constexpr Rgba8 kClearColour{0, 0, 0, 255};
constexpr Rgba8 kBarShadowColour{0, 0, 0, 200};
constexpr Rgba8 kSpriteTint{255, 255, 255, 255};
constexpr double kLeftWrapX = 630;
constexpr double kRightWrapX = 10;
constexpr double kOtherLanguagesLabelScale = 0.8;  // the label is narrower outside American English

// The radio stations in the game's order, their icons in models/fronten1.txd.
constexpr const char* kRadioIcons[] = {"radio_playback", "radio_krose",        "radio_KDST",   "radio_bounce",
                                       "radio_SFUR",     "radio_RLS",          "radio_RADIOX", "radio_csr",
                                       "radio_kjah",     "radio_mastersounds", "radio_wctr",   "radio_TPLAYER"};
constexpr Rgba8 kOtherStationTint{255, 255, 255, 30};

TextRole TitleRole(const PlacedLine& title)
{
    TextRole role;
    role.capitals = title.capitals;
    role.standInSize = kTitleStandInSize;
    role.style.scaleX = title.scaleX;
    role.style.scaleY = title.scaleY;
    role.style.edge = 1;
    role.style.colour = kHighlightColour;
    role.style.wrapX = kLeftWrapX;
    return role;
}

// The label (line 0 with action 1): the subtitle font, keeping its case.
TextRole LabelRole(const PlacedLine& label, GameLanguage language)
{
    TextRole role;
    role.atlas = "font1";
    role.widthSet = 1;
    role.capitals = label.capitals;
    role.standInSize = kLabelStandInSize;
    role.standInBold = false;
    role.style.scaleX = language == GameLanguage::American ? label.scaleX : label.scaleX * kOtherLanguagesLabelScale;
    role.style.scaleY = label.scaleY;
    role.style.edge = 2;
    role.style.colour = kNormalTextColour;
    role.style.wrapX = label.wrapRight;
    return role;
}

// A menu line, a save slot or a mission pack entry; the current one highlighted.
TextRole LineRole(const PlacedLine& line, bool current)
{
    TextRole role;
    role.capitals = line.capitals;
    role.standInSize = kStandInLetterHeight * line.scaleY;
    role.style.menuRemap = true;
    role.style.scaleX = line.scaleX;
    role.style.scaleY = line.scaleY;
    role.style.edge = line.kind == LineKind::SaveSlot ? 1 : 2;
    role.style.colour = line.dimmed ? kDimColour : current ? kHighlightColour : kNormalTextColour;
    role.style.align = line.textAlign;
    role.style.wrapX = kLeftWrapX;
    role.style.centreSize = kFrameWidth;
    role.style.rightWrap = kRightWrapX;
    return role;
}

// A value right-aligned in the value column.
TextRole ValueRole(const PlacedLine& line, bool current)
{
    TextRole role = LineRole(line, current);
    role.capitals = true;
    role.style.edge = 1;
    role.style.align = TextAlign::Right;
    if (line.valueScaleX > 0) {
        role.style.scaleX = line.valueScaleX;
        role.standInSize = kStandInLetterHeight;
    }
    return role;
}

// The helper line: small white capitals without an outline, right-aligned, growing upwards.
TextRole HelperRole(const HelperLine& helper)
{
    TextRole role;
    role.standInSize = kStandInLetterHeight * helper.scaleY;
    role.style.menuRemap = true;
    role.style.scaleX = helper.scaleX;
    role.style.scaleY = helper.scaleY;
    role.style.colour = kHelperColour;
    role.style.align = TextAlign::Right;
    role.style.wrapX = kLeftWrapX;
    role.style.rightWrap = kRightWrapX;
    return role;
}

// The clear reaches past the frame on every side.
constexpr Box kClearBox{-5, -5, kFrameWidth + 5, kFrameHeight + 5};
constexpr double kBarShadowOffset = 2;

Box Union(const std::optional<Box>& a, const Box& b)
{
    if (!a)
        return b;
    return {std::min(a->left, b.left), std::min(a->top, b.top), std::max(a->right, b.right),
            std::max(a->bottom, b.bottom)};
}

class SceneBuilder {
public:
    SceneBuilder(const MenuLayout& layout, const SceneSources& sources) : layout_(layout), sources_(sources) {}

    const CharTable& Table() const { return sources_.table ? *sources_.table : CharTable::Standard(); }

    MenuScene Build()
    {
        scene_.primitives.push_back(ScenePrimitive::Fill(kClearBox, kClearColour));
        AddBackground();
        if (layout_.screen == kMapScreen)
            AddMapPage(sources_.assets, layout_.state.mapOverview, scene_);
        if (layout_.screen == kAudioSetupScreen)
            AddRadioIcons();
        if (layout_.screen == kControlsListScreen)
            AddControlsList();
        const PlacedLine& title = layout_.title;
        if (title.drawn)
            if (const auto bytes = TextOf(title.shownKey))
                AddText(*bytes, TitleRole(title), title.textX, title.y, kTitleLine);
        for (int i = 0; i < kLineCount; ++i)
            AddLine(layout_.lines[static_cast<std::size_t>(i)], i);
        AddHelper();
        if (layout_.state.scanning && layout_.screen == kUserTracksScreen)
            AddScanBox();
        scene_.drawsCodeScreen = layout_.screen == kControlsListScreen;
        scene_.drawsGameAreas = layout_.screen == kMapScreen && scene_.usesGameFiles;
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
        scene_.primitives.push_back(ScenePrimitive::Sprite(
            texture->name, Box{double(r.left), double(r.top), double(r.right), double(r.bottom)}, kSpriteTint));
        scene_.usesGameFiles = true;
    }

    // The stations in a row, small and faint, the current one large and opaque (radio off highlights
    // none); icons the game folder lacks are left out.
    void AddRadioIcons()
    {
        if (!sources_.assets)
            return;
        for (int i = 1; i <= static_cast<int>(std::size(kRadioIcons)); ++i) {
            const TxdTexture* icon = sources_.assets->FrontEndTexture(kRadioIcons[i - 1]);
            if (!icon)
                continue;
            const bool current = i == layout_.state.settings.station;
            const double left = current ? 47.0 * i - 15 : 44.0 + 47.0 * (i - 1);
            const double top = current ? 290 : 300;
            const double size = current ? 60 : 35;
            scene_.primitives.push_back(ScenePrimitive::Sprite(icon->name, {left, top, left + size, top + size},
                                                               current ? kSpriteTint : kOtherStationTint));
            scene_.usesGameFiles = true;
        }
    }

    // The controls list the game draws in code: its header, the panel, the actions on foot with the
    // first one chosen, and Back. The keys bound to each action are the user's and are not drawn.
    void AddControlsList()
    {
        static const char* const kFootRows[] = {"FEC_FIR", "FEC_NWE", "FEC_PWE", "FEC_GPF", "FEC_GPB", "FEC_CON",
                                                "FEC_COY", "FEC_FOR", "FEC_BAC", "FEC_LEF", "FEC_RIG", "FEC_ZIN",
                                                "FEC_ZOT", "FEC_EEX", "FEC_CMR", "FEC_JMP", "FEC_SPN", "FEC_TAR",
                                                "FEC_CRO", "FEC_ANS", "FEC_PDW", "FEC_LBA"};
        static const char* const kJoypadRows[] = {"FEC_LOL", "FEC_LOR", "FEC_LDU", "FEC_LUD", "FEC_CEN", "FEC_FIA"};
        const bool joypad = layout_.state.settings.controlMethod == 1;
        TextRole header = TitleRole(layout_.title);
        header.style.scaleX = 0.9;
        header.style.scaleY = 1.7;
        header.style.edge = 0;
        if (const auto bytes = TextOf("FET_CFT"))
            AddText(*bytes, header, 48, 11, kNoLine);
        header.style.align = TextAlign::Right;
        header.style.rightWrap = kRightWrapX;
        if (const auto bytes = TextOf(joypad ? "FET_CCN" : "FET_SCN"))
            AddText(*bytes, header, 592, 11, kNoLine);
        scene_.primitives.push_back(ScenePrimitive::Fill({20, 50, 620, 398}, kControlsPanel));

        std::vector<const char*> rows(std::begin(kFootRows), std::end(kFootRows));
        if (joypad)
            rows.insert(rows.end(), std::begin(kJoypadRows), std::end(kJoypadRows));
        const double pitch = joypad ? 11 : 15;
        PlacedLine row;
        row.scaleX = 0.4;
        row.scaleY = 0.6;
        row.textAlign = TextAlign::Left;
        TextRole role = LineRole(row, false);
        role.style.edge = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const double y = 69 + static_cast<double>(i) * pitch;
            if (i == 0)  // the chosen row
                scene_.primitives.push_back(ScenePrimitive::Fill({260, y + 1, 620, y + 11}, kHighlightColour));
            if (const auto bytes = TextOf(rows[i]))
                AddText(*bytes, role, 40, y, kNoLine);
        }
        PlacedLine back;
        back.scaleX = 0.7;
        back.textAlign = TextAlign::Left;
        TextRole backRole = LineRole(back, false);
        backRole.style.edge = 0;
        if (const auto bytes = TextOf("FEDS_TB"))
            AddText(*bytes, backRole, 33, 410, kNoLine);
    }

    // A key's text in the game's bytes: from the GXT when there is a readable one (a missing key draws
    // nothing and is warned about), else from the shipped dictionary ("[KEY]" where it has none).
    std::optional<std::string> TextOf(const std::string& key)
    {
        if (sources_.editedText)
            if (const std::optional<std::string> edited = sources_.editedText(key))
                return Table().ToBytesOrMarks(*edited);
        const GameAssets* assets = sources_.assets;
        if (assets && assets->texts) {
            if (auto raw = assets->texts->Raw(key))
                return raw;
            scene_.warnings.push_back(assets->textsFile + " has no key '" + key + "'");
            return std::nullopt;
        }
        const std::string text = sources_.dictionary ? sources_.dictionary(key) : std::string();
        return Table().ToBytesOrMarks(text.empty() ? "[" + key + "]" : text);
    }

    const TxdTexture* AtlasFor(const TextRole& role) const
    {
        const GameAssets* assets = sources_.assets;
        return assets && assets->widths ? assets->FontTexture(role.atlas) : nullptr;
    }

    // Lays a text out with the game's glyphs, or as stand-in boxes without the font, and records what it covers.
    void AddText(const std::string& bytes, const TextRole& role, double x, double y, int line)
    {
        std::optional<Box> covered;
        if (const TxdTexture* atlas = AtlasFor(role)) {
            const GameText text = LayOutGameText(bytes, role.style, sources_.assets->widths->Font(role.widthSet), x, y);
            for (const GlyphQuad& g : text.glyphs)
                scene_.primitives.push_back(ScenePrimitive::Glyph(atlas->name, g.id, {g.x0, g.y0, g.x1, g.y1}, g.colour,
                                                                  role.style.edge, line));
            for (const GameTextLine& l : text.lines)
                if (l.characters > 0)
                    covered = Union(covered, {l.left, l.top, l.left + l.width, l.top + CellHeight(role.style.scaleY)});
            scene_.usesGameFiles |= !text.glyphs.empty();
        } else {
            const std::vector<std::string> lines = StandInLines(bytes, role, x);
            for (std::size_t k = 0; k < lines.size(); ++k) {
                if (lines[k].empty())
                    continue;
                const double width = StandInWidth(lines[k], role);
                const double left = LeftEdgeAt(x, width, role.style.align);
                const double top = y + static_cast<double>(k) * LinePitch(role.style.scaleY);
                const Box box{left, top, left + width, top + CellHeight(role.style.scaleY)};
                scene_.primitives.push_back(
                    ScenePrimitive::Box(box, role.style.colour, lines[k], line, role.standInSize, role.standInBold));
                covered = Union(covered, box);
            }
        }
        if (covered)
            Cover(line, *covered);
    }

    double StandInWidth(const std::string& shown, const TextRole& role) const
    {
        return sources_.measure ? sources_.measure(shown, role.standInSize, role.standInBold)
                                : EstimatedTextWidth(shown, role.style.scaleX);
    }

    // A text's lines as a stand-in shows them (UTF-8, in capitals where the font draws them): split at
    // `~n~` and wrapped where the game would wrap it, measured in the stand-in font.
    std::vector<std::string> StandInLines(const std::string& bytes, const TextRole& role, double x) const
    {
        std::vector<std::string> lines;
        for (const std::string& forced : GameTextLines(bytes)) {
            const std::string shown = role.capitals ? AsciiUppered(Table().ToUtf8(forced)) : Table().ToUtf8(forced);
            std::string current;
            for (std::size_t at = 0; at <= shown.size();) {
                const std::size_t space = std::min(shown.find(' ', at), shown.size());
                const std::string word = shown.substr(at, space - at);
                const std::string longer = at == 0 ? word : current + ' ' + word;
                if (!current.empty() && !word.empty() && PassesWrap(role.style, x, StandInWidth(longer, role))) {
                    lines.push_back(current);
                    current = word;
                } else {
                    current = longer;
                }
                at = space + 1;
            }
            lines.push_back(current);
        }
        return lines;
    }

    void Cover(int line, const Box& box)
    {
        if (line == kNoLine)  // the helper line belongs to no line of the table
            return;
        std::optional<Box>& into =
            line == kTitleLine ? scene_.titleBox : scene_.lineBoxes[static_cast<std::size_t>(line)];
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
            bytes = Table().ToBytesOrMarks(p.fixedText);
        if (bytes) {
            const TextRole role = p.kind == LineKind::Label ? LabelRole(p, Language()) : LineRole(p, current);
            AddText(*bytes, role, p.textX, p.y, i);
        }
        std::optional<std::string> value;
        if (!p.valueKey.empty())
            value = TextOf(p.valueKey);
        else if (!p.valueText.empty())
            value = Table().ToBytesOrMarks(p.valueText);
        if (value)
            AddText(*value, ValueRole(p, current), p.valueBox.right, p.valueBox.top, i);
        for (const SliderBar& bar : p.bars) {
            const Box& b = bar.box;
            const Box shadow{b.left + kBarShadowOffset, b.top + kBarShadowOffset, b.right + kBarShadowOffset,
                             b.bottom + kBarShadowOffset};
            scene_.primitives.push_back(ScenePrimitive::Fill(shadow, kBarShadowColour, i));
            scene_.primitives.push_back(ScenePrimitive::Fill(b, bar.lit ? kHighlightColour : kNormalTextColour, i));
            Cover(i, b);
        }
    }

    // The message box over the page while the user tracks are scanned: the message centred, the bar
    // with its square at the start of its run.
    void AddScanBox()
    {
        scene_.primitives.push_back(ScenePrimitive::Fill({95, 125, 545, 283}, kClearColour));
        if (const auto bytes = TextOf("FEA_SMP")) {
            TextRole role;
            role.atlas = "font1";
            role.widthSet = 1;
            role.capitals = false;
            role.standInSize = kLabelStandInSize;
            role.standInBold = false;
            role.style.scaleX = 0.56;
            role.style.scaleY = 1.0;
            role.style.colour = kLightGrey;
            role.style.align = TextAlign::Centre;
            role.style.centreSize = 430;
            const double lines = static_cast<double>(GameTextLines(*bytes).size());
            AddText(*bytes, role, 320, lines <= 1 ? 190 : 200 - 9 * lines, kNoLine);
        }
        scene_.primitives.push_back(ScenePrimitive::Fill({270, 246, 375, 251}, kScanBar));
        scene_.primitives.push_back(ScenePrimitive::Fill({270, 246, 275, 251}, kLightGrey));
    }

    void AddHelper()
    {
        const HelperLine& helper = layout_.helper;
        if (helper.key.empty())
            return;
        const std::optional<std::string> bytes = TextOf(helper.key);
        if (!bytes)
            return;
        const TextRole role = HelperRole(helper);
        const std::size_t lines = GameTextLines(*bytes).size();
        const double top = helper.bottom - CellHeight(helper.scaleY) -
                           static_cast<double>(lines > 0 ? lines - 1 : 0) * LinePitch(helper.scaleY);
        AddText(*bytes, role, helper.right, top, kNoLine);
    }

    const MenuLayout& layout_;
    const SceneSources& sources_;
    MenuScene scene_;
};

}  // namespace

MenuScene BuildMenuScene(const MenuLayout& layout, const SceneSources& sources)
{
    return SceneBuilder(layout, sources).Build();
}

}  // namespace kelvaro
