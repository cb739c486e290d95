/*
 * Works out where a menu table's title and lines appear on the 640 x 448 frame, which background
 * and game-drawn areas belong to the screen, and what to warn about. LayOutTexts turns edited
 * texts into a table, with 0 for numbers it cannot read, and passes it to LayOutMenu. That one
 * walks the lines in order, because a line at 0, 0 takes its place from the one before it and the
 * reach warnings depend on an earlier stop. Text sizes are estimates.
 */
#include "menu_layout.h"

#include "base/ansi_text.h"
#include "number_text.h"

#include <cmath>
#include <cstdint>
#include <functional>

namespace kelvaro {

namespace {

constexpr int kLabelAction = 1;
constexpr int kAutoX = 320;  // where the first line the game places goes
constexpr int kAutoY = 130;
constexpr int kMissionPackType = 9;
constexpr int kSliderNearness = 10;  // a slider line's Y further than this from the bars looks wrong

std::string RowName(int line) { return "Row " + std::to_string(line + 1) + ": "; }

bool IsSaveSlotType(int type) { return type >= 1 && type <= 8; }

// 1 is left and 2 is right; any other value, 0 and negatives included, is centred.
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

// The type byte is asked before the action: a line of type 3 with action 27 is a save slot and
// gets no slider warning.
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

// Background pictures: which one a screen shows and where.
void PlaceArtwork(MenuLayout& layout)
{
    const int s = layout.screen;
    const auto corner = [&](const char* name) {
        layout.artwork = {384, 0, 640, 256};
        layout.artworkName = name;
    };
    if (s == 0 || s == 28 || s == 35)
        corner("back4");
    else if (s == 1 || s == 26 || s == 33)
        corner("back3");
    else if (s == 2 || s == 9 || s == 10 || s == 16)
        corner("back2");
    else if (s == 4 || s == 27)
        corner("back7");
    else if (s == 36 || s == 39)
        corner("back6");
    else if (s == 3) {
        layout.artwork = {192, 0, 448, 256};
        layout.artworkName = "back5";
    } else if (s != 5 && s != 38) {
        // Screens 5 and 38 keep the layout's initial artwork; a screen number not named above,
        // such as 34, gets this picture.
        layout.artwork = {340, 0, 640, 200};
        layout.artworkName = "back8";
    }
}

// Areas the game fills with its own drawing on some screens.
void PlaceGameAreas(MenuLayout& layout)
{
    switch (layout.screen) {
    case 0: layout.gameAreas.push_back({300, 50, 600, 360}); break;  // the stats column, centred at 450
    case 2: layout.gameAreas.push_back({70, 100, 570, 310}); break;  // up to four briefs
    case 3: layout.gameAreas.push_back({40, 290, 600, 350}); break;  // the radio station icons
    case 5: layout.gameAreas.push_back({60, 60, 580, 388}); break;   // the map
    default: break;
    }
}

void AddFrameWarning(MenuLayout& layout, const PlacedLine& p, const std::string& shownText)
{
    const Rect box = TextBox(p, EstimatedTextWidth(shownText, p.scaleX));
    if (box.left < 0 || box.top < 0 || box.right > kFrameWidth || box.bottom > kFrameHeight)
        layout.warnings.push_back({p.line, RowName(p.line) + "the text runs outside the 640 x 448 frame"});
}

}  // namespace

bool IsValueAction(int a)
{
    return (a >= 24 && a <= 26) || (a >= 30 && a <= 36) || (a >= 42 && a <= 44) || (a >= 46 && a <= 52) || a == 56 ||
           (a >= 58 && a <= 60) || (a >= 63 && a <= 65);
}

bool IsSliderAction(int a) { return a == 27 || a == 28 || a == 29 || a == 61 || a == 62; }

Rect SliderPlace(int action)
{
    // Action 28 has its own height and any other number falls to 125, so ask IsSliderAction first.
    const int top = action == 28 ? 95 : 125;
    return {500, top, 600, top + 20};
}

double EstimatedTextWidth(const std::string& text, double scaleX)
{
    return static_cast<double>(Utf8Length(text)) * 19.0 * scaleX;
}

Rect TextBox(const PlacedLine& line, double width)
{
    // A left-aligned label of 8 characters at 60, 97 with scales 0.49 and 1.2 is 8 * 19 * 0.49 =
    // 74 wide and 24 high, so its box is 60, 97, 134, 121.
    const int w = static_cast<int>(std::lround(width));
    const int h = static_cast<int>(std::lround(20.0 * line.scaleY));
    int left = line.x;
    if (line.align == TextAlign::Right)
        left = line.x - w;
    else if (line.align == TextAlign::Centre)
        left = line.x - w / 2;
    return {left, line.y, left + w, line.y + h};
}

MenuLayout LayOutMenu(const MenuTable& table, int screen)
{
    MenuLayout layout;
    layout.screen = screen;
    if (screen == 38 || screen == 42 || screen == 43)
        layout.note = ScreenNote::DrawnByGame;
    else if (screen == 13 || screen == 14 || screen == 18 || screen == 20 || screen == 21)
        layout.note = ScreenNote::Transient;
    PlaceArtwork(layout);
    PlaceGameAreas(layout);

    PlacedLine& title = layout.title;
    title.key = AnsiToUtf8(table.TableNameGxt);
    title.x = 40;
    title.y = 28;
    title.align = TextAlign::Left;
    title.kind = LineKind::Title;
    title.drawn = !title.key.empty() && screen != 5;
    title.scaleX = 1.3;
    title.scaleY = 2.1;

    const bool hasLabel = table.lines[0].LineType == kLabelAction;
    int firstStop = -1;  // the first line with action 0: key navigation ends there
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
        // A stored -10 reads as 65526, far outside the frame, and not as a place just beyond its
        // edge.
        p.y = Coordinate(line.LinePosY);
        // Tested on the stored values, since the pair 0, 0 is the request for automatic placing; a
        // single 0 is a real coordinate.
        p.autoPlaced = line.LinePosX == 0 && line.LinePosY == 0;
        if (p.autoPlaced) {
            // The line under a label also starts at 320, 130: the label is fixed at 60, 97 and is
            // no place to continue from.
            if (i == 0 || (i == 1 && hasLabel)) {
                p.x = kAutoX;
                p.y = kAutoY;
            } else {
                // The line before already has its final place, even when it is hidden. Three lines
                // at 0, 0 without a label land at y 130, 160 and 190; a third line of type 9 would
                // land at 180.
                const PlacedLine& before = layout.lines[static_cast<std::size_t>(i - 1)];
                p.x = before.x;
                p.y = before.y + (line.LineUnk == kMissionPackType ? 20 : 30);
            }
        }
        if (p.kind == LineKind::SaveSlot) {
            p.scaleX = 0.42;
            p.scaleY = 0.95;
        }
        // Comes after the general placing and the slot scales so that a label's fixed place, side
        // and size win over whatever the line stores.
        if (i == 0 && hasLabel) {
            p.kind = LineKind::Label;
            p.x = 60;
            p.y = 97;
            p.align = TextAlign::Left;
            p.scaleX = 0.49;
            p.scaleY = 1.2;
            p.drawn = !p.key.empty();
        } else {
            p.drawn = line.LineType != kLabelAction && !p.key.empty();
        }
        // Set last, once drawn is known; from here on a slider or save slot kind means that the
        // line is drawn.
        if (!p.drawn)
            p.kind = LineKind::Hidden;

        if (i > 0 && line.LineType == kLabelAction)
            layout.warnings.push_back(
                {i, RowName(i) + "action 1 is a label only in row 1; here the line is not drawn"});
        if (!p.key.empty() && (line.LinePosX == 0) != (line.LinePosY == 0))
            layout.warnings.push_back(
                {i, RowName(i) +
                        "only one coordinate is 0, so the game takes it as it is (both 0 let the game place it)"});
        // Checked before firstStop is set below, so the stopping line itself is not warned about,
        // only drawn lines after it.
        if (p.drawn && firstStop >= 0)
            layout.warnings.push_back({i, RowName(i) +
                                              "the player cannot reach this line: key navigation stops at row " +
                                              std::to_string(firstStop + 1)});
        if (line.LineType == 0 && firstStop < 0)
            firstStop = i;
        // Bars at 125 accept a line from y 115 to 135; 136 warns.
        if (p.kind == LineKind::Slider && std::abs(p.y - SliderPlace(line.LineType).top) > kSliderNearness)
            layout.warnings.push_back({i, RowName(i) + "the slider's bars are drawn at y " +
                                              std::to_string(SliderPlace(line.LineType).top) + ", far from this line"});
        if (p.drawn && p.kind != LineKind::SaveSlot)  // save slots show the slot's own text
            AddFrameWarning(layout, p, p.key);
    }
    return layout;
}

