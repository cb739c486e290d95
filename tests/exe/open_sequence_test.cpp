/*
 * Runs the whole open of an executable, from finding the positions to reading the table list and
 * the pictures. A rejected file returns normally with accepted false and an empty list, while a
 * read past the end throws and gives no outcome at all.
 */
#include "exe/open_sequence.h"
#include "tests/support/base/failure_matcher.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/exe/exe_builder.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

using test::FailsWith;

using test::TempDir;

// Gives no label for any table, so an entry of the list is just its number, as in "43) ".
std::string NoLabel(const std::string&) { return {}; }

TEST(OpenSequence, AcceptedFileGivesPositionsListAndPictures)
{
    TempDir dir;
    test::ExeLayout layout;
    test::GoodExecutable(layout).Write(dir.File("gta_sa.exe"));
    const OpenOutcome o = RunOpenSequence(dir.File("gta_sa.exe"), NoLabel);
    EXPECT_TRUE(o.accepted);
    EXPECT_EQ(o.positions.MenuBase, layout.MenuBase);
    EXPECT_EQ(o.positions.PictureBase, layout.PictureBase);
    ASSERT_EQ(o.tableList.size(), 44u);
    EXPECT_EQ(o.tableList[43], "43) ");
    EXPECT_EQ(o.pictures, layout.pictures);
}

TEST(OpenSequence, RejectedFileReadsNoTables)
{
    TempDir dir;
    test::ExeBuilder b(5000, 0);
    b.Put(100, PictureSignature);
    b.Write(dir.File("x.exe"));
    const OpenOutcome o = RunOpenSequence(dir.File("x.exe"), NoLabel);
    EXPECT_FALSE(o.accepted);
    EXPECT_EQ(o.positions.MenuBase, -1);
    // A position that was found is reported even for a rejected file: the signature lies at 100
    // and the base 11 bytes further on.
    EXPECT_EQ(o.positions.PictureBase, 111);
    EXPECT_TRUE(o.tableList.empty());
}

TEST(OpenSequence, PicturesPastTheEndFailTheWholeOpen)
{
    TempDir dir;
    test::ExeLayout layout;
    // The pictures need 317 bytes from PictureBase on; this file ends exactly there, and one byte
    // fewer fails below.
    layout.size = static_cast<std::size_t>(layout.PictureBase) + 317;
    test::GoodExecutable(layout).Write(dir.File("exact.exe"));
    EXPECT_TRUE(RunOpenSequence(dir.File("exact.exe"), NoLabel).accepted);

    auto bytes = test::ReadBytes(dir.File("exact.exe"));
    bytes.pop_back();
    test::WriteBytes(dir.File("short.exe"), bytes);
    EXPECT_THAT([&] { RunOpenSequence(dir.File("short.exe"), NoLabel); }, FailsWith("Read beyond end of file"));
}

}  // namespace
}  // namespace kelvaro
