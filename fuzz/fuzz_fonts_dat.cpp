// The fonts.dat reader on any text: it either refuses it with a Failure or gives widths for both fonts;
// it never reads outside the text (ASan watches). The same bytes are then laid out as a game text in
// every alignment, tokens, breaks and wrapping included.
#include "base/failure.h"
#include "game/fonts_dat.h"
#include "game/game_text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The game measures at most this many bytes of a text; longer inputs only slow the fuzzing down.
constexpr std::size_t kMeasured = 400;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    kelvaro::FontWidths widths;
    widths.prop.fill(30);
    for (const auto align : {kelvaro::TextAlign::Left, kelvaro::TextAlign::Right, kelvaro::TextAlign::Centre}) {
        kelvaro::GameTextStyle style;
        style.align = align;
        style.menuRemap = align == kelvaro::TextAlign::Right;
        style.wrapX = 200;
        style.centreSize = 100;
        style.rightWrap = 100;
        (void)kelvaro::LayOutGameText(text.substr(0, kMeasured), style, widths, 150, 10);
    }
    (void)kelvaro::GameTextLines(text.substr(0, kMeasured));
    try {
        const kelvaro::FontsDat dat = kelvaro::FontsDat::FromText(text, "fuzz.dat");
        for (int font = 0; font < 2; ++font)
            for (int glyph = -1; glyph <= 256; ++glyph)
                (void)dat.Font(font).Width(glyph);
    } catch (const kelvaro::Failure&) {
        // refused with its reason: fine
    }
    return 0;
}
