#include "table_texts.h"

#include "base/ansi_text.h"
#include "base/failure.h"
#include "number_text.h"

namespace kelvaro {

TableTexts TextsFromTable(const MenuTable& table)
{
    TableTexts t;
    t.name = AnsiToUtf8(table.TableNameGxt);
    t.byte1 = UnsignedText(table.UnkByte1);
    t.byte2 = UnsignedText(table.UnkByte2);
    for (int k = 0; k < kLineCount; ++k) {
        const MenuLine& line = table.lines[static_cast<std::size_t>(k)];
        auto& row = t.cells[static_cast<std::size_t>(k)];
        row[kColType] = UnsignedText(line.LineType);
        row[kColGxt] = AnsiToUtf8(line.LineTextGXT);
        row[kColUnk] = UnsignedText(line.LineUnk);
        row[kColDest] = UnsignedText(line.LineDestMenu);
        row[kColPosX] = SignedText(line.LinePosX);
        row[kColPosY] = SignedText(line.LinePosY);
        row[kColAlign] = SignedText(line.LineAligment);
    }
    return t;
}

std::string KeyTextToRaw(const std::string& text)
{
    if (Utf8Length(text) > kKeySize)
        RaiseRangeCheck();
    auto raw = Utf8ToAnsi(text);
    if (!raw)
        throw Failure("The key text '" + text + "' holds a character that has no single-byte form");
    return *raw;
}

MenuTable TableFromTexts(const TableTexts& texts)
{
    MenuTable t;
    t.TableNameGxt = KeyTextToRaw(texts.name);
    t.UnkByte1 = ParseByteText(texts.byte1);
    t.UnkByte2 = ParseByteText(texts.byte2);
    for (int k = 0; k < kLineCount; ++k) {
        const auto& row = texts.cells[static_cast<std::size_t>(k)];
        MenuLine& line = t.lines[static_cast<std::size_t>(k)];
        line.LineType = ParseByteText(row[kColType]);
        line.LineTextGXT = KeyTextToRaw(row[kColGxt]);
        line.LineUnk = ParseByteText(row[kColUnk]);
        line.LineDestMenu = ParseByteText(row[kColDest]);
        line.LinePosX = ParseInt16Text(row[kColPosX]);
        line.LinePosY = ParseInt16Text(row[kColPosY]);
        line.LineAligment = ParseInt16Text(row[kColAlign]);
    }
    return t;
}

}  // namespace kelvaro
