// The eleven single-precision picture values that follow the picture signature in the game's code.
#pragma once

#include "file_access.h"

#include <array>
#include <cstdint>
#include <string>

namespace kelvaro {

constexpr int kPictureCount = 11;

// Offsets of the values from PictureBase; the block spans PictureBase + 1 .. PictureBase + 316.
constexpr std::array<int, kPictureCount> kPictureOffsets = {1, 29, 100, 116, 137, 161, 187, 207, 231, 297, 313};

using PictureValues = std::array<float, kPictureCount>;

// Reads all eleven little-endian values with one open; a value past the end of the file raises
// "Read beyond end of file" and nothing is returned.
PictureValues LoadPictureValues(const std::string& path, std::int32_t pictureBase,
                                ExeAccess access = ExeAccess::ReadWrite);

// The texts of the eleven values in the general form with the given decimal separator.
std::array<std::string, kPictureCount> PictureTexts(const PictureValues& values, const std::string& decimalSeparator);

}  // namespace kelvaro
