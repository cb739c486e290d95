/*
 * Turns one level of a texture into RGBA pixels and tells how many bytes such a level needs.
 * DecodeLevel takes one of two paths: block formats are unpacked 4 x 4 texels at a time by
 * ColourBlock, after which Dxt3Alpha or Dxt5Alpha puts in the alpha, and the other formats go
 * pixel by pixel through Pixel. The level's length is not tested while decoding, so a caller must
 * first hold its bytes against LevelBytes. No state is kept between calls.
 */
#include "texture_decoding.h"

#include "base/hex_text.h"
#include "base/little_endian.h"

#include <array>
#include <cstring>

namespace kelvaro {

namespace {

using Texel = std::array<std::uint8_t, 4>;
// DecodeLevel copies a row of four texels with one 16-byte memcpy, which would go wrong if there
// were padding between them.
static_assert(sizeof(std::array<Texel, 16>) == 64, "a block's texels lie in one run of bytes");

// An n-bit channel widened to 8 bits as v * 255 / (2^n - 1).
std::uint8_t Widen(unsigned value, unsigned bits)
{
    // The mask drops the bits above the channel, so callers may pass a word that is only shifted.
    // Five bits of 16 become 16 * 255 / 31 = 131, rounded down.
    const unsigned max = (1u << bits) - 1;
    return static_cast<std::uint8_t>((value & max) * 255 / max);
}

Texel From565(unsigned v)
{
    return {static_cast<std::uint8_t>((v >> 11 & 31) * 255 / 31), static_cast<std::uint8_t>((v >> 5 & 63) * 255 / 63),
            static_cast<std::uint8_t>((v & 31) * 255 / 31), 255};
}

// (a * wa + b * wb) / (wa + wb) a channel; the weights are constants, so the division is one.
template <unsigned wa, unsigned wb>
Texel Mix(const Texel& a, const Texel& b)
{
    // Each channel is rounded down: 255 and 0 mixed 2 to 1 give 170, and 1 to 2 give 85.
    constexpr unsigned sum = wa + wb;
    return {static_cast<std::uint8_t>((a[0] * wa + b[0] * wb) / sum),
            static_cast<std::uint8_t>((a[1] * wa + b[1] * wb) / sum),
            static_cast<std::uint8_t>((a[2] * wa + b[2] * wb) / sum), 255};
}

// The 16 texels of a colour block (8 bytes). threeColourMode allows the 3-colour form when c0 <= c1;
// transparent says whether its fourth colour is transparent black or opaque black.
std::array<Texel, 16> ColourBlock(std::string_view b, bool threeColourMode, bool transparent)
{
    const unsigned c0 = ReadU16(b, 0);
    const unsigned c1 = ReadU16(b, 2);
    const std::uint32_t indices = ReadU32(b, 4);
    std::array<Texel, 4> colours{From565(c0), From565(c1), {}, {}};
    // The order of the two stored colours selects the form, equal ones counting as the 3-colour
    // form. DXT3 and DXT5 pass threeColourMode as false, so their blocks have four colours
    // whatever the order.
    if (c0 > c1 || !threeColourMode) {
        colours[2] = Mix<2, 1>(colours[0], colours[1]);
        colours[3] = Mix<1, 2>(colours[0], colours[1]);
    } else {
        colours[2] = Mix<1, 1>(colours[0], colours[1]);
        colours[3] = {0, 0, 0, static_cast<std::uint8_t>(transparent ? 0 : 255)};
    }
    std::array<Texel, 16> texels{};
    // Two bits a texel, row by row from the lowest: texel 5, the second of the second row, uses
    // bits 10 and 11.
    for (int i = 0; i < 16; ++i)
        texels[static_cast<std::size_t>(i)] = colours[(indices >> (2 * i)) & 3];
    return texels;
}

// Takes the whole 16-byte block, whose first half holds 4 bits of alpha a texel, and replaces the
// 255 that ColourBlock left. Multiplying by 17 spreads 0..15 evenly over 0..255, so 8 becomes 136.
void Dxt3Alpha(std::string_view b, std::array<Texel, 16>& texels)
{
    const std::uint64_t bits = ReadU32(b, 0) | static_cast<std::uint64_t>(ReadU32(b, 4)) << 32;
    for (int i = 0; i < 16; ++i)
        texels[static_cast<std::size_t>(i)][3] = static_cast<std::uint8_t>(((bits >> (4 * i)) & 0xF) * 17);
}

void Dxt5Alpha(std::string_view b, std::array<Texel, 16>& texels)
{
    const unsigned a0 = static_cast<unsigned char>(b[0]);
    const unsigned a1 = static_cast<unsigned char>(b[1]);
    std::array<unsigned, 8> alphas{a0, a1};
    // The order of the end values selects the table. With 255 and 0 the six steps between run from
    // 218 down to 36; with 0 and 255 there are four steps, 51 to 204, and the last two places are
    // a fixed 0 and 255.
    if (a0 > a1) {
        for (unsigned k = 2; k < 8; ++k)
            alphas[k] = ((8 - k) * a0 + (k - 1) * a1) / 7;
    } else {
        for (unsigned k = 2; k < 6; ++k)
            alphas[k] = ((6 - k) * a0 + (k - 1) * a1) / 5;
        alphas[6] = 0;
        alphas[7] = 255;
    }
    // The 3-bit indices cross byte borders (texel 2 has bits 6 to 8), so the six bytes are joined
    // into one number before any is taken out.
    std::uint64_t bits = 0;
    for (int i = 0; i < 6; ++i)
        bits |= static_cast<std::uint64_t>(static_cast<unsigned char>(b[static_cast<std::size_t>(2 + i)])) << (8 * i);
    for (int i = 0; i < 16; ++i)
        texels[static_cast<std::size_t>(i)][3] = static_cast<std::uint8_t>(alphas[(bits >> (3 * i)) & 7]);
}

// One pixel of an uncompressed format at its first byte.
Texel Pixel(PixelFormat format, const unsigned char* p, std::string_view palette, int index)
{
    auto u8 = [](unsigned v) { return static_cast<std::uint8_t>(v); };
    // A lambda, so that the two bytes are read only in the cases that call it: a 1-byte pixel at
    // the end of the level has no second one.
    const auto word = [p] { return unsigned{ReadU16(p)}; };  // the 2-byte formats only
    switch (format) {
    case PixelFormat::Bgra8888: return {p[2], p[1], p[0], p[3]};
    case PixelFormat::Bgrx8888:
    case PixelFormat::Bgr888: return {p[2], p[1], p[0], 255};
    case PixelFormat::Rgba8888: return {p[0], p[1], p[2], p[3]};
    case PixelFormat::Rgbx8888: return {p[0], p[1], p[2], 255};
    case PixelFormat::Argb1555: {
        const unsigned w = word();
        return {Widen(w >> 10, 5), Widen(w >> 5, 5), Widen(w, 5), u8(w & 0x8000 ? 255 : 0)};
    }
    case PixelFormat::Xrgb555: {
        const unsigned w = word();
        return {Widen(w >> 10, 5), Widen(w >> 5, 5), Widen(w, 5), 255};
    }
    case PixelFormat::Rgb565: return From565(word());
    case PixelFormat::Argb4444: {
        const unsigned w = word();
        return {Widen(w >> 8, 4), Widen(w >> 4, 4), Widen(w, 4), Widen(w >> 12, 4)};
    }
    case PixelFormat::Lum8: return {p[0], p[0], p[0], 255};
    case PixelFormat::Pal8:
    case PixelFormat::Pal4: {
        const std::size_t at = static_cast<std::size_t>(index) * 4;
        // In a 16-entry palette of 64 bytes index 15 ends exactly at 64 and is read; index 16
        // would end at 68.
        if (at + 4 > palette.size())
            return {0, 0, 0, 0};
        return {u8(static_cast<unsigned char>(palette[at])), u8(static_cast<unsigned char>(palette[at + 1])),
                u8(static_cast<unsigned char>(palette[at + 2])), u8(static_cast<unsigned char>(palette[at + 3]))};
    }
    default: return {0, 0, 0, 0};
    }
}

int BytesPerPixel(PixelFormat format)
{
    switch (format) {
    case PixelFormat::Bgra8888:
    case PixelFormat::Bgrx8888:
    case PixelFormat::Rgba8888:
    case PixelFormat::Rgbx8888: return 4;
    case PixelFormat::Bgr888: return 3;
    case PixelFormat::Argb1555:
    case PixelFormat::Rgb565:
    case PixelFormat::Argb4444:
    case PixelFormat::Xrgb555: return 2;
    // PAL4 and the block formats also land here, but RowBytes deals with them before it asks.
    default: return 1;
    }
}

bool IsBlockFormat(PixelFormat format)
{
    return format == PixelFormat::Dxt1 || format == PixelFormat::Dxt1Opaque || format == PixelFormat::Dxt3 ||
           format == PixelFormat::Dxt5;
}

}  // namespace

int RowBytes(PixelFormat format, int width)
{
    if (IsBlockFormat(format))
        return 0;
    // Rounded up, so a row of 5 pixels takes 3 bytes.
    if (format == PixelFormat::Pal4)
        return (width + 1) / 2;
    return width * BytesPerPixel(format);
}

std::size_t LevelBytes(PixelFormat format, int width, int height)
{
    if (IsBlockFormat(format)) {
        // Part blocks are stored whole: 10 x 6 texels make 3 x 2 blocks, 48 bytes in DXT1 and 96
        // in DXT5.
        const std::size_t blocks =
            static_cast<std::size_t>((width + 3) / 4) * static_cast<std::size_t>((height + 3) / 4);
        return blocks * (format == PixelFormat::Dxt1 || format == PixelFormat::Dxt1Opaque ? 8 : 16);
    }
    return static_cast<std::size_t>(RowBytes(format, width)) * static_cast<std::size_t>(height);
}

RgbaImage DecodeLevel(PixelFormat format, std::string_view bytes, int width, int height, std::size_t pitch,
                      std::string_view palette)
{
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    auto put = [&](int x, int y, const Texel& t) {
        std::uint8_t* to = &image.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        for (int c = 0; c < 4; ++c)
            to[c] = t[static_cast<std::size_t>(c)];
    };
    if (IsBlockFormat(format)) {
        const bool dxt1 = format == PixelFormat::Dxt1 || format == PixelFormat::Dxt1Opaque;
        const std::size_t blockSize = dxt1 ? 8 : 16;
        const int across = (width + 3) / 4;
        for (int by = 0; by < (height + 3) / 4; ++by)
            for (int bx = 0; bx < across; ++bx) {
                const std::string_view block =
                    bytes.substr((static_cast<std::size_t>(by) * across + bx) * blockSize, blockSize);
                // In the 16-byte kinds the colours are the second half of the block. This must run
                // before the alpha functions, since it sets all four channels.
                std::array<Texel, 16> texels = dxt1 ? ColourBlock(block, true, format == PixelFormat::Dxt1)
                                                    : ColourBlock(block.substr(8), false, false);
                if (format == PixelFormat::Dxt3)
                    Dxt3Alpha(block, texels);
                else if (format == PixelFormat::Dxt5)
                    Dxt5Alpha(block, texels);
                // The row copy is only for blocks wholly inside the image; at the right edge it
                // would spill into the next row, at the bottom past the end. At width 10 the third
                // block covers columns 8 to 11, so it goes through the loop below, which keeps 8
                // and 9.
                if (bx * 4 + 4 <= width && by * 4 + 4 <= height) {
                    for (int r = 0; r < 4; ++r)  // a whole block: four rows of four texels
                        std::memcpy(&image.pixels[(static_cast<std::size_t>(by * 4 + r) * width + bx * 4) * 4],
                                    texels[static_cast<std::size_t>(r) * 4].data(), 16);
                    continue;
                }
                // A level smaller than a block, or the last row and column of blocks, is cropped.
                for (int i = 0; i < 16; ++i) {
                    const int x = bx * 4 + i % 4;
                    const int y = by * 4 + i / 4;
                    if (x < width && y < height)
                        put(x, y, texels[static_cast<std::size_t>(i)]);
                }
            }
        return image;
    }
    const int bpp = BytesPerPixel(format);
    for (int y = 0; y < height; ++y) {
        // Stepping by pitch skips any padding after a row's pixels.
        const auto* row = reinterpret_cast<const unsigned char*>(bytes.data()) + static_cast<std::size_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            if (format == PixelFormat::Pal4) {
                // Pixels 6 and 7 share byte 3 of the row; if it is 0x2A, their indices are 10 and
                // 2.
                const unsigned byte = row[x / 2];
                put(x, y, Pixel(format, row, palette, static_cast<int>(x % 2 ? byte >> 4 : byte & 0xF)));
            } else {
                const unsigned char* p = row + static_cast<std::size_t>(x) * bpp;
                // The last argument matters to PAL8 alone, where the pixel's byte is its palette
                // index.
                put(x, y, Pixel(format, p, palette, p[0]));
            }
        }
    }
    return image;
}

}  // namespace kelvaro
