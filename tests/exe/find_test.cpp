/*
 * Checks the search for the menu and picture signatures by building small executables, writing
 * them to disk and comparing the positions found with fixed numbers or with a plain reference
 * loop. The fixed cases also run the reference, which then judges the random files and the search
 * in pieces. A position found lies past the start of its signature, the last match in the file
 * wins, and -1 means no match. The joining of two pieces is tested on its own with made-up
 * results.
 */
#include "exe/find.h"
#include "tests/support/base/failure_matcher.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/exe/exe_builder.h"
#include "tests/support/exe/search_reference.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace kelvaro {
namespace {

using test::FailsWith;

using test::ExeBuilder;
using test::TempDir;

BlockPositions ReferenceSearch(const std::vector<std::uint8_t>& b) { return test::ReferenceSearch(b.data(), b.size()); }

// LocateBlocks takes a path, so the bytes go through a real file. The folder goes away on return;
// the result holds only numbers.
BlockPositions Locate(const ExeBuilder& b)
{
    TempDir dir;
    b.Write(dir.File("gta_sa.exe"));
    return LocateBlocks(dir.File("gta_sa.exe"));
}

// pos is where the signature's first byte goes. The position reported is 4 bytes further for A, 5
// for B and 11 for P, so A at 6 gives 10.
struct Placement {
    std::size_t pos;
    const Signature* signature;
};

struct SearchCase {
    const char* name;
    std::size_t size;
    std::vector<Placement> placements;
    std::int32_t menu;
    std::int32_t picture;
    // The cases fix the rule from both sides: a menu at 10 is accepted and one at 9 is not, and
    // either position at -1 refuses the file.
    bool accepted;
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class SearchRules : public testing::TestWithParam<SearchCase> {};

TEST_P(SearchRules, FindsTheLastMatchAndAppliesTheValidityRule)
{
    const SearchCase& c = GetParam();
    ExeBuilder b(c.size, 0x00);
    for (const Placement& p : c.placements)
        b.Put(p.pos, *p.signature);
    const BlockPositions found = Locate(b);
    EXPECT_EQ(found.MenuBase, c.menu);
    EXPECT_EQ(found.PictureBase, c.picture);
    EXPECT_EQ(IsAcceptedExecutable(found), c.accepted);
    // The reference must give the same fixed numbers, or its verdict on the random files would
    // mean nothing.
    EXPECT_EQ(ReferenceSearch(b.Bytes()).MenuBase, c.menu);
    EXPECT_EQ(ReferenceSearch(b.Bytes()).PictureBase, c.picture);
}

const Signature* const A = &MenuSignatureA;
const Signature* const B = &MenuSignatureB;
const Signature* const P = &PictureSignature;

// The last argument turns each case's name into the test's name, so the names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchRules,
    testing::Values(SearchCase{"EmptyFile", 0, {}, -1, -1, false}, SearchCase{"TenBytes", 10, {}, -1, -1, false},
                    SearchCase{"AAt6GivesTen", 2000, {{6, A}, {500, P}}, 10, 511, true},
                    SearchCase{"AAt5GivesNineRejected", 2000, {{5, A}, {500, P}}, 9, 511, false},
                    SearchCase{"BAt5GivesTen", 2000, {{5, B}, {500, P}}, 10, 511, true},
                    SearchCase{"LastOfTwoAWins", 2000, {{100, A}, {300, A}, {900, P}}, 304, 911, true},
                    SearchCase{"LaterAWinsOverEarlierB", 2000, {{100, B}, {300, A}, {900, P}}, 304, 911, true},
                    SearchCase{"LaterBWinsOverEarlierA", 2000, {{100, A}, {300, B}, {900, P}}, 305, 911, true},
                    SearchCase{"LastPictureWins", 2000, {{50, A}, {200, P}, {900, P}}, 54, 911, true},
                    SearchCase{"NoMenuPattern", 2000, {{200, P}}, -1, 211, false},
                    SearchCase{"NoPicturePattern", 2000, {{200, A}}, 204, -1, false},
                    SearchCase{"PatternEndingOnTheLastByteMatches", 2000, {{100, A}, {1989, P}}, 104, 2000, true},
                    SearchCase{"ExactlyElevenBytes", 11, {{0, P}}, -1, 11, false}),
    [](const testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST(SearchRules, APatternCutOffByTheEndNeverMatches)
{
    for (std::size_t cut = 1; cut < 11; ++cut) {
        // The last signature starts at 989 and only its first cut bytes fit; with cut 10 the file
        // ends at 999, one byte short. The whole one at 200 must stay the result, 200 + 11 = 211.
        ExeBuilder b(1000 - 11 + cut, 0x00);
        b.Put(100, MenuSignatureA);
        b.Put(200, PictureSignature);
        std::vector<std::uint8_t> head(PictureSignature.begin(), PictureSignature.begin() + static_cast<long>(cut));
        b.Put(1000 - 11, head);
        const BlockPositions found = Locate(b);
        EXPECT_EQ(found.PictureBase, 211) << cut;
        EXPECT_EQ(found.MenuBase, 104) << cut;
    }
}

// Random and adversarial files, with signatures planted across the chunk boundaries of the scanner,
// give the same results as the plain loop.
TEST(SearchRules, EqualsThePlainLoopOnRandomAndAdversarialFiles)
{
    std::mt19937 rng(12345);
    const Signature* patterns[] = {A, B, P};
    for (int round = 0; round < 60; ++round) {
        // The first 30 rounds stay within 4096 bytes; the later ones reach 400 KiB, enough to
        // cross the 128 KiB boundaries aimed at below.
        const std::size_t size = 1 + rng() % (round < 30 ? 4096 : 400 * 1024);
        ExeBuilder b(size, 0);
        std::vector<std::uint8_t> bytes(size);
        // The filling changes with every round, so each of the three kinds meets ten small and ten
        // larger size ranges.
        const int mode = round % 3;
        for (std::size_t i = 0; i < size; ++i) {
            if (mode == 0)
                bytes[i] = static_cast<std::uint8_t>(rng());
            else if (mode == 1)
                bytes[i] = static_cast<std::uint8_t>("\x9D\x9D\x00\x00"[i % 4]);  // dense near-misses
            else
                bytes[i] = static_cast<std::uint8_t>("\x9D\x85\x00\x41\x54"[rng() % 5]);
        }
        b.Put(0, bytes);
        const int plants = static_cast<int>(rng() % 6);
        for (int i = 0; i < plants; ++i) {
            std::size_t pos = rng() % size;
            // A multiple of 128 KiB less 0 to 10 bytes. At 131072 - 4 = 131068 the signature has 4
            // bytes before the boundary and 7 after it; with 0 it starts right on it.
            if (rng() % 2 && size > 128 * 1024)
                pos = 128 * 1024 * (1 + rng() % (size / (128 * 1024))) - rng() % 11;  // across a boundary
            // A signature that would run past the end is left out, since Put is meant to plant
            // whole ones here and the file should keep its size.
            if (pos + 11 <= size)
                b.Put(pos, *patterns[rng() % 3]);
        }
        // Plants may overwrite each other and the filling may hold matches of its own, so the
        // expected result is searched for and not worked out from the plants.
        const BlockPositions expected = ReferenceSearch(b.Bytes());
        const BlockPositions found = Locate(b);
        ASSERT_EQ(found.MenuBase, expected.MenuBase) << "round " << round;
        ASSERT_EQ(found.PictureBase, expected.PictureBase) << "round " << round;
    }
}

// A file searched in pieces side by side finds what the whole search finds, whichever piece holds a
// match or cuts through it.
TEST(SearchInParts, EveryPositionIsTestedOnceWhereverThePiecesAreCut)
{
    TempDir dir;
    const std::string path = dir.File("gta_sa.exe");
    const std::size_t size = 600;
    for (const int parts : {2, 3, 7}) {
        const std::size_t bound = size / static_cast<std::size_t>(parts);  // the first cut
        // Covers each way to meet the cut. With 2 parts it is at 300: a match at 288 ends one byte
        // before it, one at 289 ends on it, 290 to 299 are cut through, and 300 and 301 lie in the
        // next piece.
        for (std::size_t at = bound - 12; at <= bound + 1; ++at) {
            for (const Signature* last : {A, B, P}) {
                ExeBuilder b(size, 0x00);
                // The signature at 20 is of the other kind, so each file holds both a menu and a
                // picture, and a result from the first piece must survive the joining.
                b.Put(20, *(last == P ? A : P)).Put(at, *last);
                b.Write(path);
                const BlockPositions expected = ReferenceSearch(b.Bytes());
                const BlockPositions found = LocateBlocksInParts(path, parts);
                ASSERT_EQ(found.MenuBase, expected.MenuBase) << parts << " parts, match at " << at;
                ASSERT_EQ(found.PictureBase, expected.PictureBase) << parts << " parts, match at " << at;
                // When the picture is the one at the cut, the menu is A at 20, hence 4; only B
                // gives 5.
                ASSERT_EQ(found.MenuMarkLength, last == B ? 5 : 4) << parts << " parts, match at " << at;
                ASSERT_EQ(found.SearchedSize, static_cast<std::int64_t>(size));
            }
        }
    }
    // More parts than bytes, and files too short to hold a match.
    for (const std::size_t tiny : {0u, 3u, 11u}) {
        // With 11 bytes in 4 parts the single match is longer than any even share of the file, yet
        // it must be found, ending at 11.
        ExeBuilder b(tiny, 0x00);
        if (tiny == 11)
            b.Put(0, PictureSignature);
        b.Write(path);
        const BlockPositions found = LocateBlocksInParts(path, 4);
        EXPECT_EQ(found.PictureBase, tiny == 11 ? 11 : -1);
        EXPECT_EQ(found.SearchedSize, static_cast<std::int64_t>(tiny));
    }
}

TEST(SearchInParts, TheLaterPieceWinsUnlessTheEarlierOneCameOutShort)
{
    // The fields are the menu position, the picture position, the length of the menu mark and the
    // length searched.
    const BlockPositions earlier{104, 300, 4, 1010};
    const BlockPositions laterWithMenu{2005, -1, 5, 2000};
    const BlockPositions laterEmpty{-1, -1, 0, 2000};
    const struct {
        const char* name;
        BlockPositions later;
        // False means that the earlier piece ended before its planned end. The later piece is then
        // dropped whole, its length too: 1010 stays, not 2000.
        bool earlierWhole;
        std::int32_t menu, picture;
        int mark;
        std::int64_t searched;
    } cases[] = {
        {"later menu wins, earlier picture stays", laterWithMenu, true, 2005, 300, 5, 2000},
        {"nothing later keeps the earlier", laterEmpty, true, 104, 300, 4, 2000},
        {"short earlier piece: the later does not count", laterWithMenu, false, 104, 300, 4, 1010},
    };
    for (const auto& c : cases) {
        // Menu and picture are joined separately, and a -1 in the later piece does not erase an
        // earlier find. The mark length goes with the menu it belongs to: 2005 brings its 5, while
        // picture 300 stays.
        const BlockPositions joined = JoinSearchedPieces(earlier, c.earlierWhole, c.later);
        EXPECT_EQ(joined.MenuBase, c.menu) << c.name;
        EXPECT_EQ(joined.PictureBase, c.picture) << c.name;
        EXPECT_EQ(joined.MenuMarkLength, c.mark) << c.name;
        EXPECT_EQ(joined.SearchedSize, c.searched) << c.name;
    }
}

TEST(SearchRules, RefusesFilesOfTwoGibibytesOrMore)
{
    TempDir dir;
    const std::string path = dir.File("huge.exe");
    test::WriteText(path, "");
    // Exactly the limit, the smallest size that is refused.
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(kMaxExecutableSize));  // sparse: no disk used
    EXPECT_THAT([&] { LocateBlocks(path); },
                FailsWith("File is too large: executables of 2 GiB or more are not searched"));
}

TEST(SearchRules, FileErrorsReachTheCaller)
{
    // The search adds no wording of its own: a missing file and a folder give the texts that
    // opening them gives.
    TempDir dir;
    EXPECT_THAT([&] { LocateBlocks(dir.File("absent.exe")); }, FailsWith("File not found"));
    EXPECT_THAT([&] { LocateBlocks(dir.Path()); }, FailsWith("File access denied"));
}

// What the Open keeps to tell later that the file is still the one it opened.
TEST(SearchRules, RecordsTheFoundMenuSignatureAndTheSearchedLength)
{
    const struct {
        const Signature* signature;
        int markLength;
        // Built with an explicit length, because the mark holds zero bytes and a plain C string
        // would stop at the first.
        std::string mark;
    } cases[] = {{&MenuSignatureA, 4, std::string("\x9D\x9D\0\0", 4)},
                 {&MenuSignatureB, 5, std::string("\x9D\x9D\0\0\0", 5)}};
    for (const auto& c : cases) {
        const BlockPositions found = Locate(ExeBuilder(5000, 0x11).Put(100, *c.signature).Put(3000, PictureSignature));
        EXPECT_EQ(found.MenuBase, 100 + c.markLength);
        EXPECT_EQ(found.MenuMarkLength, c.markLength);
        EXPECT_EQ(MenuMarkBytes(found.MenuMarkLength), c.mark);
        EXPECT_EQ(found.SearchedSize, 5000);
    }
    // Without a menu signature there is no mark, and its length is 0.
    EXPECT_EQ(Locate(ExeBuilder(5000, 0x11)).MenuMarkLength, 0);
}

TEST(ReferenceSearch, ReadsNothingOutsideTheBuffer)
{
    using test::MatchSignature;
    // The buffer is exactly one signature long. Given a length of 10, the bytes would still match,
    // so only the length check can make the answer false; from position 1 the match would need a
    // twelfth byte.
    const std::vector<std::uint8_t> b(MenuSignatureA.begin(), MenuSignatureA.end());
    EXPECT_TRUE(MatchSignature(b.data(), 0, 11, MenuSignatureA));
    EXPECT_FALSE(MatchSignature(b.data(), 0, 10, MenuSignatureA));
    EXPECT_FALSE(MatchSignature(b.data(), 1, 11, MenuSignatureA));
    EXPECT_FALSE(MatchSignature(b.data(), 0, 11, MenuSignatureB));
}

}  // namespace
}  // namespace kelvaro
