// The texts in which the window shows one table: 3 head texts and 12 x 7 cell texts (UTF-8).
#pragma once

#include "menu_table.h"

#include <array>
#include <string>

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

// Converts all 87 texts in field order (head, then line by line, columns 1 to 7); the first text that
// fails raises its error.
MenuTable TableFromTexts(const TableTexts& texts);

}  // namespace kelvaro
