/*
 * Checks where the lines of a menu table land on the screen, which of them are drawn, and which
 * warnings they cause. Small tables built by Line and Table go through LayOutMenu with a screen
 * number, and the parameterised test compares chosen lines and the full list of warned lines.
 * Separate tests cover the title, screens with notes and artwork, the stock tables, and texts that
 * are still being edited and may not be valid.
 */
#include "exe/menu_layout.h"
#include "tests/support/exe/exe_builder.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelvaro {
namespace {

// A line as the table holds it: action, key, type, x, y, alignment.
MenuLine Line(int action, const char* key, int type, int x, int y, int align = 0)
{
    // The casts give the fields their stored widths. An x of -60 is kept as a signed 16-bit value,
    // which the layout then reads as 65536 - 60 = 65476.
    MenuLine l;
    l.LineType = static_cast<std::uint8_t>(action);
    l.LineTextGXT = key;
    l.LineUnk = static_cast<std::uint8_t>(type);
    l.LinePosX = static_cast<std::int16_t>(x);
    l.LinePosY = static_cast<std::int16_t>(y);
    l.LineAligment = static_cast<std::int16_t>(align);
    return l;
}

MenuTable Table(const char* name, std::vector<MenuLine> lines)
{
    MenuTable t;
    t.TableNameGxt = name;
    // Lines beyond the given ones keep their defaults. The caller must not pass more lines than a
    // table has, as the index is not checked.
    for (std::size_t i = 0; i < lines.size(); ++i)
        t.lines[i] = lines[i];
    return t;
}

struct Expected {
    int line;
    int x;
    int y;
    TextAlign align;
    bool drawn;
    // True where the table holds 0 for both x and y, so that the place follows from the lines
    // before. A single 0 is a real coordinate.
    bool autoPlaced;
    LineKind kind;
};

struct LayoutCase {
    const char* name;
    MenuTable table;
    int screen;
    std::vector<Expected> lines;
    std::vector<int> warnedLines;  // the lines with a warning, in order
};

// GoogleTest finds this overload through the namespace of LayoutCase and prints the name; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class LayoutRules : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutRules, PlaceDrawAndWarnAsTheGameDoes)
{
    const LayoutCase& c = GetParam();
    const MenuLayout layout = LayOutMenu(c.table, c.screen);
    // Only the listed lines are compared, so a case may leave out those it does not care about.
    // The warnings below are compared in full.
    for (const Expected& e : c.lines) {
        const PlacedLine& p = layout.lines[static_cast<std::size_t>(e.line)];
        EXPECT_EQ(p.x, e.x) << "line " << e.line;
        EXPECT_EQ(p.y, e.y) << "line " << e.line;
        EXPECT_EQ(p.align, e.align) << "line " << e.line;
        EXPECT_EQ(p.drawn, e.drawn) << "line " << e.line;
        EXPECT_EQ(p.autoPlaced, e.autoPlaced) << "line " << e.line;
        EXPECT_EQ(p.kind, e.kind) << "line " << e.line;
    }
    std::vector<int> warned;
    for (const LayoutWarning& w : layout.warnings)
        warned.push_back(w.line);
    EXPECT_EQ(warned, c.warnedLines);
}

constexpr auto L = TextAlign::Left;
constexpr auto R = TextAlign::Right;
constexpr auto C = TextAlign::Centre;

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutRules,
    testing::Values(
        LayoutCase{"FirstLineSetLaterLinesFollowIt",
                   Table("FEP_MEN", {Line(5, "FEP_STG", 11, 320, 170, 3), Line(5, "FEP_OPT", 11, 0, 0, 3),
                                     Line(11, "FEP_QUI", 11, 0, 0, 3)}),
                   34,
                   {{0, 320, 170, C, true, false, LineKind::Text},
                    {1, 320, 200, C, true, true, LineKind::Text},
                    {2, 320, 230, C, true, true, LineKind::Text},
                    {3, 320, 260, C, false, true, LineKind::Hidden}},
                   {}},
        LayoutCase{"FirstAutoLineGoesToTheGamesStart",
                   Table("FEP_OPT", {Line(5, "FEO_CON", 11, 0, 0), Line(5, "FEO_AUD", 11, 0, 0)}),
                   33,
                   {{0, 320, 130, C, true, true, LineKind::Text}, {1, 320, 160, C, true, true, LineKind::Text}},
                   {}},
        LayoutCase{"LabelIsDrawnAtItsOwnPlaceAndTheNextLineStartsAgain",
                   Table("FET_LG", {Line(1, "FES_SEL", 0, 500, 400), Line(5, "A", 11, 0, 0), Line(5, "B", 11, 0, 0)}),
                   9,
                   {{0, 60, 97, L, true, false, LineKind::Label},
                    {1, 320, 130, C, true, true, LineKind::Text},
                    {2, 320, 160, C, true, true, LineKind::Text}},
                   {}},
        LayoutCase{"MissionPackLinesStepBy20",
                   Table("FET_MP", {Line(1, "FEM_MPT", 0, 0, 0), Line(18, "MPACK1", 9, 0, 0),
                                    Line(18, "MPACK2", 9, 0, 0), Line(2, "FEDS_TB", 11, 0, 0)}),
                   15,
                   {{1, 320, 130, C, true, true, LineKind::MissionPack},
                    {2, 320, 150, C, true, true, LineKind::MissionPack},
                    {3, 320, 180, C, true, true, LineKind::Text}},
                   {}},
        LayoutCase{"BlankLineLeavesItsGap",
                   Table("T", {Line(5, "A", 11, 100, 100, 1), Line(5, "", 11, 0, 0), Line(5, "B", 11, 0, 0, 1)}),
                   30,
                   {{1, 100, 130, C, false, true, LineKind::Hidden}, {2, 100, 160, L, true, true, LineKind::Text}},
                   {}},
        LayoutCase{"OneZeroCoordinateIsTakenLiterally",
                   Table("T", {Line(5, "A", 11, 0, 200, 2), Line(5, "B", 11, 300, 0, 7)}),
                   30,
                   {{0, 0, 200, R, true, false, LineKind::Text}, {1, 300, 0, C, true, false, LineKind::Text}},
                   {0, 0, 1}},  // row 1 also runs off the left edge, right-aligned at x 0
        LayoutCase{"NegativeCoordinatesAreReadUnsigned",
                   Table("T", {Line(5, "A", 11, -60, 100, 1)}),
                   30,
                   {{0, 65476, 100, L, true, false, LineKind::Text}},
                   {0}},
        LayoutCase{"ActionOneAfterTheFirstLineIsNotDrawn",
                   Table("T", {Line(5, "A", 11, 320, 150), Line(1, "B", 0, 0, 0), Line(5, "C", 11, 0, 0)}),
                   30,
                   {{1, 320, 180, C, false, true, LineKind::Hidden}, {2, 320, 210, C, true, true, LineKind::Text}},
                   {1}},
        LayoutCase{"LinesAfterTheFirstActionZeroCannotBeReached",
                   Table("T", {Line(5, "A", 11, 320, 150), Line(0, "NOTE", 0, 0, 0), Line(5, "C", 11, 0, 0),
                               Line(0, "", 0, 0, 0), Line(5, "D", 11, 0, 0)}),
                   30,
                   {{1, 320, 180, C, true, true, LineKind::Text}, {2, 320, 210, C, true, true, LineKind::Text}},
                   {2, 4}},
        LayoutCase{"ValueSliderAndSaveSlotLines",
                   Table("FEH_DIS", {Line(61, "FEM_LOD", 12, 57, 127, 1), Line(28, "FEA_MUS", 12, 57, 300, 1),
                                     Line(24, "FEM_FRM", 12, 0, 0, 1), Line(13, "FEM_SL1", 1, 80, 150, 1)}),
                   27,
                   {{0, 57, 127, L, true, false, LineKind::Slider},
                    {1, 57, 300, L, true, false, LineKind::Slider},
                    {2, 57, 330, L, true, true, LineKind::Value},
                    {3, 80, 150, L, true, false, LineKind::SaveSlot}},
                   {1}},  // the bars of action 28 stand at y 95
        LayoutCase{"TextRunningOffTheFrameIsWarned",
                   Table("T", {Line(5, "ABCDEFGH", 11, 620, 100, 1), Line(5, "A", 11, 320, 440)}),
                   30,
                   {{0, 620, 100, L, true, false, LineKind::Text}},
                   {0, 1}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(MenuLayout, TitleIsDrawnWhenTheTableHasAKeyAndIsNotTheMap)
{
    // Lays out a table without filled lines, so the title depends only on the name and the screen
    // number.
    const auto title = [](const char* name, int screen) { return LayOutMenu(Table(name, {}), screen).title; };
    const PlacedLine t = title("FEP_OPT", 33);
    EXPECT_TRUE(t.drawn);
    EXPECT_EQ(t.x, 40);
    EXPECT_EQ(t.y, 28);
    EXPECT_EQ(t.align, TextAlign::Left);
    EXPECT_EQ(t.kind, LineKind::Title);
    EXPECT_FALSE(title("", 33).drawn);
    // This table has a key, and still no title is drawn on screen 5.
    EXPECT_FALSE(title("FEH_MAP", 5).drawn);
}

TEST(MenuLayout, ScreensTheGameDrawsItselfCarryTheirNoteAndAreas)
{
    // The tables are empty in all these checks, so the note, areas and artwork can come only from
    // the screen number.
    EXPECT_EQ(LayOutMenu(MenuTable{}, 38).note, ScreenNote::DrawnByGame);
    EXPECT_EQ(LayOutMenu(MenuTable{}, 42).note, ScreenNote::DrawnByGame);
    EXPECT_EQ(LayOutMenu(MenuTable{}, 43).note, ScreenNote::DrawnByGame);
    EXPECT_EQ(LayOutMenu(MenuTable{}, 20).note, ScreenNote::Transient);
    EXPECT_EQ(LayOutMenu(MenuTable{}, 34).note, ScreenNote::None);
    for (int screen : {0, 2, 3, 5})
        EXPECT_EQ(LayOutMenu(MenuTable{}, screen).gameAreas.size(), 1u) << screen;
    EXPECT_TRUE(LayOutMenu(MenuTable{}, 34).gameAreas.empty());
    // Screen 5 has a game area but no artwork name, so the two do not go together.
    EXPECT_EQ(LayOutMenu(MenuTable{}, 5).artworkName, "");
    EXPECT_EQ(LayOutMenu(MenuTable{}, 0).artworkName, "back4");
}

TEST(MenuLayout, TheStockTablesLayOutWithoutWarnings)
{
    const std::vector<MenuTable> tables = test::GameTables();
    for (int n = 0; n < kTableCount; ++n) {
        // The index serves as table and as screen number, since a table's place in the list is its
        // screen.
        const MenuLayout layout = LayOutMenu(tables[static_cast<std::size_t>(n)], n);
        // Calling front() is allowed here: GoogleTest evaluates the streamed part only when the
        // check fails, and then the list is not empty.
        EXPECT_TRUE(layout.warnings.empty()) << "table " << n << ": " << layout.warnings.front().text;
    }
}

TEST(MenuLayout, TextsBeingEditedLayOutWithTheirFaultsWarned)
{
    // Starts from valid texts and then spoils two cells, the y of the first line and the key of
    // the second. LayOutTexts must still return a layout instead of throwing.
    TableTexts texts = TextsFromTable(Table("T", {Line(5, "A", 11, 100, 100), Line(5, "B", 11, 0, 0)}));
    texts.cells[0][kColPosY] = "12x";
    texts.cells[1][kColGxt] = "TOOLONGKEY";
    const MenuLayout layout = LayOutTexts(texts, 30);
    // The unreadable y becomes 0. As x is still 100, the line counts as placed, and the 0 is used
    // as it stands.
    EXPECT_EQ(layout.lines[0].y, 0);
    // The key is cut to the 8 characters that its field holds.
    EXPECT_EQ(layout.lines[1].key, "TOOLONGK");
    // Ends the test if there is no warning, because front() on an empty list is undefined.
    ASSERT_FALSE(layout.warnings.empty());
    EXPECT_EQ(layout.warnings.front().line, 0);
    // The text counts rows from 1, while the line member counts from 0.
    EXPECT_EQ(layout.warnings.front().text, "Row 1: '12x' is not a valid integer value; the preview takes 0");
}

}  // namespace
}  // namespace kelvaro
