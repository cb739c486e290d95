/*
 * Resolves a menu table, a screen number and the front-end state into a MenuLayout that a painter
 * can draw without knowing the table's rules. LayOutMenu works in two passes: PlaceMenu fills in
 * the screen facts, title, lines and helper, then CheckMenu reads the finished places and appends
 * warnings. LayOutTexts first turns edited texts into a table, takes the same path, and puts its
 * reading warnings in front. The passes share one MenuLayout, whose screen number must be set
 * first and whose lines are filled from top to bottom, because a line may take its place from the
 * one before.
 */
#include "menu_layout.h"

#include "base/ansi_text.h"
#include "exe/front_end_rules.h"

#include <cmath>
#include <cstdint>

namespace kelvaro {

namespace {

constexpr int kAutoX = 320;  // where the first line the game places goes
constexpr int kAutoY = 130;
constexpr int kMissionPackType = 9;
constexpr int kSliderNearness = 10;  // a slider line's Y further than this from the bars looks wrong
constexpr int kLabelWrapX = 600;
constexpr int kFrameCentreX = kFrameWidth / 2;

std::string RowName(int line) { return "Row " + std::to_string(line + 1) + ": "; }

// Any value other than 1 and 2 is centred, 0 included.
TextAlign AlignOf(int value)
{
    if (value == 1)
        return TextAlign::Left;
    if (value == 2)
        return TextAlign::Right;
    return TextAlign::Centre;
}

// The game reads positions as unsigned 16-bit numbers.
int Coordinate(std::int16_t value) { return static_cast<std::uint16_t>(value); }

// The bars of a slider line: where the game draws them whatever the line's own X and Y.
Rect SliderPlace(int action)
{
    // Action 28 has its bars between y 95 and 115, any other action between 125 and 145.
    const int top = action == 28 ? 95 : 125;
    return {500, top, 600, top + 20};
}

// The type byte is tested before the action, so a save slot or mission pack stays one even if its
// action belongs to a slider or a value; PlaceDrawing then gives it neither bars nor a value.
LineKind KindOf(const MenuLine& line)
{
    if (IsSaveSlotType(line.LineUnk))
        return LineKind::SaveSlot;
    if (line.LineUnk == kMissionPackType)
        return LineKind::MissionPack;
    if (IsSliderAction(line.LineType))
        return LineKind::Slider;
    if (IsValueAction(line.LineType))
        return LineKind::Value;
    return LineKind::Text;
}

void PlaceScreen(MenuLayout& layout)
{
    const ScreenFacts& facts = FactsOfScreen(layout.screen);
    layout.note = facts.note;
    layout.artworkName = facts.artworkName;
    layout.artwork = facts.artwork;
    if (!facts.gameArea.Empty())
        layout.gameAreas.push_back(facts.gameArea);
}

void PlaceTitle(const MenuTable& table, MenuLayout& layout, const FrontEndState& state)
{
    PlacedLine& title = layout.title;
    title.key = AnsiToUtf8(table.TableNameGxt);
    title.x = title.textX = 40;
    title.y = 28;
    title.align = title.textAlign = TextAlign::Left;
    title.kind = LineKind::Title;
    // The test is on the table's own key, so a title without one stays undrawn even when
    // ReplacedTitle supplies a text. On the map screen the overview is enough to show the title.
    title.drawn = !title.key.empty() &&
                  (FactsOfScreen(layout.screen).titleShown || (layout.screen == kMapScreen && state.mapOverview));
    title.scaleX = 1.3;
    title.scaleY = 2.1;
    const std::string replaced = ReplacedTitle(layout.screen, state);
    title.shownKey = replaced.empty() ? title.key : replaced;
}

// The bars share a bottom edge and each is one unit taller than the one to its left. For action
// 28, bar 2 starts at x 500 + 12.5 = 512.5, is 3 wide and 6 high, and so spans y 109 to 115. The
// first `lit` bars are lit; 0 lights none.
std::vector<SliderBar> SliderBars(int action, int lit)
{
    const Rect place = SliderPlace(action);
    std::vector<SliderBar> bars;
    for (int bar = 0; bar < kSliderBars; ++bar) {
        const double left = place.left + bar * 6.25;
        const double height = 4 + bar;
        bars.push_back({{left, place.bottom - height, left + 3, static_cast<double>(place.bottom)}, bar < lit});
    }
    return bars;
}

// What the game draws for a drawn line beside its place: the key it shows (its own, or one the code
// swaps in), values and bars, dim where its inputs do nothing.
void PlaceDrawing(PlacedLine& p, const MenuLine& line, int screen, const FrontEndState& state)
{
    // The anchor starts as the line's resolved place, so x and align must be final before this
    // call.
    p.textX = p.x;
    p.textAlign = p.align;
    switch (p.kind) {
    case LineKind::Label: {
        const std::string replaced = ReplacedKey(screen, p.line, line, state);
        p.shownKey = replaced.empty() ? p.key : replaced;
        p.capitals = false;
        p.wrapRight = kLabelWrapX;
        return;
    }
    case LineKind::SaveSlot:
        // An empty slot: the slot's own text, centred on the frame.
        p.shownKey = "FEM_SL" + std::to_string(p.line);
        // Only the text anchor moves; x and align keep the line's own place.
        p.textX = kFrameCentreX;
        p.textAlign = TextAlign::Centre;
        return;
    case LineKind::MissionPack: p.fixedText = "MISSION PACK " + std::to_string(p.line - 2); return;
    default: break;
    }
    const std::string replaced = ReplacedKey(screen, p.line, line, state);
    p.shownKey = replaced.empty() ? p.key : replaced;
    p.dimmed = DrawnDim(p.action, state);
    if (p.kind == LineKind::Value) {
        const ShownValue value = ValueOf(p.action, screen, p.line, state.settings);
        p.valueKey = value.key;
        p.valueText = value.text;
        p.valueScaleX = value.scaleX;
        // The value's text hangs from the right edge and top of this box; the box takes its y and
        // height from the line, so both must be settled by now.
        p.valueBox = {kValueColumnX - 200.0, static_cast<double>(p.y), static_cast<double>(kValueColumnX),
                      p.y + CellHeight(p.scaleY)};
    }
    if (p.kind == LineKind::Slider)
        p.bars = SliderBars(p.action, LitBars(p.action, state.settings));
}

void PlaceLines(const MenuTable& table, MenuLayout& layout, const FrontEndState& state)
{
    const bool hasLabel = StartsWithLabel(table);
    // Ascending order matters: an auto-placed line reads the finished place of the line before it.
    for (int i = 0; i < kLineCount; ++i) {
        const MenuLine& line = table.lines[static_cast<std::size_t>(i)];
        PlacedLine& p = layout.lines[static_cast<std::size_t>(i)];
        p.line = i;
        p.key = AnsiToUtf8(line.LineTextGXT);
        p.action = line.LineType;
        p.type = line.LineUnk;
        p.align = AlignOf(line.LineAligment);
        p.kind = KindOf(line);
        // Every line is placed, drawn or not, so a blank line leaves its gap.
        p.x = Coordinate(line.LinePosX);
        p.y = Coordinate(line.LinePosY);
        p.autoPlaced = line.LinePosX == 0 && line.LinePosY == 0;
        if (p.autoPlaced) {
            if (i == 0 || (i == 1 && hasLabel)) {
                p.x = kAutoX;
                p.y = kAutoY;
            } else {
                const PlacedLine& before = layout.lines[static_cast<std::size_t>(i - 1)];
                p.x = before.x;
                // The step depends on this line's type, not the previous one's. After a line at y
                // 130, a mission pack entry lands at 150 and any other line at 160.
                p.y = before.y + (line.LineUnk == kMissionPackType ? 20 : 30);
            }
        }
        if (p.kind == LineKind::SaveSlot) {
            p.scaleX = 0.42;
            p.scaleY = 0.95;
        }
        // The label ignores the table's position and alignment, so this overrides what was
        // resolved above.
        if (i == 0 && hasLabel) {
            p.kind = LineKind::Label;
            p.x = 60;
            p.y = 97;
            p.align = TextAlign::Left;
            p.scaleX = 0.49;
            p.scaleY = 1.2;
            p.drawn = !p.key.empty();
        } else {
            p.drawn = line.LineType != kActionLabel && !p.key.empty();
        }
        // Hidden replaces the kind found earlier, so later tests for a kind such as Slider match
        // drawn lines only.
        if (!p.drawn)
            p.kind = LineKind::Hidden;
        else
            PlaceDrawing(p, line, layout.screen, state);
    }
}

void AddFrameWarning(MenuLayout& layout, const PlacedLine& p, const std::string& shownText)
{
    // Ten characters at scale 0.7 count as 10 * 19 * 0.7 = 133 units. A box that just touches the
    // frame's edge gives no warning.
    const Box box = TextBox(p, std::round(EstimatedTextWidth(shownText, p.scaleX)));
    if (box.left < 0 || box.top < 0 || box.right > kFrameWidth || box.bottom > kFrameHeight)
        layout.warnings.push_back({p.line, RowName(p.line) + "the text runs outside the 640 x 448 frame"});
}

void PlaceHelper(const MenuTable& table, MenuLayout& layout, const FrontEndState& state, int currentLine)
{
    // With no current line the action stays -1 and the key empty, but HelperKey is still asked,
    // since the screen and the message also count.
    int action = -1;
    std::string key;
    if (currentLine >= 0 && currentLine < kLineCount) {
        const MenuLine& line = table.lines[static_cast<std::size_t>(currentLine)];
        action = line.LineType;
        key = AnsiToUtf8(line.LineTextGXT);
    }
    layout.helper.key = HelperKey(layout.screen, action, key, state.settings, state.message);
    layout.helper.scaleY = HelperScaleY(layout.screen);
}

// Where the game puts everything of the table.
MenuLayout PlaceMenu(const MenuTable& table, int screen, const FrontEndState& state, int currentLine)
{
    MenuLayout layout;
    layout.screen = screen;
    layout.state = state;
    // The steps below read layout.screen, so it is set before them.
    PlaceScreen(layout);
    PlaceTitle(table, layout, state);
    PlaceLines(table, layout, state);
    PlaceHelper(table, layout, state, currentLine);
    return layout;
}

// What looks wrong in a placed table: appended to layout.warnings, line by line.
void CheckMenu(const MenuTable& table, MenuLayout& layout)
{
    for (int i = 0; i < kLineCount; ++i) {
        const MenuLine& line = table.lines[static_cast<std::size_t>(i)];
        const PlacedLine& p = layout.lines[static_cast<std::size_t>(i)];
        if (i > 0 && line.LineType == kActionLabel)
            layout.warnings.push_back(
                {i, RowName(i) + "action 1 is a label only in row 1; here the line is not drawn"});
        // X 0 with Y 200 is kept as x 0, not auto-placed; lines without a key are not reported.
        if (!p.key.empty() && (line.LinePosX == 0) != (line.LinePosY == 0))
            layout.warnings.push_back(
                {i, RowName(i) +
                        "only one coordinate is 0, so the game takes it as it is (both 0 let the game place it)"});
        if (OnlyThePointerReaches(table, i))
            layout.warnings.push_back({i, RowName(i) + OnlyThePointerReachesText(table)});
        // For action 28 a line at y 105 still passes and one at 106 is reported.
        if (p.kind == LineKind::Slider && std::abs(p.y - SliderPlace(line.LineType).top) > kSliderNearness)
            layout.warnings.push_back({i, RowName(i) + "the slider's bars are drawn at y " +
                                              std::to_string(SliderPlace(line.LineType).top) + ", far from this line"});
        if (p.drawn && p.kind != LineKind::SaveSlot)  // save slots show the slot's own text
            AddFrameWarning(layout, p, p.key);
    }
}

}  // namespace

double EstimatedTextWidth(const std::string& text, double scaleX)
{
    // Counts UTF-8 characters, not bytes, so an accented letter is not counted twice.
    return static_cast<double>(Utf8Length(text)) * 19.0 * scaleX;
}

Box TextBox(const PlacedLine& line, double width, double height)
{
    // A zero or negative height means one glyph cell at the line's scale, rounded to whole units.
    if (height <= 0)
        height = std::round(CellHeight(line.scaleY));
    const double left = LeftEdgeAt(line.textX, width, line.textAlign);
    return {left, static_cast<double>(line.y), left + width, line.y + height};
}

MenuLayout LayOutMenu(const MenuTable& table, int screen, const FrontEndState& state, int currentLine)
{
    MenuLayout layout = PlaceMenu(table, screen, state, currentLine);
    CheckMenu(table, layout);
    return layout;
}

MenuLayout LayOutTexts(const TableTexts& texts, int screen, const FrontEndState& state, int currentLine)
{
    std::vector<FieldProblem> problems;
    const MenuTable table = TableFromTexts(texts, &problems);
    // Kept apart because LayOutMenu returns a fresh layout with its own warnings.
    std::vector<LayoutWarning> unreadable;
    for (const FieldProblem& problem : problems) {
        const TextField& f = problem.field;
        // A bad key cell quotes the key as stored in the table, which is what the preview shows;
        // other bad cells count as 0.
        if (f.kind == TextField::kCell && f.column == kColGxt)
            unreadable.push_back({f.line, RowName(f.line) + problem.text + "; the preview shows '" +
                                              AnsiToUtf8(table.lines[static_cast<std::size_t>(f.line)].LineTextGXT) +
                                              "'"});
        else if (f.kind == TextField::kCell)
            unreadable.push_back({f.line, RowName(f.line) + problem.text + "; the preview takes 0"});
        else if (f.kind == TextField::kName)
            unreadable.push_back({kWholeTable, "Title: " + problem.text + "; the preview shows '" +
                                                   AnsiToUtf8(table.TableNameGxt) + "'"});
        // The two head bytes do not change the picture.
    }
    MenuLayout layout = LayOutMenu(table, screen, state, currentLine);
    // Inserting at the front keeps the reading problems in order and ahead of the layout warnings
    // that may follow from them.
    layout.warnings.insert(layout.warnings.begin(), unreadable.begin(), unreadable.end());
    return layout;
}

}  // namespace kelvaro
