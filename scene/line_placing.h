// Placing a line by hand on the frame: where a dragged or nudged line lands. The place is the line's
// anchor as the table holds it (a centred line's X is its centre).
#pragma once

#include "menu_layout.h"

#include <optional>
#include <vector>

namespace kelvaro {

// A line's anchor comes this close to another line's X or Y, and snaps to it.
constexpr int kSnapDistance = 3;

// The X and Y values of the other lines a dragged line may snap to: every drawn line's anchor but the
// line's own and those of the lines the game places after it (they move with it). The title and the
// label stand where the game puts them and are no targets either.
struct SnapTargets {
    std::vector<int> xs;
    std::vector<int> ys;
};
SnapTargets SnapTargetsFor(const MenuLayout& layout, int line);

struct LinePlace {
    int x = 0;
    int y = 0;
    std::optional<int> guideX;  // the X it snapped to, for a guide line
    std::optional<int> guideY;
};

// The place for a wanted anchor: kept inside the frame and off 0 (a single 0 coordinate is the trap
// the preview warns about, so 1 stands for it), then snapped to the nearest target within
// kSnapDistance on each axis when snap is on.
LinePlace PlaceLine(int x, int y, const SnapTargets& targets, bool snap);

// Lines a user may move on the frame: drawn, and not the label (the game places it itself).
bool IsMovableLine(const MenuLayout& layout, int line);

}  // namespace kelvaro
