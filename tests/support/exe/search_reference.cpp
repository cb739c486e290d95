/*
 * Gives reference answers for the block search by testing the signatures at successive positions
 * from the start of a buffer to its end, whether the buffer is passed in or loaded from a file.
 */
#include "search_reference.h"

#include "exe/file_access.h"

#include <vector>

namespace kelvaro::test {

bool MatchSignature(const std::uint8_t* buffer, std::int64_t position, std::int64_t size, const Signature& pattern)
{
    for (std::int64_t k = 0; k < static_cast<std::int64_t>(pattern.size()); ++k) {
        // Checked before the read: with 20 bytes, an eleven-byte pattern can match at position 9
        // at the latest.
        if (position + k > size - 1 || position + k < 0)
            return false;
        if (buffer[position + k] != pattern[static_cast<std::size_t>(k)])
            return false;
    }
    return true;
}

BlockPositions ReferenceSearch(const std::uint8_t* bytes, std::size_t count)
{
    BlockPositions r;
    const auto size = static_cast<std::int64_t>(count);
    for (std::int64_t p = 0; p < size; ++p) {
        // A is tried before B at the same position. A match at 4092 or a B match at 4091 both give
        // MenuBase 4096. Without a match the field keeps its default.
        if (MatchSignature(bytes, p, size, MenuSignatureA))
            r.MenuBase = static_cast<std::int32_t>(p + 4);
        else if (MatchSignature(bytes, p, size, MenuSignatureB))
            r.MenuBase = static_cast<std::int32_t>(p + 5);
        if (MatchSignature(bytes, p, size, PictureSignature))
            r.PictureBase = static_cast<std::int32_t>(p + 11);
    }
    return r;
}

BlockPositions ReferenceLocate(const std::string& path)
{
    FileAccess file(path);
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(file.Size()));
    file.ReadAt(0, buffer.data(), buffer.size());
    return ReferenceSearch(buffer.data(), buffer.size());
}

}  // namespace kelvaro::test
