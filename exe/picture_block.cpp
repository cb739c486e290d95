/*
 * Reads the picture values from their fixed offsets after a base position and formats them as
 * text, keeping the order of kPictureOffsets in both.
 */
#include "picture_block.h"

#include "base/little_endian.h"
#include "file_access.h"
#include "float_text.h"

#include <cstring>

namespace kelvaro {

PictureValues LoadPictureValues(const std::string& path, std::int32_t pictureBase, ExeAccess access)
{
    PictureValues values{};
    FileAccess file(path, access);
    for (int i = 0; i < kPictureCount; ++i) {
        std::uint8_t b[4];
        // The base is widened to 64 bits first, so adding an offset cannot overflow.
        file.ReadAt(static_cast<std::int64_t>(pictureBase) + kPictureOffsets[static_cast<std::size_t>(i)], b, 4);
        const std::uint32_t bits = ReadU32(b);
        // Copies the bit pattern into the float; a plain assignment would convert the integer's
        // value instead.
        std::memcpy(&values[static_cast<std::size_t>(i)], &bits, sizeof bits);
    }
    return values;
}

std::array<std::string, kPictureCount> PictureTexts(const PictureValues& values, const std::string& decimalSeparator)
{
    std::array<std::string, kPictureCount> texts;
    for (int i = 0; i < kPictureCount; ++i)
        texts[static_cast<std::size_t>(i)] = FloatText(values[static_cast<std::size_t>(i)], decimalSeparator);
    return texts;
}

}  // namespace kelvaro
