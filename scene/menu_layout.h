// Where the game's front end draws one menu table on its 640 x 448 frame: the title, the label and
// the 12 lines with their resolved positions, kinds and warnings, and what the game draws for each
// line (the key it shows, a value beside it, slider bars). A model for a preview; nothing here reads
// or writes a file, and nothing here measures a font: a painter passes the widths it measures to
// TextBox.
#pragma once

#include "exe/menu_table.h"
#include "exe/menu_values.h"
#include "exe/table_texts.h"
#include "game/game_frame.h"
#include "menu_screens.h"

#include <array>
#include <string>
#include <vector>

namespace kelvaro {

enum class LineKind {
    Title,        // the table's own key, at the top
    Label,        // line 0 with action 1: the screen's explanation text
    Text,         // a plain line or button
    Value,        // a line with its current value drawn at x = 600
    Slider,       // a line with 16 bars at the slider's fixed place
    SaveSlot,     // a save slot (types 1 to 8)
    MissionPack,  // a mission pack entry (type 9)
    Hidden,       // not drawn
};

// A rectangle in frame units with fractional edges (glyph scales are fractional).
struct Box {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
};

struct SliderBar {
    Box box;
    bool lit = false;
};

// The `line` of the title, and of a warning about the whole table.
constexpr int kTitleLine = -1;
constexpr int kWholeTable = -1;

struct PlacedLine {
    int line = kTitleLine;  // 0..11, or kTitleLine
    std::string key;        // the GXT key, UTF-8
    int action = 0;         // the line's action number (its first byte)
    int type = 0;           // the byte after the key: save slots, mission packs, the control settings line
    int x = 0;              // the line's resolved place, as the game reads the table
    int y = 0;
    TextAlign align = TextAlign::Centre;
    bool drawn = false;
    bool autoPlaced = false;  // the game chose the place (X and Y both 0)
    LineKind kind = LineKind::Hidden;
    double scaleX = 0.7;  // the font's scale: width and height of a 32 x 20 glyph cell
    double scaleY = 1.0;

    // What the game draws for a drawn line.
    std::string shownKey;                     // the GXT key whose text is drawn; empty when fixedText is drawn
    std::string fixedText;                    // a text the game writes itself (a mission pack's entry)
    bool capitals = true;                     // the menu and title fonts draw capitals; the label keeps its case
    int textX = 0;                            // where the text is anchored: the line's place, but a save slot's text is
    TextAlign textAlign = TextAlign::Centre;  // centred on the frame
    double wrapRight = 0;                     // the label wraps at this x; 0 for one line
    std::string valueKey;                     // the GXT key of the setting's value, right-aligned in valueBox
    std::string valueText;                    // or a value the game writes itself ("800 X 600 X 32")
    double valueScaleX = 0;                   // the value's own width scale; 0: the line's
    Box valueBox;
    bool dimmed = false;  // drawn in the disabled colour, label and value: its inputs do nothing
    std::vector<SliderBar> bars;
};

struct LayoutWarning {
    int line = kWholeTable;  // 0..11, or kWholeTable
    std::string text;
};

// The helper line at the bottom right, white and right-aligned; its key empty where the game draws none.
struct HelperLine {
    std::string key;
    double right = 610;
    double bottom = 438;  // the last line's bottom: a longer text grows upwards
    double scaleX = 0.4;
    double scaleY = 0.6;
};

struct MenuLayout {
    int screen = -1;
    ScreenNote note = ScreenNote::None;
    PlacedLine title;
    std::array<PlacedLine, kLineCount> lines;  // line 0 is the label when it has action 1
    std::vector<LayoutWarning> warnings;
    std::vector<Rect> gameAreas;  // parts of the frame the game fills itself (shaded in a preview)
    Rect artwork;                 // the background picture's place; empty when the screen has none
    std::string artworkName;
    HelperLine helper;
    FrontEndState state;  // what the layout was made for: the code-drawn parts follow it too
};

// Where the game puts everything of table `screen` (its number in the block is its screen id), with
// what looks wrong in it, line by line. `state` decides the values, the dim lines and the texts the
// game swaps in; `currentLine` (0..11, or -1) the helper line.
MenuLayout LayOutMenu(const MenuTable& table, int screen, const FrontEndState& state = {}, int currentLine = -1);

// The same from the texts of the grid as they stand while being edited: a text that is no valid
// number counts as 0, a key that cannot be stored shows what it can; each adds a warning for its line.
MenuLayout LayOutTexts(const TableTexts& texts, int screen, const FrontEndState& state = {}, int currentLine = -1);

// The box a drawn text of that width takes: from the line's Y down one glyph cell (or `height` when
// given, for a wrapped text), aligned on the line's text anchor.
Box TextBox(const PlacedLine& line, double width, double height = 0);

// An estimate of a text's width in frame units for a font scale, as the game's proportional font
// draws capitals: about 19 units a character at scale 1.
double EstimatedTextWidth(const std::string& text, double scaleX);

// Value lines show a current value right-aligned at this x.
constexpr int kValueColumnX = 600;

}  // namespace kelvaro