MenuLayout LayOutTexts(const TableTexts& texts, int screen)
{
    std::vector<LayoutWarning> unreadable;
    const auto number = [&](int line, const std::string& text, const std::function<int(const std::string&)>& parse) {
        try {
            return parse(text);
        } catch (const Failure& failure) {
            unreadable.push_back({line, RowName(line) + failure.what() + "; the preview takes 0"});
            // The 0 acts like a stored one: an unreadable action makes the row a stop for the
            // keys, and two unreadable positions make it placed automatically.
            return 0;
        }
    };
    const auto key = [](const std::string& text) {
        // A text that Utf8ToAnsi cannot convert becomes an empty key, so its line is not drawn. A
        // longer key is cut to 8 bytes, where EncodeKeyField would raise.
        const std::string raw = Utf8ToAnsi(text).value_or("");
        return raw.substr(0, kKeySize);
    };
    MenuTable table;
    table.TableNameGxt = key(texts.name);
    for (int k = 0; k < kLineCount; ++k) {
        const auto& row = texts.cells[static_cast<std::size_t>(k)];
        MenuLine& line = table.lines[static_cast<std::size_t>(k)];
        line.LineType = static_cast<std::uint8_t>(number(k, row[kColType], ParseByteText));
        line.LineTextGXT = key(row[kColGxt]);
        line.LineUnk = static_cast<std::uint8_t>(number(k, row[kColUnk], ParseByteText));
        line.LineDestMenu = static_cast<std::uint8_t>(number(k, row[kColDest], ParseByteText));
        line.LinePosX = static_cast<std::int16_t>(number(k, row[kColPosX], ParseInt16Text));
        line.LinePosY = static_cast<std::int16_t>(number(k, row[kColPosY], ParseInt16Text));
        line.LineAligment = static_cast<std::int16_t>(number(k, row[kColAlign], ParseInt16Text));
    }
    MenuLayout layout = LayOutMenu(table, screen);
    // Unreadable values go first because the warnings after them may follow from the 0 put in
    // their place.
    layout.warnings.insert(layout.warnings.begin(), unreadable.begin(), unreadable.end());
    return layout;
}

}  // namespace kelvaro
