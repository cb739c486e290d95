#include "nav/menu_map_text.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

TEST(MapEdgeIds, AreReadBackAsTheyWereWritten)
{
    const MapEdgeId ids[] = {{MapEdgeKind::Line, 34, 0, -1},
                             {MapEdgeKind::Line, 9, 11, -1},
                             {MapEdgeKind::Escape, 38, -1, -1},
                             {MapEdgeKind::Code, 14, -1, 15}};
    const char* const texts[] = {"l34_0", "l9_11", "esc38", "code14_15"};
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        EXPECT_EQ(ids[i].Text(), texts[i]);
        const auto back = MapEdgeId::Parse(texts[i]);
        ASSERT_TRUE(back) << texts[i];
        EXPECT_EQ(back->kind, ids[i].kind) << texts[i];
        EXPECT_EQ(back->from, ids[i].from) << texts[i];
        EXPECT_EQ(back->row, ids[i].row) << texts[i];
        EXPECT_EQ(back->to, ids[i].to) << texts[i];
    }
}

TEST(MapEdgeIds, OthersAreNone)
{
    for (const char* text :
         {"", "l", "l34", "l34_", "l_3", "lx_1", "esc", "esc3a", "code14", "code_15", "s12", "l1234_0", "start6"})
        EXPECT_FALSE(MapEdgeId::Parse(text)) << text;
}

}  // namespace
}  // namespace kelvaro
