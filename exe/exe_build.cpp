/*
 * Tells builds apart by reading a few PE header fields, turning the entry point into a virtual
 * address and comparing it, and in some cases four bytes elsewhere in the image, with known
 * values. The readers return an empty optional for data that is not there, and that spreads
 * upwards: a header that cannot be read in full makes the build unknown, and a missing value
 * matches nothing. A separate check compares the bytes after a menu block with the airstrip table.
 */
#include "exe/exe_build.h"

#include "base/little_endian.h"
#include "exe/menu_table.h"

#include <array>
#include <vector>

namespace kelvaro {

namespace {

// The PE layout read here: the new header's place at 0x3C; "PE\0\0", then the file header (sections'
// count at +6, the optional header's size at +20) and the optional header (entry point at +16, image
// base at +28 in PE32); each section header is 40 bytes (virtual size +8, virtual address +12, raw
// size +16, raw data's place +20).
constexpr std::int64_t kNewHeaderAt = 0x3C;
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::uint32_t kPe32Magic = 0x10B;

// The 1.0 builds' airstrip table, first record (1750, -2494, ...), as it lies after the menu block.
constexpr std::array<std::uint8_t, 8> kAirstrip = {0x00, 0xC0, 0xDA, 0x44, 0x00, 0xE0, 0x1B, 0xC5};

struct Section {
    std::uint32_t virtualAddress = 0;
    std::uint32_t virtualSize = 0;
    std::uint32_t rawAt = 0;
    std::uint32_t rawSize = 0;
};

struct PeImage {
    std::uint32_t imageBase = 0;
    std::uint32_t entry = 0;  // virtual address
    std::vector<Section> sections;
};

std::optional<std::uint32_t> U32At(const FileAccess& file, std::int64_t pos)
{
    std::uint8_t b[4];
    // ReadSome raises an error for a negative position, so that is caught first; a short read
    // gives an empty result instead.
    if (pos < 0 || file.ReadSome(pos, b, 4) != 4)
        return std::nullopt;
    return ReadU32(b);
}

std::optional<std::uint16_t> U16At(const FileAccess& file, std::int64_t pos)
{
    std::uint8_t b[2];
    if (pos < 0 || file.ReadSome(pos, b, 2) != 2)
        return std::nullopt;
    return ReadU16(b);
}

std::optional<PeImage> ReadPe(const FileAccess& file)
{
    const auto mz = U16At(file, 0);
    const auto pe = U32At(file, kNewHeaderAt);
    // 0x5A4D is "MZ" read as a little-endian number. A new header placed beyond 1 MiB (1u << 20)
    // is taken as no PE file.
    if (!mz || *mz != 0x5A4D || !pe || *pe > (1u << 20))
        return std::nullopt;
    const std::int64_t at = *pe;
    const auto signature = U32At(file, at);
    const auto sections = U16At(file, at + 6);
    const auto optionalSize = U16At(file, at + 20);
    const auto magic = U16At(file, at + 24);
    const auto entry = U32At(file, at + 24 + 16);
    const auto base = U32At(file, at + 24 + 28);
    // 0x4550 is "PE" followed by two zero bytes. Requiring the PE32 magic turns 64-bit images
    // away, whose image base lies elsewhere.
    if (!signature || *signature != 0x4550 || !sections || !optionalSize || !magic || *magic != kPe32Magic || !entry ||
        !base)
        return std::nullopt;
    // The header gives the entry relative to the image base: 0x400000 + 0x42457C = 0x82457C, the
    // form BuildOf compares.
    PeImage image{*base, *base + *entry, {}};
    const std::int64_t table = at + 24 + *optionalSize;
    // At most 96 section headers are read, whatever count the file header gives.
    for (std::uint16_t s = 0; s < *sections && s < 96; ++s) {
        const std::int64_t h = table + static_cast<std::int64_t>(s * kSectionHeaderSize);
        const auto vsize = U32At(file, h + 8);
        const auto vaddr = U32At(file, h + 12);
        const auto rsize = U32At(file, h + 16);
        const auto raw = U32At(file, h + 20);
        if (!vsize || !vaddr || !rsize || !raw)
            return std::nullopt;
        image.sections.push_back({*vaddr, *vsize, *raw, *rsize});
    }
    return image;
}

// The u32 at a virtual address, where a section's file bytes hold it.
std::optional<std::uint32_t> U32AtVa(const FileAccess& file, const PeImage& image, std::uint32_t va)
{
    if (va < image.imageBase)
        return std::nullopt;
    const std::uint32_t rva = va - image.imageBase;
    // All four bytes must lie in the section's raw data. With a section at 0x1000 whose raw data
    // starts at 0x400, rva 0x1010 is read from file offset 0x410.
    for (const Section& s : image.sections)
        if (rva >= s.virtualAddress && rva - s.virtualAddress + 4 <= s.rawSize)
            return U32At(file, std::int64_t{s.rawAt} + (rva - s.virtualAddress));
    return std::nullopt;
}

bool Holds(const FileAccess& file, const PeImage& image, std::uint32_t va, std::uint32_t value)
{
    return U32AtVa(file, image, va) == value;
}

}  // namespace

std::string BuildOf(const FileAccess& file)
{
    const std::optional<PeImage> image = ReadPe(file);
    if (!image)
        return "unknown build";
    const std::uint32_t entry = image->entry;
    // Where a test also names bytes in the image, both must match; otherwise control falls through
    // to the later tests and at last to the unknown build.
    if (entry == 0x82457C && Holds(file, *image, entry, 0x000094BF))
        return "1.0 US";
    if (entry == 0x824570 && Holds(file, *image, 0x401000, 0x53EC8B55))
        return "1.0 US compact";
    if ((entry == 0x8245BC || entry == 0x8245B0) && Holds(file, *image, entry, 0x000094BF))
        return "1.0 EU";
    if (entry == 0x8252FC)
        return "1.01 US";
    if (entry == 0x82533C)
        return "1.01 EU";
    if (entry == 0x85EC4A || entry == 0xD3C3DB)
        return "3.0 (Steam)";
    for (const std::uint32_t va : {0x858D21u, 0x858D51u, 0x858C61u})
        if (Holds(file, *image, va, 0x3539F633))
            return "a later Steam build";
    if (Holds(file, *image, 0x858501, 0x3539F633))
        return "the launcher's build";
    return "unknown build";
}

bool AirstripFollows(const FileAccess& file, std::int32_t menuBase)
{
    std::array<std::uint8_t, kAirstrip.size()> after{};
    // Widened before adding, so that a base near the 32-bit limit does not overflow. For a base of
    // 1000 the read starts at 10944.
    const std::int64_t at = std::int64_t{menuBase} + static_cast<std::int64_t>(kBlockSize);
    return file.ReadSome(at, after.data(), after.size()) == after.size() && after == kAirstrip;
}

}  // namespace kelvaro
