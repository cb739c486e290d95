#include "find.h"

#include "base/failure.h"
#include "file_access.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <functional>
#include <thread>
#include <vector>

namespace kelvaro {

const Signature MenuSignatureA = {0x9D, 0x9D, 0x00, 0x00, 0x46, 0x45, 0x50, 0x5F, 0x53, 0x54, 0x41};
const Signature MenuSignatureB = {0x9D, 0x9D, 0x00, 0x00, 0x00, 0x46, 0x45, 0x50, 0x5F, 0x53, 0x54};
const Signature PictureSignature = {0x85, 0x74, 0xC2, 0x57, 0x00, 0xDB, 0x05, 0x44, 0x70, 0xC1, 0x00};

namespace {

constexpr std::size_t kPatternLength = 11;
constexpr std::size_t kCarry = kPatternLength - 1;
constexpr std::size_t kChunk = 128 * 1024;
constexpr std::size_t kBlock = 256;

inline bool Equal11(const std::uint8_t* at, const Signature& pattern)
{
    return std::memcmp(at, pattern.data(), kPatternLength) == 0;
}

// Full test of one position whose eleven bytes are all readable.
struct ScanState {
    std::int64_t menu = -1;
    std::int64_t picture = -1;
    int menuMark = 0;
};

inline void TestPosition(const std::uint8_t* at, std::int64_t position, ScanState& found)
{
    if (Equal11(at, MenuSignatureA)) {
        found.menu = position + 4;
        found.menuMark = 4;
    } else if (Equal11(at, MenuSignatureB)) {
        found.menu = position + 5;
        found.menuMark = 5;
    } else if (Equal11(at, PictureSignature)) {
        found.picture = position + 11;
    }
}

// Cheap filter on the first and the last byte of the three patterns together. Byte-wide on purpose:
// the compiler turns the block loop below into byte-vector compares.
inline std::uint8_t Candidate(std::uint8_t first, std::uint8_t last)
{
    return static_cast<std::uint8_t>(((first == 0x9D) & ((last == 0x41) | (last == 0x54))) |
                                     ((first == 0x85) & (last == 0x00)));
}

// Whether any of kBlock positions passes the filter.
#if defined(__GNUC__) && defined(__x86_64__) && defined(__linux__) && !defined(__clang__)
// Wider vectors where the processor has them; the plain build everywhere else.
__attribute__((target_clones("avx2", "default")))
#endif
bool AnyCandidate(const std::uint8_t* b)
{
    std::uint8_t any = 0;
    for (std::size_t i = 0; i < kBlock; ++i)
        any |= Candidate(b[i], b[i + kCarry]);
    return any != 0;
}

// Scans count positions of buffer (which holds count + 10 readable bytes), counting positions from base.
void ScanPositions(const std::uint8_t* buffer, std::size_t count, std::int64_t base, ScanState& found)
{
    std::size_t p = 0;
    for (; p + kBlock <= count; p += kBlock) {
        const std::uint8_t* b = buffer + p;
        if (!AnyCandidate(b))
            continue;
        // Rare: find the passing positions eight at a time, then test them in ascending order.
        std::uint8_t marks[kBlock];
        for (std::size_t i = 0; i < kBlock; ++i)
            marks[i] = Candidate(b[i], b[i + kCarry]);
        for (std::size_t i = 0; i < kBlock; i += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, marks + i, 8);
            if (word == 0)
                continue;
            for (std::size_t j = i; j < i + 8; ++j)
                if (marks[j])
                    TestPosition(b + j, base + static_cast<std::int64_t>(p + j), found);
        }
    }
    for (; p < count; ++p)
        if (Candidate(buffer[p], buffer[p + kCarry]))
            TestPosition(buffer + p, base + static_cast<std::int64_t>(p), found);
}

}  // namespace

std::string MenuMarkBytes(int markLength)
{
    if (markLength == 4)
        return std::string(MenuSignatureA.begin(), MenuSignatureA.begin() + 4);
    if (markLength == 5)
        return std::string(MenuSignatureB.begin(), MenuSignatureB.begin() + 5);
    return {};
}

std::string SignedNameBytes(int markLength)
{
    if (markLength == 4)
        return std::string(MenuSignatureA.begin() + 4, MenuSignatureA.end());
    if (markLength == 5)
        return std::string(MenuSignatureB.begin() + 5, MenuSignatureB.end());
    return {};
}

SignatureScanner::SignatureScanner(std::int64_t start) : buffer_(new std::uint8_t[kCarry + kChunk]), bufferStart_(start)
{
}

std::uint8_t* SignatureScanner::WriteArea(std::size_t& room)
{
    room = kCarry + kChunk - held_;
    return buffer_.get() + held_;
}

void SignatureScanner::Commit(std::size_t count)
{
    const std::size_t total = held_ + count;
    std::uint8_t* b = buffer_.get();
    if (total >= kPatternLength) {
        ScanState found{menu_, picture_, menuMark_};
        ScanPositions(b, total - kCarry, bufferStart_, found);
        menu_ = found.menu;
        picture_ = found.picture;
        menuMark_ = found.menuMark;
    }
    // The last ten bytes may begin a match that the next piece completes.
    const std::size_t keep = total < kCarry ? total : kCarry;
    std::memmove(b, b + total - keep, keep);
    bufferStart_ += static_cast<std::int64_t>(total - keep);
    held_ = keep;
}

