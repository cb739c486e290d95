#include "txd_file.h"

#include "base/ascii_case.h"
#include "base/careful_file.h"
#include "base/failure.h"
#include "base/hex_text.h"
#include "base/input_file.h"
#include "base/little_endian.h"
#include "base/positioned_bytes.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <optional>

namespace kelvaro {

struct TxdTexture::Level {
    std::shared_ptr<const PositionedBytes> source;  // kept while a texture refers to it
    std::uint64_t levelsAt = 0;                     // level 0's 4-byte size, the levels following it
    std::uint64_t structEnd = 0;                    // one past the texture's struct: no level passes it
    std::size_t firstSize = 0;                      // level 0's bytes, checked when it was indexed
    int levelCount = 1;
    std::string palette;
    PixelFormat format = PixelFormat::Bgra8888;
    std::mutex mutex;
    std::map<int, RgbaImage> images;  // decoded levels by index; std::map keeps them in place
    std::atomic<bool> decoded{false};
};

namespace {

// The bytes from one row to the next of a level of that size (padded rows are allowed).
std::size_t PitchOf(PixelFormat format, int width, int height, std::size_t size)
{
    const std::size_t rowBytes = static_cast<std::size_t>(RowBytes(format, width));
    return rowBytes > 0 && size / static_cast<std::size_t>(height) > rowBytes ? size / static_cast<std::size_t>(height)
                                                                              : rowBytes;
}

// Level `index` of the texture, read and decoded now: its size is read from the level sizes before
// it. A level that does not hold its texels falls back to level 0, which was checked when the file
// was read; a read that fails gives an empty image.
RgbaImage DecodeFromSource(const TxdTexture::Level& l, int index, int width, int height)
{
    try {
        std::uint64_t at = l.levelsAt;
        for (int i = 0; i <= index; ++i) {
            const std::size_t size = i == 0 ? l.firstSize : ReadU32(l.source->Read(at, 4), 0);
            const int w = std::max(1, width >> i);
            const int h = std::max(1, height >> i);
            if (at + 4 > l.structEnd || size > l.structEnd - at - 4 || (i > 0 && size < LevelBytes(l.format, w, h)))
                return index == 0 ? RgbaImage{} : DecodeFromSource(l, 0, width, height);
            if (i == index)
                return DecodeLevel(l.format, l.source->Read(at + 4, size), w, h, PitchOf(l.format, w, h, size),
                                   l.palette);
            at += 4 + size;
        }
    } catch (const Failure&) {
    }
    return {};
}

}  // namespace

const RgbaImage& TxdTexture::LevelImage(int index) const
{
    static const RgbaImage kNone;
    if (!level)
        return kNone;
    Level& l = *level;
    const std::lock_guard<std::mutex> lock(l.mutex);
    auto it = l.images.find(index);
    if (it == l.images.end())
        it = l.images.emplace(index, DecodeFromSource(l, index, width, height)).first;
    l.decoded = true;
    return it->second;
}

const RgbaImage& TxdTexture::Image() const { return LevelImage(0); }

// A texture of at most 4096 texels a side has at most 13 levels; a count above that names levels
// that cannot be told apart.
constexpr int kMostLevels = 13;

const RgbaImage& TxdTexture::ImageCovering(int coverWidth, int coverHeight) const
{
    int index = 0;
    if (level)
        while (index + 1 < std::min(level->levelCount, kMostLevels) &&
               std::max(1, width >> (index + 1)) >= coverWidth && std::max(1, height >> (index + 1)) >= coverHeight)
            ++index;
    return LevelImage(index);
}

bool TxdTexture::Decoded() const { return level && level->decoded; }

namespace {

constexpr std::uint32_t kStructChunk = 0x01;
constexpr std::uint32_t kTextureNativeChunk = 0x15;
constexpr std::uint32_t kDictionaryChunk = 0x16;
constexpr std::uint32_t kSanAndreasStamp = 0x1803FFFF;
constexpr std::size_t kChunkHeader = 12;
constexpr std::size_t kNativeHeader = 88;  // the native struct up to its palette or first level
constexpr int kSizeLimit = 4096;

constexpr std::uint32_t kFormatMask = 0x0F00;
constexpr std::uint32_t kPal8Flag = 0x2000;
constexpr std::uint32_t kPal4Flag = 0x4000;

constexpr std::uint32_t FourCc(char a, char b, char c, char d)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(a)) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(d)) << 24;
}

std::string Hex(std::uint32_t value) { return HexText(value, 1); }

