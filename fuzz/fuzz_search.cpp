// The streaming search against the plain loop, with the stream cut into pieces the input chooses.
#include "exe/find.h"

#include <cstdlib>
#include <vector>

using namespace kelvaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::size_t piece = 1 + data[0] % 23;  // small pieces put matches across every boundary
    const std::uint8_t* bytes = data + 1;
    const std::size_t n = size - 1;

    BlockPositions expected;
    for (std::size_t p = 0; p < n; ++p) {
        const auto s = static_cast<std::int64_t>(n);
        const auto q = static_cast<std::int64_t>(p);
        if (MatchSignature(bytes, q, s, MenuSignatureA))
            expected.menuBase = static_cast<std::int32_t>(p + 4);
        else if (MatchSignature(bytes, q, s, MenuSignatureB))
            expected.menuBase = static_cast<std::int32_t>(p + 5);
        if (MatchSignature(bytes, q, s, PictureSignature))
            expected.pictureBase = static_cast<std::int32_t>(p + 11);
    }
    SignatureScanner scanner;
    for (std::size_t at = 0; at < n; at += piece)
        scanner.Feed(bytes + at, std::min(piece, n - at));
    const BlockPositions found = scanner.Result();
    if (found.menuBase != expected.menuBase || found.pictureBase != expected.pictureBase)
        std::abort();
    return 0;
}
