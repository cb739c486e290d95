// data/fonts.dat files for tests, in the shape of the game's own: comments, then per font its id, the
// 26 lines of 8 proportional widths (each ending in a comment), the unproportional width and the
// replacement space.
#pragma once

#include <array>
#include <string>

namespace kelvaro::test {

struct FontsDatFont {
    std::array<int, 208> prop{};
    int unprop = 27;
    int replacementSpace = 14;
};

std::string FontsDatText(const std::array<FontsDatFont, 2>& fonts);

}  // namespace kelvaro::test