struct Chunk {
    std::uint32_t type = 0;
    std::uint32_t stamp = 0;
    std::uint64_t data = 0;  // where its payload starts
    std::uint64_t end = 0;   // one past its payload
};

// The chunk whose header is at `at`, which must lie with its payload inside [at, limit).
Chunk ReadChunk(const PositionedBytes& source, std::uint64_t at, std::uint64_t limit, const std::string& name)
{
    if (limit < at || limit - at < kChunkHeader)
        throw Failure(name + ": a block header runs past the end of its parent");
    const std::string header = source.Read(at, kChunkHeader);
    const std::uint64_t size = ReadU32(header, 4);
    if (size > limit - at - kChunkHeader)
        throw Failure(name + ": a block of " + std::to_string(size) + " bytes runs past the end of its parent");
    return {ReadU32(header, 0), ReadU32(header, 8), at + kChunkHeader, at + kChunkHeader + size};
}

// A NUL-padded name of at most 32 characters.
std::string FixedName(std::string_view field)
{
    const auto end = field.find('\0');
    return std::string(field.substr(0, end == std::string_view::npos ? field.size() : end));
}

// The fixed fields of a PC native texture's struct, before its palette or first level.
struct NativeHeader {
    std::uint32_t platform = 0;      // 8 for Direct3D 8, 9 for Direct3D 9
    std::uint32_t rasterFormat = 0;  // the pixel format in bits 8..11, palette and mipmap flags above
    // Platform 9: the D3DFORMAT (a FourCC when compressed); platform 8: whether the texture has alpha.
    std::uint32_t d3dFormatOrAlpha = 0;
    int width = 0;
    int height = 0;
    unsigned depth = 0;
    int levelCount = 0;
    unsigned rasterType = 0;
    // Platform 9: 1 alpha, 2 cube map, 4 automatic mipmaps, 8 compressed; platform 8: n for DXTn, 0 for none.
    unsigned compression = 0;
};

constexpr unsigned kCubeMapFlag = 2;
constexpr unsigned kCompressedFlag = 8;

NativeHeader ReadNativeHeader(std::string_view d)
{
    NativeHeader h;
    h.platform = ReadU32(d, 0);
    h.rasterFormat = ReadU32(d, 72);
    h.d3dFormatOrAlpha = ReadU32(d, 76);
    h.width = ReadU16(d, 80);
    h.height = ReadU16(d, 82);
    h.depth = static_cast<unsigned char>(d[84]);
    h.levelCount = static_cast<unsigned char>(d[85]);
    h.rasterType = static_cast<unsigned char>(d[86]);
    h.compression = static_cast<unsigned char>(d[87]);
    return h;
}

// The pixel layout a texture's struct declares, or nothing with the reason in `why`.
std::optional<PixelFormat> FormatOf(const NativeHeader& h, std::string& why)
{
    const std::uint32_t rasterFlags = h.rasterFormat;
    const std::uint32_t pixel = rasterFlags & kFormatMask;
    if (h.platform == 9) {
        if (h.compression & kCubeMapFlag) {
            why = "a cube map";
            return std::nullopt;
        }
        if (h.compression & kCompressedFlag) {
            switch (h.d3dFormatOrAlpha) {
            case FourCc('D', 'X', 'T', '1'): return pixel == 0x200 ? PixelFormat::Dxt1Opaque : PixelFormat::Dxt1;
            case FourCc('D', 'X', 'T', '3'): return PixelFormat::Dxt3;
            case FourCc('D', 'X', 'T', '5'): return PixelFormat::Dxt5;
            default: why = "compressed as " + Hex(h.d3dFormatOrAlpha); return std::nullopt;
            }
        }
        if (!(rasterFlags & (kPal8Flag | kPal4Flag))) {
            switch (h.d3dFormatOrAlpha) {
            case 20: return PixelFormat::Bgr888;
            case 21: return PixelFormat::Bgra8888;
            case 22: return PixelFormat::Bgrx8888;
            case 23: return PixelFormat::Rgb565;
            case 24: return PixelFormat::Xrgb555;
            case 25: return PixelFormat::Argb1555;
            case 26: return PixelFormat::Argb4444;
            case 32: return PixelFormat::Rgba8888;
            case 33: return PixelFormat::Rgbx8888;
            case 50: return PixelFormat::Lum8;
            default: break;  // not a known code: the raster flags say it
            }
        }
    } else {
        switch (h.compression) {
        case 0: break;
        case 1: return pixel == 0x200 ? PixelFormat::Dxt1Opaque : PixelFormat::Dxt1;
        case 3: return PixelFormat::Dxt3;
        case 5: return PixelFormat::Dxt5;
        default: why = "DXT" + std::to_string(h.compression); return std::nullopt;
        }
    }
    if (rasterFlags & kPal8Flag)
        return PixelFormat::Pal8;
    if (rasterFlags & kPal4Flag)
        return PixelFormat::Pal4;
    switch (pixel) {
    case 0x100: return PixelFormat::Argb1555;
    case 0x200: return PixelFormat::Rgb565;
    case 0x300: return PixelFormat::Argb4444;
    case 0x400: return PixelFormat::Lum8;
    case 0x500: return PixelFormat::Bgra8888;
    case 0x600: return h.depth == 24 ? PixelFormat::Bgr888 : PixelFormat::Bgrx8888;
    case 0xA00: return PixelFormat::Xrgb555;
    default: why = "raster format " + Hex(rasterFlags); return std::nullopt;
    }
}

