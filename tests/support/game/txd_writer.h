// Small RenderWare texture dictionaries for tests: each texture's native struct written field by field,
// so that a test can give any platform, format, palette and level bytes, valid or not.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvaro::test {

struct TxdTexturePlan {
    std::string name;
    std::string mask;
    std::uint32_t platform = 9;
    std::uint32_t rasterFlags = 0x500;  // 8888
    std::uint32_t format = 21;          // D3DFORMAT or FourCC on platform 9; hasAlpha on platform 8
    int width = 1;
    int height = 1;
    int depth = 32;
    int levelCount = -1;       // -1: the number of levels given
    std::uint8_t flags87 = 0;  // platform 9: alpha, cube, auto-mipmap, compressed bits; platform 8: DXT kind
    std::string palette;
    std::vector<std::string> levels;
};

constexpr std::uint32_t kSanAndreasStamp = 0x1803FFFF;

std::string TxdBytes(const std::vector<TxdTexturePlan>& textures, std::uint32_t stamp = kSanAndreasStamp);

// An A8R8G8B8 texture (bytes B, G, R, A) from R, G, B, A pixels, rows from the top.
TxdTexturePlan RgbaTexture(const std::string& name, int width, int height, const std::vector<std::uint8_t>& rgba);

// A block-compressed texture: kind 1, 3 or 5, platform 9, the blocks as level 0.
TxdTexturePlan DxtTexture(const std::string& name, int kind, int width, int height, const std::string& blocks,
                          bool opaque565 = false);

}  // namespace kelvaro::test
