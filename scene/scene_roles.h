// The text roles of the menu screens: which font and atlas, scale, outline, colour and wrap the game
// uses for the title, the label, a menu line, a save slot and a value.
#pragma once

#include "exe/menu_layout.h"
#include "game/game_folder.h"
#include "game/game_text.h"

namespace kelvaro {

struct TextRole {
    const char* atlas = "font2";  // the texture in models/fonts.txd
    int widthSet = 0;             // the font in data/fonts.dat
    GameTextStyle style;
};

constexpr Rgba8 kNormalTextColour{74, 90, 107, 255};
constexpr Rgba8 kHighlightColour{172, 203, 241, 255};  // the title and the current line
constexpr Rgba8 kClearColour{0, 0, 0, 255};
constexpr Rgba8 kBarShadowColour{0, 0, 0, 200};
constexpr Rgba8 kSpriteTint{255, 255, 255, 255};

TextRole TitleRole();
// The label (line 0 with action 1): the subtitle font, narrower outside American English.
TextRole LabelRole(GameLanguage language);
// A menu line, a save slot or a mission pack entry, at its own scale; the current one highlighted.
TextRole LineRole(const PlacedLine& line, bool current);
// A value right-aligned in the value column.
TextRole ValueRole(const PlacedLine& line, bool current);

GameAlign ToGameAlign(TextAlign align);

}  // namespace kelvaro