// Whether the level sizes after `at` end exactly at `end`.
bool LevelsFill(std::string_view bytes, std::size_t at, std::size_t end, int levels)
{
    for (int i = 0; i < levels; ++i) {
        if (at > end || end - at < 4)
            return false;
        const std::size_t size = ReadU32(bytes, at);
        if (size > end - at - 4)
            return false;
        at += 4 + size;
    }
    return at == end;
}

struct ReadTexture {
    std::optional<TxdTexture> texture;
    std::string warning;  // why it was left out, or how it was read
};

ReadTexture Skipped(std::string why) { return {std::nullopt, std::move(why) + "; the texture is left out"}; }

// An 8- or 4-bit texture's palette, read into its level after the fixed fields (`at` moves past it);
// the reason to leave the texture out when the palette runs past its block.
std::optional<std::string> ReadPalette(const PositionedBytes& source, const Chunk& s, PixelFormat format, int levels,
                                       std::string& head, std::size_t& at, TxdTexture::Level& level)
{
    const std::uint64_t structSize = s.end - s.data;
    std::size_t entries = format == PixelFormat::Pal8 ? 256 : 32;
    if (format == PixelFormat::Pal4) {
        // Writers disagree on a 4-bit palette's length (16 or 32 entries): the one whose levels
        // fill the struct exactly wins.
        head = source.Read(s.data, static_cast<std::size_t>(structSize));
        if (!LevelsFill(head, at + entries * 4, head.size(), levels) &&
            LevelsFill(head, at + 16 * 4, head.size(), levels))
            entries = 16;
    }
    if (head.size() - at < entries * 4 || structSize - at < entries * 4)
        return std::string("'s palette runs past its block");
    level.palette = head.substr(at, entries * 4);
    at += entries * 4;
    return std::nullopt;
}

// The most of a struct read to index its texture: the fixed fields, a 256-entry palette and level 0's size.
constexpr std::size_t kIndexedHead = kNativeHeader + 256 * 4 + 4;

