// The IMG archive: its directory read alone, entries found by name without regard to case, entries
// past the end left out with a warning, archives that are none refused by name, and an entry's bytes
// read when asked for, including the map's radar tiles.
#include "game/img_archive.h"
#include "base/failure.h"
#include "game/game_folder.h"
#include "tests/support/base/files.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/game/img_writer.h"
#include "tests/support/game/txd_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace kelvaro {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

const std::string kTwo =
    test::ImgBytes({{"radar00.txd", std::string(100, 'a')}, {"Other.DFF", std::string(3000, 'b')}});

TEST(ImgArchive, TheDirectoryGivesEachEntrysPlaceAndSize)
{
    const ImgArchive archive = ImgArchive::FromDirectory(kTwo, kTwo.size(), "gta3.img");
    ASSERT_EQ(archive.Entries().size(), 2u);
    EXPECT_EQ(archive.Entries()[0].name, "radar00.txd");
    EXPECT_EQ(archive.Entries()[0].offset, 2048u);  // after the directory's sector
    EXPECT_EQ(archive.Entries()[0].size, 2048u);
    EXPECT_EQ(archive.Entries()[1].offset, 4096u);
    EXPECT_EQ(archive.Entries()[1].size, 4096u);
    ASSERT_NE(archive.Find("other.dff"), nullptr);  // without regard to case
    EXPECT_EQ(archive.Find("other.dff")->name, "Other.DFF");
    EXPECT_EQ(archive.Find("radar01.txd"), nullptr);
    EXPECT_TRUE(archive.Warnings().empty());
}

// A reader after the radar tiles keeps their entries alone, and hears only of those that are broken.
TEST(ImgArchive, OnlyTheEntriesOfANamesBeginningAreKeptWhenAsked)
{
    const std::string three = test::ImgBytes({{"RADAR07.TXD", std::string(10, 'a')},
                                              {"rada.dff", std::string(10, 'b')},
                                              {"radar08.txd", std::string(10, 'c')}});
    const ImgArchive kept = ImgArchive::FromDirectory(three, three.size(), "gta3.img", "radar");
    ASSERT_EQ(kept.Entries().size(), 2u);
    EXPECT_EQ(kept.Entries()[0].name, "RADAR07.TXD");
    EXPECT_EQ(kept.Entries()[1].name, "radar08.txd");
    EXPECT_EQ(ImgArchive::FromDirectory(three, three.size(), "gta3.img").Entries().size(), 3u);

    const ImgArchive cut = ImgArchive::FromDirectory(kTwo, 4096, "gta3.img", "radar");
    EXPECT_EQ(cut.Entries().size(), 1u);
    EXPECT_TRUE(cut.Warnings().empty());  // the entry past the end is not a radar tile
}

TEST(ImgArchive, WhatIsNoArchiveIsRefusedAndEntriesPastTheEndAreLeftOut)
{
    const auto refused = [](const std::string& bytes, std::uint64_t size) {
        return [bytes, size] { ImgArchive::FromDirectory(bytes, size, "gta3.img"); };
    };
    EXPECT_THAT(refused("VER1" + kTwo.substr(4), kTwo.size()),
                ThrowsMessage<Failure>("gta3.img is not an IMG archive"));
    EXPECT_THAT(refused("VER2", 4), ThrowsMessage<Failure>("gta3.img is not an IMG archive"));
    std::string many = kTwo;
    many[5] = '\x01';  // 258 entries: the directory runs past the bytes there are
    EXPECT_THAT(refused(many, many.size()), ThrowsMessage<Failure>(HasSubstr("258 entries runs past the end")));
    many[7] = '\x7f';  // a count near 2^31: refused before anything is reserved for it
    EXPECT_THAT(refused(many, std::uint64_t{1} << 40), ThrowsMessage<Failure>(HasSubstr("runs past the end")));

    // The archive cut after its first entry: the second is left out with a warning.
    const ImgArchive cut = ImgArchive::FromDirectory(kTwo, 4096, "gta3.img");
    ASSERT_EQ(cut.Entries().size(), 1u);
    EXPECT_EQ(cut.Warnings(),
              std::vector<std::string>{"gta3.img: the entry 'Other.DFF' lies past the end of the file"});
}

