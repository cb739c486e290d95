// The texts in which the window shows one table: 3 head texts and 12 x 7 cell texts (UTF-8).
#pragma once

#include "base/failure.h"
#include "menu_table.h"
#include "number_text.h"

#include <array>
#include <string>
#include <vector>

namespace kelvaro {

// Grid columns 1..7 of a line row, in this order.
enum LineColumn { kColType = 0, kColGxt, kColUnk, kColDest, kColPosX, kColPosY, kColAlign, kColumnCount };

struct TableTexts {
    std::string name;                                                     // TableNameGxt
    std::string byte1;                                                    // UnkByte1
    std::string byte2;                                                    // UnkByte2
    std::array<std::array<std::string, kColumnCount>, kLineCount> cells;  // cells[line][column]

    bool operator==(const TableTexts& other) const
    {
        return name == other.name && byte1 == other.byte1 && byte2 == other.byte2 && cells == other.cells;
    }
};

// The text forms of every field: key texts, unsigned decimal for bytes, signed decimal for 16-bit values.
TableTexts TextsFromTable(const MenuTable& table);

// A key text into its raw single-byte form: more than 8 characters raises "Range check error", a
// character with no single-byte form raises a Failure naming it.
std::string KeyTextToRaw(const std::string& text);

// The same without raising: the raw form, or the failure text.
Parsed<std::string> ReadKeyText(const std::string& text);

// Which of the 87 texts a conversion failure came from.
struct TextField {
    enum Kind { kName, kByte1, kByte2, kCell } kind = kName;
    int line = -1;    // 0..11 for a cell
    int column = -1;  // a LineColumn for a cell

    bool operator==(const TextField& o) const { return kind == o.kind && line == o.line && column == o.column; }
};

// A text that could not be converted: the same text as the conversion's own failure, and the field.
class TextFieldFailure : public Failure {
public:
    TextFieldFailure(const Failure& cause, TextField field) : Failure(cause), field_(field) {}
    const TextField& Field() const { return field_; }

private:
    TextField field_;
};

// A text that could not be converted, with the failure text the strict form raises for it.
struct FieldProblem {
    TextField field;
    std::string text;
};

// Converts all 87 texts in field order (head, then line by line, columns 1 to 7).
// Strict (problems null, for writing): the first text that fails raises its error as a
// TextFieldFailure naming the field. Collecting (for showing): every failing text is listed in
// problems and takes a stand-in: 0 for a number, for a key its first 8 characters with "?" for a
// character that has no single-byte form.
MenuTable TableFromTexts(const TableTexts& texts, std::vector<FieldProblem>* problems = nullptr);

}  // namespace kelvaro
