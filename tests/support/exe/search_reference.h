// The search as first described, kept to check and measure the real one against: every position of a
// whole copy of the file compared byte by byte, the last match winning.
#pragma once

#include "exe/find.h"

#include <cstdint>
#include <string>

namespace kelvaro::test {

// True when all eleven bytes of the pattern stand at position in the buffer of size bytes; never reads
// outside the buffer, so a pattern cut off by the end never matches.
bool MatchSignature(const std::uint8_t* buffer, std::int64_t position, std::int64_t size, const Signature& pattern);

// Both searches over size bytes (MenuBase and PictureBase only).
BlockPositions ReferenceSearch(const std::uint8_t* bytes, std::size_t size);

// The same over a whole file read into memory at once.
BlockPositions ReferenceLocate(const std::string& path);

}  // namespace kelvaro::test
