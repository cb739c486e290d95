#include "exe/standing_tables.h"
#include "tests/support/exe/exe_builder.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

TEST(StandingTables, TheShownTableStandsAsItsTextsSayAndTheFileHoldsTheRest)
{
    StandingTables standing;
    EXPECT_TRUE(standing.Tables().empty());
    const std::vector<MenuTable> file = test::GameTables();
    standing.SetFileTables(file);
    ASSERT_EQ(standing.Tables().size(), 44u);
    EXPECT_EQ(standing.ShownTable(), -1);

    TableTexts texts = TextsFromTable(file[33]);
    texts.cells[1][kColDest] = "5";     // Audio Setup now opens the map
    texts.cells[2][kColPosX] = "wide";  // not a number: stands in as 0, as the preview shows it
    standing.SetShown(33, texts);
    EXPECT_EQ(standing.ShownTable(), 33);
    EXPECT_EQ(standing.Tables()[33].lines[1].LineDestMenu, 5);
    EXPECT_EQ(standing.Tables()[33].lines[2].LinePosX, 0);
    EXPECT_EQ(standing.Tables()[34].lines[0].LineDestMenu, file[34].lines[0].LineDestMenu);

    standing.ClearShown();  // no table shown: the file's own again
    EXPECT_EQ(standing.Tables()[33].lines[1].LineDestMenu, file[33].lines[1].LineDestMenu);
}

TEST(StandingTables, TheRevisionGrowsOnlyWhenATableChanges)
{
    StandingTables standing;
    standing.SetFileTables(test::GameTables());
    TableTexts texts = TextsFromTable(test::GameTables()[4]);
    standing.SetShown(4, texts);
    const auto shown = standing.Revision();
    standing.SetShown(4, texts);  // the same texts again, as on a key that edits nothing
    EXPECT_EQ(standing.Revision(), shown);
    texts.cells[0][kColPosY] = "128";
    standing.SetShown(4, texts);
    EXPECT_GT(standing.Revision(), shown);
    const auto edited = standing.Revision();
    standing.ClearShown();
    standing.ClearShown();
    EXPECT_EQ(standing.Revision(), edited + 1);
}

}  // namespace
}  // namespace kelvaro