void SignatureScanner::Feed(const std::uint8_t* data, std::size_t count)
{
    while (count > 0) {
        std::size_t room = 0;
        std::uint8_t* area = WriteArea(room);
        const std::size_t take = std::min(room, count);
        std::memcpy(area, data, take);
        Commit(take);
        data += take;
        count -= take;
    }
}

BlockPositions SignatureScanner::Result() const
{
    return {static_cast<std::int32_t>(menu_), static_cast<std::int32_t>(picture_), menuMark_,
            bufferStart_ + static_cast<std::int64_t>(held_)};
}

BlockPositions JoinSearchedPieces(const BlockPositions& earlier, bool earlierWhole, const BlockPositions& later)
{
    if (!earlierWhole)
        return earlier;
    BlockPositions joined = earlier;
    if (later.MenuBase >= 0) {
        joined.MenuBase = later.MenuBase;
        joined.MenuMarkLength = later.MenuMarkLength;
    }
    if (later.PictureBase >= 0)
        joined.PictureBase = later.PictureBase;
    joined.SearchedSize = std::max(earlier.SearchedSize, later.SearchedSize);
    return joined;
}

namespace {

// Below this a second thread costs more than it saves (waking a core and starting a thread took
// about a millisecond on the machine measured, as long as reading and searching 40 MB there).
constexpr std::int64_t kSplitFrom = 48 * 1024 * 1024;
constexpr int kMostParts = 4;

struct Piece {
    // Made on the calling thread, so that a searching thread allocates nothing of its own.
    std::unique_ptr<SignatureScanner> scanner;
    BlockPositions found;
    bool whole = false;  // every byte of the piece was read
    std::exception_ptr failure;
};

// Tests the positions [from, to) by reading bytes [from, min(to + 10, size)).
void SearchPiece(const FileAccess& file, std::int64_t from, std::int64_t to, std::int64_t size, Piece& piece)
{
    try {
        const std::int64_t end = std::min<std::int64_t>(to + static_cast<std::int64_t>(kCarry), size);
        SignatureScanner& scanner = *piece.scanner;
        std::int64_t readPos = from;
        while (readPos < end) {
            std::size_t room = 0;
            std::uint8_t* area = scanner.WriteArea(room);
            const std::size_t want =
                static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(room), end - readPos));
            const std::size_t got = file.ReadSome(readPos, area, want);
            if (got == 0)
                break;  // the file shrank while it was read: what is gone cannot match
            readPos += static_cast<std::int64_t>(got);
            scanner.Commit(got);
        }
        piece.found = scanner.Result();
        piece.whole = readPos == end;
    } catch (...) {
        piece.failure = std::current_exception();
    }
}

}  // namespace

namespace {

// The file's pieces searched side by side, joined in order.
BlockPositions SearchInParts(const FileAccess& file, std::int64_t size, int parts)
{
    if (size >= kMaxExecutableSize)
        throw FileFailure("File is too large: executables of 2 GiB or more are not searched");
    const std::int64_t count = std::max<std::int64_t>(1, std::min<std::int64_t>(parts, size));
    std::vector<Piece> pieces(static_cast<std::size_t>(count));
    const auto bound = [&](std::int64_t k) { return size * k / count; };
    for (std::int64_t k = 0; k < count; ++k)
        pieces[static_cast<std::size_t>(k)].scanner = std::make_unique<SignatureScanner>(bound(k));
    {
        // The first piece on this thread, each other one on its own; all end before the results count.
        std::vector<std::thread> threads;
        threads.reserve(pieces.size() - 1);
        for (std::int64_t k = 1; k < count; ++k)
            threads.emplace_back(SearchPiece, std::cref(file), bound(k), bound(k + 1), size,
                                 std::ref(pieces[static_cast<std::size_t>(k)]));
        SearchPiece(file, 0, bound(1), size, pieces[0]);
        for (std::thread& t : threads)
            t.join();
    }
    for (const Piece& piece : pieces)
        if (piece.failure)
            std::rethrow_exception(piece.failure);
    BlockPositions found = pieces[0].found;
    bool whole = pieces[0].whole;
    for (std::size_t k = 1; k < pieces.size(); ++k) {
        found = JoinSearchedPieces(found, whole, pieces[k].found);
        whole = whole && pieces[k].whole;
    }
    return found;
}

}  // namespace

BlockPositions LocateBlocksInParts(const std::string& path, int parts, ExeAccess access)
{
    const FileAccess file(path, access);
    return SearchInParts(file, file.Size(), parts);
}

BlockPositions LocateBlocks(const std::string& path, ExeAccess access)
{
    const FileAccess file(path, access);
    const std::int64_t size = file.Size();
    const int parts =
        size < kSplitFrom ? 1 : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostParts);
    return SearchInParts(file, size, parts);
}

bool IsAcceptedExecutable(const BlockPositions& positions)
{
    return positions.MenuBase >= 10 && positions.PictureBase >= 10;
}

}  // namespace kelvaro
