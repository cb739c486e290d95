// The line actions (a line's first byte) that decide how the game walks a table, and the target byte
// that means "go back". Other actions are settings, file actions and the like.
#pragma once

namespace kelvaro {

constexpr int kActionEmpty = 0;  // the keys stop before the first such line
constexpr int kActionLabel = 1;  // shown, never current through the keys on line 0, never hovered
constexpr int kActionBack = 2;   // goes to the parent
constexpr int kActionYes = 3;    // 3, 4 and 5 go to the line's target
constexpr int kActionNo = 4;
constexpr int kActionMenu = 5;
constexpr int kActionSkip = 20;  // walked over by Up and Down
constexpr int kActionBackUnchecked = 55;
constexpr int kGoBackTarget = 254;  // a 3/4/5 line's target that goes back

// The type byte (after the key) of an option line: only there do Left and Right change the setting.
constexpr int kOptionLineType = 12;

// A slider line draws 16 bars.
constexpr int kSliderBars = 16;

}  // namespace kelvaro
