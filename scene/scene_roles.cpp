/*
 * Fills in a text style for each role on a menu screen. The title and the label have fixed scales,
 * while lines and values take theirs from the placed line. ValueRole builds on LineRole, so a
 * change there reaches the values too.
 */
#include "scene_roles.h"

namespace kelvaro {

namespace {

constexpr double kLeftWrapX = 630;
constexpr double kLabelWrapX = 600;
constexpr double kRightWrapX = 10;

}  // namespace

GameAlign ToGameAlign(TextAlign align)
{
    switch (align) {
    case TextAlign::Left: return GameAlign::Left;
    case TextAlign::Right: return GameAlign::Right;
    case TextAlign::Centre: return GameAlign::Centre;
    }
    return GameAlign::Centre;
}

TextRole TitleRole()
{
    TextRole role;
    role.style.scaleX = 1.3;
    role.style.scaleY = 2.1;
    role.style.edge = 1;
    role.style.colour = kHighlightColour;
    role.style.wrapX = kLeftWrapX;
    return role;
}

TextRole LabelRole(GameLanguage language)
{
    TextRole role;
    // Atlas and width set change together, so that the glyphs are spaced by the widths of their
    // own font.
    role.atlas = "font1";
    role.widthSet = 1;
    // Outside American the width scale is 0.49 * 0.8 = 0.392; the height stays 1.2.
    role.style.scaleX = language == GameLanguage::American ? 0.49 : 0.49 * 0.8;
    role.style.scaleY = 1.2;
    role.style.edge = 2;
    role.style.colour = kNormalTextColour;
    role.style.wrapX = kLabelWrapX;
    return role;
}

TextRole LineRole(const PlacedLine& line, bool current)
{
    TextRole role;
    role.style.menuRemap = true;
    role.style.scaleX = line.scaleX;
    role.style.scaleY = line.scaleY;
    role.style.edge = line.kind == LineKind::SaveSlot ? 1 : 2;
    role.style.colour = current ? kHighlightColour : kNormalTextColour;
    role.style.align = ToGameAlign(line.textAlign);
    role.style.wrapX = kLeftWrapX;
    role.style.centreSize = kFrameWidth;
    role.style.rightWrap = kRightWrapX;
    return role;
}

TextRole ValueRole(const PlacedLine& line, bool current)
{
    // Scale, colour and wraps come from the line; outline and alignment are then replaced,
    // whatever the line's kind.
    TextRole role = LineRole(line, current);
    role.style.edge = 1;
    role.style.align = GameAlign::Right;
    return role;
}

}  // namespace kelvaro
