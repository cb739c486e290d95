// Which build an executable is, from the entry point and the bytes the builds are known by: small
// PE files made here, one page of file bytes for each address that matters; and the airstrip table
// that follows the 1.0 builds' menu block.
#include "exe/exe_build.h"
#include "exe/menu_table.h"
#include "tests/support/base/files.h"
#include "tests/support/base/temp_dir.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace kelvaro {
namespace {

constexpr std::uint32_t kImageBase = 0x400000;
constexpr std::uint32_t kPage = 0x1000;

// Writes v in little-endian order and grows the buffer when the four bytes do not fit. 0x94BF
// becomes BF 94 00 00, so a value given as a 16-bit number still fixes the two bytes after it as
// zero.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    if (b.size() < at + 4)
        b.resize(at + 4);
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Little-endian like Put32, but it never grows the buffer, so both bytes must already be there.
// The callers write inside the 0x400 header bytes or into a finished file.
void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// A PE32 file whose entry point is `entry` (a virtual address) and whose sections hold `values` (by
// virtual address), each in a page of its own.
std::vector<std::uint8_t> Pe(std::uint32_t entry, const std::map<std::uint32_t, std::uint32_t>& values)
{
    // Keyed by the page's address relative to the image base. The map keeps the sections in
    // ascending order, and values in the same page share one section.
    std::map<std::uint32_t, std::vector<std::pair<std::uint32_t, std::uint32_t>>> pages;
    // The bare index creates the entry's page even when no value lies in it, so the entry point is
    // inside a section in every file. Entry 0x8252FC gives 0x4252FC, rounded down to page
    // 0x425000.
    pages[(entry - kImageBase) & ~(kPage - 1)];
    for (const auto& [va, value] : values)
        pages[(va - kImageBase) & ~(kPage - 1)].push_back({va - kImageBase, value});
    // The headers take the first 0x400 bytes. The section table starts at 0x80 + 24 + 224 = 0x178,
    // which leaves room for 16 section headers of 40 bytes before the first page; more would run
    // into it.
    std::vector<std::uint8_t> b(0x400, 0);
    b[0] = 'M';
    b[1] = 'Z';
    const std::size_t pe = 0x80;
    Put32(b, 0x3C, pe);
    Put32(b, pe, 0x4550);
    Put16(b, pe + 6, static_cast<std::uint16_t>(pages.size()));
    // The size of the optional header, which tells a reader where the section table starts. It
    // must agree with the 224 used for header below.
    Put16(b, pe + 20, 224);
    // 0x10B marks a PE32 file. The entry point and the image base are then found 16 and 28 bytes
    // into the optional header.
    Put16(b, pe + 24, 0x10B);
    Put32(b, pe + 24 + 16, entry - kImageBase);
    Put32(b, pe + 24 + 28, kImageBase);
    std::size_t header = pe + 24 + 224;
    std::uint32_t raw = 0x400;
    for (const auto& [rva, inside] : pages) {
        // Virtual size, virtual address, raw size and raw offset, in that order. Pages far apart
        // in memory lie one after another in the file, at 0x400, 0x1400 and so on.
        Put32(b, header + 8, kPage);
        Put32(b, header + 12, rva);
        Put32(b, header + 16, kPage);
        Put32(b, header + 20, raw);
        b.resize(raw + kPage, 0);
        // Turns the address into a file offset. 0x82457C is 0x57C into page 0x424000, so as the
        // first section its value lands at 0x400 + 0x57C = 0x97C.
        for (const auto& [at, value] : inside)
            Put32(b, raw + (at - rva), value);
        header += 40;
        raw += kPage;
    }
    return b;
}

struct BuildCase {
    const char* build;
    std::uint32_t entry;
    std::map<std::uint32_t, std::uint32_t> values;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BuildCase. It makes a failure show the build's name.
void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.build; }

class BuildOfFile : public testing::TestWithParam<BuildCase> {};

TEST_P(BuildOfFile, IsToldByItsEntryAndBytes)
{
    test::TempDir dir;
    test::WriteBytes(dir.File("gta_sa.exe"), Pe(GetParam().entry, GetParam().values));
    EXPECT_EQ(BuildOf(FileAccess(dir.File("gta_sa.exe"), ExeAccess::ReadOnly)), GetParam().build);
}

// No name generator is given, so the cases are numbered; the build names repeat and could not
// serve as unique test names. An empty value map leaves the entry's page all zeros, so those rows
// rest on the entry point alone.
INSTANTIATE_TEST_SUITE_P(Builds, BuildOfFile,
                         testing::Values(BuildCase{"1.0 US", 0x82457C, {{0x82457C, 0x94BF}}},
                                         BuildCase{"1.0 US compact", 0x824570, {{0x401000, 0x53EC8B55}}},
                                         BuildCase{"1.0 EU", 0x8245BC, {{0x8245BC, 0x94BF}}},
                                         BuildCase{"1.0 EU", 0x8245B0, {{0x8245B0, 0x94BF}}},
                                         BuildCase{"1.01 US", 0x8252FC, {}}, BuildCase{"1.01 EU", 0x82533C, {}},
                                         BuildCase{"3.0 (Steam)", 0x85EC4A, {}}, BuildCase{"3.0 (Steam)", 0xD3C3DB, {}},
                                         BuildCase{"a later Steam build", 0x900000, {{0x858D51, 0x3539F633}}},
                                         BuildCase{"the launcher's build", 0x900000, {{0x858501, 0x3539F633}}},
                                         // The right entry without the bytes that go with it, and other entries.
                                         BuildCase{"unknown build", 0x82457C, {{0x82457C, 0x1234}}},
                                         BuildCase{"unknown build", 0x824570, {}},
                                         BuildCase{"unknown build", 0x401000, {}}));

TEST(BuildOfFile, AFileThatIsNoPeExecutableIsAnUnknownBuild)
{
    test::TempDir dir;
    std::vector<std::uint8_t> cut = Pe(0x82457C, {{0x82457C, 0x94BF}});
    // Nothing at all, the MZ mark alone, a cut inside the PE header, and whole headers (they end
    // at 0x1A0) without the page that holds the entry's bytes.
    for (const std::size_t size : {std::size_t{0}, std::size_t{2}, std::size_t{0x90}, std::size_t{0x200}}) {
        test::WriteBytes(dir.File("cut.exe"),
                         std::vector<std::uint8_t>(cut.begin(), cut.begin() + static_cast<long>(size)));
        EXPECT_EQ(BuildOf(FileAccess(dir.File("cut.exe"), ExeAccess::ReadOnly)), "unknown build") << size;
    }
    std::vector<std::uint8_t> pe64 = cut;
    // Only the optional header's magic changes, to that of PE32+. The entry and its bytes would
    // still name 1.0 US, so the magic must decide.
    Put16(pe64, 0x80 + 24, 0x20B);
    test::WriteBytes(dir.File("pe64.exe"), pe64);
    EXPECT_EQ(BuildOf(FileAccess(dir.File("pe64.exe"), ExeAccess::ReadOnly)), "unknown build");
}

TEST(AirstripTable, FollowsTheBlockOrNot)
{
    test::TempDir dir;
    // 100 bytes before the block, the block itself, and 16 bytes after it for the table. The start
    // at 100 shows that the position passed in counts, not the start of the file.
    std::vector<std::uint8_t> bytes(100 + kBlockSize + 16, 0);
    const std::uint8_t airstrip[] = {0x00, 0xC0, 0xDA, 0x44, 0x00, 0xE0, 0x1B, 0xC5};
    std::copy(std::begin(airstrip), std::end(airstrip), bytes.begin() + 100 + static_cast<long>(kBlockSize));
    test::WriteBytes(dir.File("a.exe"), bytes);
    const FileAccess file(dir.File("a.exe"), ExeAccess::ReadOnly);
    EXPECT_TRUE(AirstripFollows(file, 100));
    // One byte too early, the comparison is out of step with the table. From 110 only 6 bytes
    // remain after the block, fewer than the 8 planted, and the answer must be false, not a read
    // failure.
    EXPECT_FALSE(AirstripFollows(file, 99));
    EXPECT_FALSE(AirstripFollows(file, 110));  // past the end of the file
}

}  // namespace
}  // namespace kelvaro
