/*
 * Finds the menu and picture blocks by testing each offset of a file held in memory, with a
 * separate read and scan for either block.
 */
#include "reference_search.h"

#include "exe/file_access.h"

#include <vector>

namespace kelvaro::bench {

namespace {

std::int32_t ReferenceFind(const std::string& path, bool menu)
{
    FileAccess file(path);
    const std::int64_t size = file.Size();
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(size));
    file.ReadAt(0, buffer.data(), buffer.size());
    std::int64_t result = -1;
    // The scan does not stop at a match, so the last one wins. Signature A at 1000 gives 1004, and
    // no match leaves -1.
    for (std::int64_t p = 0; p < size; ++p) {
        if (menu) {
            if (MatchSignature(buffer.data(), p, size, MenuSignatureA))
                result = p + 4;
            else if (MatchSignature(buffer.data(), p, size, MenuSignatureB))
                result = p + 5;
        } else if (MatchSignature(buffer.data(), p, size, PictureSignature)) {
            result = p + 11;
        }
    }
    return static_cast<std::int32_t>(result);
}

}  // namespace

BlockPositions ReferenceLocate(const std::string& path)
{
    return {ReferenceFind(path, true), ReferenceFind(path, false)};
}

}  // namespace kelvaro::bench
