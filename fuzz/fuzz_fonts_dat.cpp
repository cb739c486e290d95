// The fonts.dat reader on any text: it either refuses it with a Failure or gives widths for both fonts;
// it never reads outside the text (ASan watches). The text layout has a target of its own
// (fuzz_game_text), so that this one runs at the reader's speed.
#include "base/failure.h"
#include "game/fonts_dat.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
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
