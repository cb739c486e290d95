// The game's text layout on any bytes: tokens, breaks and wrapping in every alignment, with the menu's
// character remap; it never reads outside the text (ASan watches).
#include "game/game_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The game measures at most this many bytes of a text; longer inputs only slow the fuzzing down.
constexpr std::size_t kMeasured = 400;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), std::min(size, kMeasured));
    kelvaro::FontWidths widths;
    widths.prop.fill(30);
    for (const auto align : {kelvaro::TextAlign::Left, kelvaro::TextAlign::Right, kelvaro::TextAlign::Centre}) {
        kelvaro::GameTextStyle style;
        style.align = align;
        style.menuRemap = align == kelvaro::TextAlign::Right;
        style.wrapX = 200;
        style.centreSize = 100;
        style.rightWrap = 100;
        (void)kelvaro::LayOutGameText(text, style, widths, 150, 10);
    }
    (void)kelvaro::GameTextLines(text);
    return 0;
}
