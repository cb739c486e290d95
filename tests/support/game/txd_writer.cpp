/*
 * Writes RenderWare texture dictionaries as nested chunks, built from the inside out because a
 * chunk's size must be known before its header is written. A texture plan becomes a native struct,
 * which is wrapped with an empty extension chunk, and the dictionary chunk encloses the textures
 * after a count. The same stamp goes into the whole tree. The two plan makers fill in the fields
 * for plain and block-compressed pixels.
 */
#include "txd_writer.h"

#include "le_writing.h"

namespace kelvaro::test {

namespace {

// The size field counts the payload alone, without the 12 header bytes.
std::string Chunk(std::uint32_t type, const std::string& payload, std::uint32_t stamp)
{
    std::string out;
    PutU32(out, type);
    PutU32(out, static_cast<std::uint32_t>(payload.size()));
    PutU32(out, stamp);
    return out + payload;
}

// A name of 32 or more characters fills the field and leaves no closing zero.
std::string Name32(const std::string& name)
{
    std::string field = name.substr(0, 32);
    field.resize(32, '\0');
    return field;
}

std::string NativeStruct(const TxdTexturePlan& t)
{
    std::string s;
    PutU32(s, t.platform);
    PutU32(s, 0x1102);  // linear filter, wrap addressing
    s += Name32(t.name);
    s += Name32(t.mask);
    PutU32(s, t.rasterFlags);
    PutU32(s, t.format);
    PutU16(s, static_cast<std::uint32_t>(t.width));
    PutU16(s, static_cast<std::uint32_t>(t.height));
    s.push_back(static_cast<char>(t.depth));
    // A count of 0 or more is written as given, so a test can make it disagree with the levels
    // that follow.
    s.push_back(static_cast<char>(t.levelCount < 0 ? static_cast<int>(t.levels.size()) : t.levelCount));
    s.push_back(4);  // a texture raster
    s.push_back(static_cast<char>(t.flags87));
    s += t.palette;
    for (const std::string& level : t.levels) {
        PutU32(s, static_cast<std::uint32_t>(level.size()));
        s += level;
    }
    return s;
}

}  // namespace

std::string TxdBytes(const std::vector<TxdTexturePlan>& textures, std::uint32_t stamp)
{
    std::string info;
    PutU16(info, static_cast<std::uint32_t>(textures.size()));
    PutU16(info, 2);  // D3D9
    std::string payload = Chunk(0x01, info, stamp);
    for (const TxdTexturePlan& t : textures)
        payload += Chunk(0x15, Chunk(0x01, NativeStruct(t), stamp) + Chunk(0x03, "", stamp), stamp);
    payload += Chunk(0x03, "", stamp);
    return Chunk(0x16, payload, stamp);
}

TxdTexturePlan RgbaTexture(const std::string& name, int width, int height, const std::vector<std::uint8_t>& rgba)
{
    TxdTexturePlan t;
    t.name = name;
    t.width = width;
    t.height = height;
    t.flags87 = 1;  // has alpha
    std::string level;
    // Swaps red and blue; the bound i + 3 drops an incomplete last pixel.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        level += std::string{static_cast<char>(rgba[i + 2]), static_cast<char>(rgba[i + 1]), static_cast<char>(rgba[i]),
                             static_cast<char>(rgba[i + 3])};
    t.levels = {level};
    return t;
}

TxdTexturePlan DxtTexture(const std::string& name, int kind, int width, int height, const std::string& blocks,
                          bool opaque565)
{
    TxdTexturePlan t;
    t.name = name;
    t.width = width;
    t.height = height;
    t.depth = kind == 1 ? 16 : 32;
    t.rasterFlags = kind == 1 ? (opaque565 ? 0x200 : 0x100) : 0x300;
    // The kind is added to the character '0' in the top byte: kind 1 gives 0x31545844, stored as
    // the bytes "DXT1".
    t.format = 0x30545844u + (static_cast<std::uint32_t>(kind) << 24);  // "DXTn"
    t.flags87 = 8 | (opaque565 ? 0 : 1);
    t.levels = {blocks};
    return t;
}

}  // namespace kelvaro::test