// One texture's struct. Its problems leave out that texture alone: the chunks around it are sound.
// Only its head is read (the whole struct for a 4-bit palette, whose length its levels tell).
ReadTexture ReadNative(const std::shared_ptr<const PositionedBytes>& source, const Chunk& s, const std::string& name,
                       int index)
{
    const std::string what = name + ": texture " + std::to_string(index + 1);
    const std::uint64_t structSize = s.end - s.data;
    if (structSize < kNativeHeader)
        return Skipped(what + " is cut short");
    std::string head =
        source->Read(s.data, static_cast<std::size_t>(std::min<std::uint64_t>(structSize, kIndexedHead)));
    TxdTexture texture;
    texture.name = FixedName(std::string_view(head).substr(8, 32));
    texture.mask = FixedName(std::string_view(head).substr(40, 32));
    const std::string called = texture.name.empty() ? what : name + ": texture '" + texture.name + "'";
    const NativeHeader header = ReadNativeHeader(head);
    if (header.platform != 8 && header.platform != 9)
        return {std::nullopt, called + " is for platform " + Hex(header.platform) + ", not a PC texture"};
    if (texture.name.empty())
        return Skipped(what + " has no name");
    const int width = header.width;
    const int height = header.height;
    if (width < 1 || height < 1 || width > kSizeLimit || height > kSizeLimit)
        return Skipped(called + " is " + std::to_string(width) + " x " + std::to_string(height) + " texels");
    // The game does not refuse a count of 0; the level that follows is read as the texture's picture.
    std::string warning;
    if (header.levelCount == 0)
        warning = called + " counts no mip level; its first level is read all the same";
    const int levels = std::max(1, header.levelCount);
    std::string why;
    std::optional<PixelFormat> format = FormatOf(header, why);
    if (!format)
        return {std::nullopt, called + " is in a format the preview cannot show (" + why + ")"};

    const std::uint64_t structEnd = s.end;
    std::size_t at = kNativeHeader;
    auto level = std::make_shared<TxdTexture::Level>();
    level->source = source;
    if (*format == PixelFormat::Pal8 || *format == PixelFormat::Pal4)
        if (const auto fault = ReadPalette(*source, s, *format, levels, head, at, *level))
            return Skipped(called + *fault);
    if (structSize - at < 4 || head.size() - at < 4)
        return Skipped(called + " has no level data");
    const std::size_t size = ReadU32(head, at);
    if (size > structSize - at - 4)
        return Skipped(called + "'s first level runs past its block");
    // A 4-bit palette texture may keep one index a byte; its level size tells.
    if (*format == PixelFormat::Pal4 && size >= static_cast<std::size_t>(width) * height)
        format = PixelFormat::Pal8;
    const std::size_t needed = LevelBytes(*format, width, height);
    if (size < needed)
        return Skipped(called + "'s first level holds " + std::to_string(size) + " bytes; its size needs " +
                       std::to_string(needed));
    level->format = *format;
    level->levelsAt = s.data + at;
    level->structEnd = structEnd;
    level->firstSize = size;
    level->levelCount = levels;
    texture.width = width;
    texture.height = height;
    texture.level = std::move(level);
    return {std::move(texture), std::move(warning)};
}

}  // namespace

TxdFile TxdFile::FromBytes(std::string_view bytes, const std::string& name)
{
    return FromSource(PositionedBytes::InMemory(std::string(bytes), name), name);
}

TxdFile TxdFile::FromSource(const std::shared_ptr<const PositionedBytes>& source, const std::string& name)
{
    const PositionedBytes& bytes = *source;
    if (bytes.Size() < kChunkHeader || ReadU32(bytes.Read(0, 4), 0) != kDictionaryChunk)
        throw Failure(name + " is not a texture dictionary");
    const Chunk root = ReadChunk(bytes, 0, bytes.Size(), name);
    TxdFile txd;
    if (root.stamp != kSanAndreasStamp)
        txd.warnings_.push_back(name + ": written by RenderWare version stamp " + Hex(root.stamp) +
                                ", not the game's own " + Hex(kSanAndreasStamp));
    const Chunk info = ReadChunk(bytes, root.data, root.end, name);
    if (info.type != kStructChunk || info.end - info.data < 4)
        throw Failure(name + ": the dictionary has no texture count");
    // Each counted texture must be there, so the count never runs the reader past the dictionary.
    const int count = ReadU16(bytes.Read(info.data, 2), 0);
    std::uint64_t at = info.end;
    for (int i = 0; i < count; ++i) {
        // Blocks of other kinds between textures are passed over, never past the dictionary's end.
        Chunk native = ReadChunk(bytes, at, root.end, name);
        while (native.type != kTextureNativeChunk) {
            at = native.end;
            if (at >= root.end)
                throw Failure(name + ": holds " + std::to_string(i) + " of its " + std::to_string(count) + " textures");
            native = ReadChunk(bytes, at, root.end, name);
        }
        const Chunk s = ReadChunk(bytes, native.data, native.end, name);
        if (s.type != kStructChunk)
            throw Failure(name + ": texture " + std::to_string(i + 1) + " has no struct block");
        ReadTexture read = ReadNative(source, s, name, i);
        if (read.texture)
            txd.textures_.push_back(std::move(*read.texture));
        if (!read.warning.empty())
            txd.warnings_.push_back(read.warning);
        at = native.end;
    }
    return txd;
}

TxdFile TxdFile::FromFile(const std::string& path)
{
    const std::shared_ptr<PositionedBytes> source = PositionedBytes::OfFile(path, kTxdFileLimit, "texture dictionary");
    TxdFile txd = FromSource(source, path);
    source->CloseFile();  // a level is read later by opening the file again
    return txd;
}

const TxdTexture* TxdFile::Find(std::string_view name) const
{
    for (const TxdTexture& texture : textures_)
        if (EqualsIgnoringAsciiCase(texture.name, name.substr(0, 32)))
            return &texture;
    return nullptr;
}

}  // namespace kelvaro
