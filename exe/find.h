// Locating the menu block and the picture block inside a game executable by fixed 11-byte signatures.
#pragma once

#include "file_access.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace kelvaro {

using Signature = std::array<std::uint8_t, 11>;

// 9D 9D 00 00 "FEP_STA": the menu block starts at the match + 4.
extern const Signature MenuSignatureA;
// 9D 9D 00 00 00 "FEP_ST": the menu block starts at the match + 5.
extern const Signature MenuSignatureB;
// A run of the game's code; the picture base is the first byte after it (match + 11).
extern const Signature PictureSignature;

// Files of this size or more are refused: their positions would not fit a signed 32-bit number.
constexpr std::int64_t kMaxExecutableSize = std::int64_t{1} << 31;

struct BlockPositions {
    std::int32_t MenuBase = -1;     // menu table 0, or -1 when no menu signature was found
    std::int32_t PictureBase = -1;  // first byte after the picture signature, or -1
    int MenuMarkLength = 0;         // signature bytes before MenuBase: 4 (A), 5 (B), 0 (none found)
    std::int64_t SearchedSize = 0;  // how many bytes were searched: the file's length
};

// The signature bytes that stand right before a menu block found with a mark of that length
// (9D 9D 00 00, or 9D 9D 00 00 00); they lie outside the block, so writing tables never changes them.
std::string MenuMarkBytes(int markLength);

// The first bytes of table 0's name that the menu signature covers after a mark of that length
// ("FEP_STA" after 9D 9D 00 00, "FEP_ST" after 9D 9D 00 00 00; nothing for no mark). Changed, they
// would hide the tables from the next search.
std::string SignedNameBytes(int markLength);

// Both searches in one pass over the file, in bounded memory. Every position counts and the last
// match wins; at one position A is tried before B. Files under 11 bytes give -1 for both.
// Raises the file errors of opening and reading, and a Failure for a file of 2 GiB or more.
// A large file is cut into as many parts as the machine has cores (at most four), each read and
// searched by a thread of its own, so that the search runs while the file is read.
BlockPositions LocateBlocks(const std::string& path, ExeAccess access = ExeAccess::ReadWrite);

// The same with the file cut into exactly `parts` parts (1 or more; a file shorter than the parts
// gets fewer). LocateBlocks chooses the count; the tests choose their own.
BlockPositions LocateBlocksInParts(const std::string& path, int parts, ExeAccess access = ExeAccess::ReadWrite);

// The result of a whole stream from the results of two pieces that follow each other, each searched
// as a stream of its own that began where the piece begins and read on ten bytes into the next one
// (so that every position is tested by exactly one piece): the later piece's matches win. When the
// earlier piece came out short (its file shrank under it), what lies after it does not count.
BlockPositions JoinSearchedPieces(const BlockPositions& earlier, bool earlierWhole, const BlockPositions& later);

// The validity rule: both positions at least 10.
bool IsAcceptedExecutable(const BlockPositions& positions);

// The search over a stream of bytes fed in pieces of any size, in bounded memory. Used by
// LocateBlocks with the file's chunks.
class SignatureScanner {
public:
    // start: the stream position of the first byte fed (positions found count from it).
    explicit SignatureScanner(std::int64_t start = 0);

    // Where the next bytes go and how many fit; Commit says how many were put there.
    std::uint8_t* WriteArea(std::size_t& room);
    void Commit(std::size_t count);

    // Copies and commits bytes of any length.
    void Feed(const std::uint8_t* data, std::size_t count);

    // What was found so far; SearchedSize is the stream position after the last byte fed.
    BlockPositions Result() const;

private:
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::size_t held_ = 0;          // bytes at the front of buffer_ not yet tested as match starts
    std::int64_t bufferStart_ = 0;  // stream position of buffer_[0]
    std::int64_t menu_ = -1;
    std::int64_t picture_ = -1;
    int menuMark_ = 0;
};

}  // namespace kelvaro
