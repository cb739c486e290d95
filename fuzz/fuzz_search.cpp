// The streaming search against the plain loop, with the stream fed in pieces the input chooses, and
// cut in two parts searched apart and joined as a large file's parts are.
#include "exe/find.h"
#include "tests/support/exe/search_reference.h"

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

    const BlockPositions expected = test::ReferenceSearch(bytes, n);
    SignatureScanner scanner;
    for (std::size_t at = 0; at < n; at += piece)
        scanner.Feed(bytes + at, std::min(piece, n - at));
    const BlockPositions found = scanner.Result();
    if (found.MenuBase != expected.MenuBase || found.PictureBase != expected.PictureBase)
        std::abort();

    const std::size_t cut = n * (data[0] % 7 + 1) / 8;
    SignatureScanner earlier(0);
    SignatureScanner later(static_cast<std::int64_t>(cut));
    earlier.Feed(bytes, std::min(cut + 10, n));
    later.Feed(bytes + cut, n - cut);
    const BlockPositions joined = JoinSearchedPieces(earlier.Result(), true, later.Result());
    if (joined.MenuBase != expected.MenuBase || joined.PictureBase != expected.PictureBase ||
        joined.MenuMarkLength != found.MenuMarkLength || joined.SearchedSize != static_cast<std::int64_t>(n))
        std::abort();
    return 0;
}
