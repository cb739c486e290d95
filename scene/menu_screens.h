// What the game's code decides for each of the 44 screens, whatever its table holds: the background
// picture and its place, whether the screen is the game's own drawing, and the area it fills itself.
#pragma once

#include "exe/front_end_rules.h"

#include <string>

namespace kelvaro {

// A rectangle in frame units; right and bottom exclusive. Empty when right <= left.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool Empty() const { return right <= left || bottom <= top; }
};

// Screens whose look comes from the game's own code rather than from the table.
enum class ScreenNote { None, DrawnByGame, Transient };

struct ScreenFacts {
    const char* artworkName;  // the background sprite; "" for none
    Rect artwork;
    ScreenNote note;
    Rect gameArea;    // a part of the frame the game fills itself; empty for none
    bool titleShown;  // the map shows no title
};

// The facts of screen 0..43; a screen outside that range has none of them.
const ScreenFacts& FactsOfScreen(int screen);

}  // namespace kelvaro
