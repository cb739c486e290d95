/*
 * Builds small menu tables by hand, lays them out with LayOutMenu or LayOutTexts, and checks where
 * each row lands, how it is classified and drawn, and which warnings come back. One parameterised
 * body runs the placement rules as a list of cases; the tests after it take up warning texts, the
 * title, facts tied to a screen number, the stock tables, cells still being edited and the drawing
 * data of a line. Each test builds its own input, so they can run in any order. Line indexes count
 * from 0 here, while the warning texts count rows from 1.
 */
#include "scene/menu_layout.h"
#include "tests/support/exe/exe_builder.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelvaro {
namespace {

using test::TableLine;

// For a text line the default align of 0 comes out centred, as 3 and 7 do in the cases below; 1
// gives left and 2 right.
MenuLine Line(int action, const char* key, int type, int x, int y, int align = 0)
{
    return TableLine(action, key, type, x, y, align);
}

MenuTable Table(const char* name, std::vector<MenuLine> lines) { return test::TableOf(name, lines); }

// What one laid-out line must be. The index goes into layout.lines unchecked and may lie past the
// rows a case wrote: the first case gives three rows and expects a hidden fourth at y 260.
struct Expected {
    int line;
    int x;
    int y;
    TextAlign align;
    bool drawn;
    // True when the line took its place from the line before it or from the start position, which
    // needs both coordinates to be 0 in the table.
    bool autoPlaced;
    LineKind kind;
};

struct LayoutCase {
    // Becomes part of the test's name, so googletest needs it unique and made of letters, digits
    // and underscores.
    const char* name;
    MenuTable table;
    int screen;
    // Need not cover the whole table; lines left out here are not checked.
    std::vector<Expected> lines;
    // Has to be complete, unlike the list above. A line with two warnings appears twice, as in {0,
    // 0, 1}.
    std::vector<int> warnedLines;  // the lines with a warning, in order
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// LayoutCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class LayoutRules : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutRules, PlaceDrawAndWarnAsTheGameDoes)
{
    const LayoutCase& c = GetParam();
    const MenuLayout layout = LayOutMenu(c.table, c.screen);
    // EXPECT rather than ASSERT lets one run report every field that is off, each with its line
    // index.
    for (const Expected& e : c.lines) {
        const PlacedLine& p = layout.lines[static_cast<std::size_t>(e.line)];
        EXPECT_EQ(p.x, e.x) << "line " << e.line;
        EXPECT_EQ(p.y, e.y) << "line " << e.line;
        EXPECT_EQ(p.align, e.align) << "line " << e.line;
        EXPECT_EQ(p.drawn, e.drawn) << "line " << e.line;
        EXPECT_EQ(p.autoPlaced, e.autoPlaced) << "line " << e.line;
        EXPECT_EQ(p.kind, e.kind) << "line " << e.line;
    }
    // Compares only the line indexes, so a case fails on a missing, extra or reordered warning but
    // not on changed wording.
    std::vector<int> warned;
    for (const LayoutWarning& w : layout.warnings)
        warned.push_back(w.line);
    EXPECT_EQ(warned, c.warnedLines);
}

constexpr auto L = TextAlign::Left;
constexpr auto R = TextAlign::Right;
constexpr auto C = TextAlign::Centre;

// A row at 0, 0 keeps the x of the row before and goes 30 lower: 170, 200, 230. With no row before
// it, it starts at 320, 130. The step belongs to the row being placed: the second mission pack
// goes 20 lower, from 130 to 150, and the text after it 30, to 180. Hidden rows still take their
// step, but the label does not count as a row to follow. Coordinates are read as 16-bit unsigned,
// so -60 becomes 65536 - 60 = 65476.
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
        LayoutCase{"LinesAfterTheFirstActionZeroOnlyThePointerReaches",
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

// The map says the same of these lines (nav's tests): the keys stop at the first empty line, the
// pointer still acts on every line it reacts to; a drawn line it ignores is plain text.
TEST(MenuLayout, LinesAfterTheFirstEmptyLineAreWarnedAsOnlyThePointerReachesThem)
{
    // Four rows follow the stop at row 2, yet only BACK gets the mouse warning. The pointer
    // ignores NOTE and ODD, which are drawn as plain text, and LABEL is not drawn at all, so it
    // gets its own message.
    const MenuTable table =
        Table("T", {Line(5, "A", 11, 320, 150), Line(0, "", 0, 0, 0), Line(0, "NOTE", 0, 0, 0),
                    Line(2, "BACK", 11, 0, 0), Line(1, "LABEL", 0, 0, 0), Line(200, "ODD", 11, 0, 0)});
    std::vector<std::string> texts;
    // Looping over a data member of the returned layout keeps the whole temporary alive until the
    // loop ends. A getter returning a reference would not do so before C++23.
    for (const LayoutWarning& w : LayOutMenu(table, 30).warnings)
        texts.push_back(w.text);
    const std::vector<std::string> expected{
        "Row 4: only the mouse reaches this line: the keys stop at the first empty line, row 2",
        "Row 5: action 1 is a label only in row 1; here the line is not drawn"};
    EXPECT_EQ(texts, expected);
}

TEST(MenuLayout, TitleIsDrawnWhenTheTableHasAKeyAndIsNotTheMap)
{
    // Returns the title by value, since the layout it belongs to is gone when the lambda returns.
    const auto title = [](const char* name, int screen) { return LayOutMenu(Table(name, {}), screen).title; };
    const PlacedLine t = title("FEP_OPT", 33);
    EXPECT_TRUE(t.drawn);
    EXPECT_EQ(t.x, 40);
    EXPECT_EQ(t.y, 28);
    EXPECT_EQ(t.align, TextAlign::Left);
    EXPECT_EQ(t.kind, LineKind::Title);
    EXPECT_FALSE(title("", 33).drawn);
    // Having a key is not enough on screen 5.
    EXPECT_FALSE(title("FEH_MAP", 5).drawn);
}

// An empty table will do, because the note, the areas and the artwork follow from the screen
// number alone. Screen 34 serves as the ordinary screen to compare with.
TEST(MenuLayout, ScreensTheGameDrawsItselfCarryTheirNoteAndAreas)
{
    EXPECT_EQ(LayOutMenu(MenuTable{}, 38).note, ScreenNote::DrawnByGame);
    EXPECT_EQ(LayOutMenu(MenuTable{}, 42).note, ScreenNote::DrawnByGame);
    EXPECT_EQ(LayOutMenu(MenuTable{}, 43).note, ScreenNote::DrawnByGame);
    EXPECT_EQ(LayOutMenu(MenuTable{}, 20).note, ScreenNote::Transient);
    EXPECT_EQ(LayOutMenu(MenuTable{}, 34).note, ScreenNote::None);
    for (int screen : {0, 2, 3, 5})
        EXPECT_EQ(LayOutMenu(MenuTable{}, screen).gameAreas.size(), 1u) << screen;
    EXPECT_TRUE(LayOutMenu(MenuTable{}, 34).gameAreas.empty());
    EXPECT_EQ(LayOutMenu(MenuTable{}, 5).artworkName, "");
    EXPECT_EQ(LayOutMenu(MenuTable{}, 0).artworkName, "back4");
}

TEST(MenuLayout, TheStockTablesLayOutWithoutWarnings)
{
    const std::vector<MenuTable> tables = test::GameTables();
    for (int n = 0; n < kTableCount; ++n) {
        // The table's index doubles as its screen number, so GameTables must return the tables in
        // screen order and at least kTableCount of them.
        const MenuLayout layout = LayOutMenu(tables[static_cast<std::size_t>(n)], n);
        // The streamed message is evaluated only when the expectation fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(layout.warnings.empty()) << "table " << n << ": " << layout.warnings.front().text;
    }
}

TEST(MenuLayout, TextsBeingEditedLayOutWithTheirFaultsWarned)
{
    TableTexts texts = TextsFromTable(Table("T", {Line(5, "A", 11, 100, 100), Line(5, "B", 11, 0, 0)}));
    // Only the y cell is spoilt; x stays 100. The row therefore has one zero coordinate, which is
    // taken literally, and it stays at y 0 instead of being placed automatically.
    texts.cells[0][kColPosY] = "12x";
    // Ten characters, of which the layout keeps the first eight.
    texts.cells[1][kColGxt] = "TOOLONGKEY";
    const MenuLayout layout = LayOutTexts(texts, 30);
    EXPECT_EQ(layout.lines[0].y, 0);
    EXPECT_EQ(layout.lines[1].key, "TOOLONGK");
    // Must be an ASSERT: front() on an empty vector is undefined. Further warnings may follow the
    // first and are not checked.
    ASSERT_FALSE(layout.warnings.empty());
    EXPECT_EQ(layout.warnings.front().line, 0);
    EXPECT_EQ(layout.warnings.front().text, "Row 1: '12x' is not a valid integer value; the preview takes 0");
}

// What the game draws for a line beside its place: the key it shows, where its text is anchored, the
// value a fresh install shows and the slider's bars.
TEST(MenuLayout, EachDrawnLineCarriesWhatTheGameDrawsForIt)
{
    const MenuLayout layout =
        LayOutMenu(Table("FEH_DIS", {Line(1, "FED_EXP", 0, 0, 0), Line(61, "FEM_LOD", 12, 57, 127, 1),
                                     Line(24, "FEM_FRM", 12, 57, 157, 1), Line(5, "FEC_CFG", 10, 57, 187, 1),
                                     Line(13, "FEM_SL1", 3, 80, 217, 1), Line(18, "MPACK", 9, 80, 247, 1)}),
                   27);
    const auto& lines = layout.lines;
    EXPECT_EQ(lines[0].shownKey, "FED_EXP");
    EXPECT_FALSE(lines[0].capitals);  // the label keeps its case and wraps at x 600
    EXPECT_EQ(lines[0].wrapRight, 600);
    EXPECT_EQ(lines[1].shownKey, "FEM_LOD");
    // Stops the test here if bars are missing, as the checks below index up to 15.
    ASSERT_EQ(lines[1].bars.size(), 16u);
    EXPECT_DOUBLE_EQ(lines[1].bars[0].box.left, 500);
    // Bars stand 6.25 apart, so the last begins at 593.75. With its base at 145 and a height of
    // 19, its top is at 126.
    EXPECT_DOUBLE_EQ(lines[1].bars[15].box.left, 500 + 15 * 6.25);
    EXPECT_DOUBLE_EQ(lines[1].bars[15].box.bottom, 145);  // the bars stand on the slider's base line
    EXPECT_DOUBLE_EQ(lines[1].bars[15].box.Height(), 19);
    EXPECT_TRUE(lines[1].bars[4].lit);  // a draw distance of 1.2 lights five
    EXPECT_FALSE(lines[1].bars[5].lit);
    // An on/off setting gives its value as a key to look up.
    EXPECT_EQ(lines[2].valueKey, "FEM_ON");
    EXPECT_DOUBLE_EQ(lines[2].valueBox.right, kValueColumnX);
    EXPECT_DOUBLE_EQ(lines[2].valueBox.top, 157);
    // The slider shows its setting through the bars alone.
    EXPECT_TRUE(lines[1].valueText.empty());
    EXPECT_EQ(lines[3].shownKey, "FEC_MOU");  // titled after the control method: the mouse
    EXPECT_EQ(lines[4].shownKey, "FEM_SL4");  // an empty slot shows the slot's own text ...
    // Drawing code has to use textX and textAlign, not x and align: here the text is centred on
    // 320 while the row itself stays at 80.
    EXPECT_EQ(lines[4].textX, 320);           // ... centred on the frame
    EXPECT_EQ(lines[4].textAlign, TextAlign::Centre);
    EXPECT_EQ(lines[4].x, 80);  // the line's own place is unchanged
    // The pack's name arrives as finished text, so there is no key to look up.
    EXPECT_EQ(lines[5].shownKey, "");
    EXPECT_EQ(lines[5].fixedText, "MISSION PACK 3");
}

TEST(MenuLayout, TextBoxesAlignOnTheTextAnchor)
{
    // Only the fields set here and textAlign vary the box. With a width of 40 and the anchor at
    // 300, right alignment starts at 300 - 40 = 260 and centring at 300 - 20 = 280.
    PlacedLine p;
    p.textX = 300;
    p.y = 100;
    p.scaleY = 1.0;
    const struct {
        TextAlign align;
        double left;
    } cases[] = {{TextAlign::Left, 300}, {TextAlign::Right, 260}, {TextAlign::Centre, 280}};
    for (const auto& c : cases) {
        p.textAlign = c.align;
        const Box box = TextBox(p, 40);
        EXPECT_DOUBLE_EQ(box.left, c.left);
        EXPECT_DOUBLE_EQ(box.Width(), 40);
        EXPECT_DOUBLE_EQ(box.top, 100);
        // The default height is 20 units at a vertical scale of 1.0.
        EXPECT_DOUBLE_EQ(box.Height(), 20);
    }
    EXPECT_DOUBLE_EQ(TextBox(p, 40, 55).Height(), 55);  // a wrapped text gives its own height
}

TEST(MenuLayout, KeysThatCannotBeStoredAreWarnedNotBlanked)
{
    TableTexts texts = TextsFromTable(Table("T", {Line(5, "A", 11, 100, 100), Line(5, "B", 11, 0, 0)}));
    // A hex escape swallows every hex digit after it. X is not one, so the escape ends in time; a
    // following letter from A to F would need a split literal.
    texts.cells[1][kColGxt] = "\xD0\xB5XIT";  // a Cyrillic letter first
    texts.name = "\xD0\xB5";
    const MenuLayout layout = LayOutTexts(texts, 30);
    // The two bytes are one UTF-8 character and so give one '?', not two. The row stays drawn,
    // where an empty key would have hidden it.
    EXPECT_EQ(layout.lines[1].key, "?XIT");
    EXPECT_TRUE(layout.lines[1].drawn);
    EXPECT_EQ(layout.title.key, "?");
    ASSERT_GE(layout.warnings.size(), 2u);
    // The title has no row, so its warning carries -1, and it comes ahead of those of the rows.
    EXPECT_EQ(layout.warnings[0].line, -1);
    EXPECT_EQ(layout.warnings[0].text,
              "Title: The key text '\xD0\xB5' holds a character that has no single-byte form; the preview shows '?'");
    EXPECT_EQ(layout.warnings[1].line, 1);
    EXPECT_EQ(layout.warnings[1].text,
              "Row 2: The key text '\xD0\xB5XIT' holds a character that has no single-byte "
              "form; the preview shows '?XIT'");
}

TEST(MenuScreens, EveryScreenHasItsFactsAndOthersNone)
{
    int withArtwork = 0;
    for (int screen = 0; screen < kTableCount; ++screen) {
        const ScreenFacts& facts = FactsOfScreen(screen);
        const bool named = facts.artworkName[0] != '\0';
        // Name and rectangle must be set together or both left empty.
        EXPECT_EQ(named, !facts.artwork.Empty()) << screen;
        withArtwork += named;
    }
    EXPECT_EQ(withArtwork, 42);  // all but the map and the controls definition
    // 44 and -1 lie just outside the valid screens; both must yield empty facts, so callers can
    // pass a number without checking its range first.
    EXPECT_TRUE(FactsOfScreen(44).artwork.Empty());
    EXPECT_TRUE(FactsOfScreen(-1).gameArea.Empty());
}

}  // namespace
}  // namespace kelvaro
