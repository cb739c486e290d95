// Level 0 of a PC native texture decoded to RGBA: the block-compressed kinds (DXT1 in both block
// modes, DXT3, DXT5), the direct pixel formats and the palette ones. The caller has checked that the
// bytes hold the whole level; nothing here reads past them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kelvaro {

// An image in 8-bit R, G, B, A, rows from the top.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    const std::uint8_t* At(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

enum class PixelFormat {
    Dxt1,        // 3-colour blocks keep their transparent texels
    Dxt1Opaque,  // a 565 texture: the transparent texels of 3-colour blocks come out black and opaque
    Dxt3,
    Dxt5,
    Bgra8888,  // bytes B, G, R, A
    Bgrx8888,  // bytes B, G, R, unused: opaque
    Bgr888,    // 3 bytes B, G, R
    Rgba8888,  // bytes R, G, B, A
    Rgbx8888,  // bytes R, G, B, unused
    Argb1555,
    Rgb565,
    Argb4444,
    Xrgb555,
    Lum8,
    Pal8,  // one index byte a pixel
    Pal4,  // two indices a byte, the first pixel in the low half
};

// The bytes one row takes in an uncompressed format (a palette index counts as one byte; PAL4 packs
// two), or 0 for the block formats.
int RowBytes(PixelFormat format, int width);

// The bytes level 0 needs at the least (a row pitch may be larger).
std::size_t LevelBytes(PixelFormat format, int width, int height);

// Decodes level 0. pitch is the bytes from one row to the next (ignored for block formats); palette
// holds 4-byte R, G, B, A entries for the palette formats (an index past its end gives transparent black).
RgbaImage DecodeLevel(PixelFormat format, std::string_view bytes, int width, int height, std::size_t pitch,
                      std::string_view palette = {});

}  // namespace kelvaro