TEST(ImgArchive, AFileIsReadAsItsDirectoryThenEachEntryWhenAskedFor)
{
    test::TempDir dir;
    const std::string path = dir.File("gta3.img");
    test::WriteText(path, kTwo);
    const ImgArchive archive = ImgArchive::FromFile(path);
    ASSERT_EQ(archive.Entries().size(), 2u);
    EXPECT_EQ(archive.Read(archive.Entries()[0]).substr(0, 101), std::string(100, 'a') + '\0');
    test::WriteText(path, kTwo.substr(0, 5000));  // cut since the directory was read
    EXPECT_THAT([&] { archive.Read(archive.Entries()[1]); },
                ThrowsMessage<Failure>(path + " has changed since it was read"));
    EXPECT_THAT([&] { archive.Read(archive.Entries()[0]); },
                ThrowsMessage<Failure>(path + " has changed since it was read"));
    test::WriteText(path, "VER2");
    EXPECT_THAT([&] { ImgArchive::FromFile(path); }, ThrowsMessage<Failure>(path + " is not an IMG archive"));
}

// Another archive of the same size put in its place after the directory was read: its bytes belong to
// other entries, and the read refuses it rather than give them.
TEST(ImgArchive, AnArchiveReplacedSinceItWasIndexedIsRefused)
{
    test::TempDir dir;
    const std::string path = dir.File("gta3.img");
    test::WriteText(path, kTwo);
    const ImgArchive archive = ImgArchive::FromFile(path);
    const auto indexedAt = std::filesystem::last_write_time(std::filesystem::u8path(path));
    std::string other = kTwo;
    std::replace(other.begin(), other.end(), 'a', 'z');
    test::WriteText(path, other);
    std::filesystem::last_write_time(std::filesystem::u8path(path), indexedAt + std::chrono::seconds(2));
    EXPECT_THAT([&] { archive.Read(archive.Entries()[0]); },
                ThrowsMessage<Failure>(path + " has changed since it was read"));
    // Its radar tile is no silent gap: the reader says why.
    std::string problem;
    EXPECT_FALSE(ReadRadarTile(archive, 0, &problem).has_value());
    EXPECT_EQ(problem, path + " has changed since it was read");
}

TEST(ImgArchive, RadarTilesAreReadFromTheirOwnDictionaries)
{
    test::TempDir dir;
    const std::string path = dir.File("gta3.img");
    test::WriteText(
        path,
        test::ImgBytes(
            {{"radar07.txd", test::TxdBytes({test::RgbaTexture("radar07", 2, 2, std::vector<std::uint8_t>(16, 9))})},
             {"radar08.txd", "not a dictionary"},
             {"radar09.txd", test::TxdBytes({test::RgbaTexture("other", 2, 2, std::vector<std::uint8_t>(16, 9))})}}));
    const ImgArchive archive = ImgArchive::FromFile(path);
    EXPECT_EQ(RadarTileName(7), "radar07");
    EXPECT_EQ(RadarTileName(143), "radar143");
    std::string problem;
    const std::optional<TxdTexture> tile = ReadRadarTile(archive, 7, &problem);
    ASSERT_TRUE(tile.has_value()) << problem;
    EXPECT_EQ(tile->Image().pixels, std::vector<std::uint8_t>(16, 9));
    const std::pair<int, std::string> failures[] = {
        {8, path + ": radar08.txd is not a texture dictionary"},
        {9, path + ": radar09.txd holds no texture radar09"},
        {10, path + " has no radar10.txd"},
    };
    for (const auto& [index, text] : failures) {
        EXPECT_FALSE(ReadRadarTile(archive, index, &problem).has_value()) << index;
        EXPECT_EQ(problem, text) << index;
    }
}

}  // namespace
}  // namespace kelvaro
