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

namespace {

// The converted text, or its failure tagged with the field it came from.
template <class Convert>
auto InField(TextField field, const std::string& text, Convert convert)
{
    try {
        return convert(text);
    } catch (const Failure& failure) {
        throw TextFieldFailure(failure, field);
    }
}

TextField Cell(int line, int column) { return {TextField::kCell, line, column}; }

}  // namespace

MenuTable TableFromTexts(const TableTexts& texts)
{
    MenuTable t;
    t.TableNameGxt = InField({TextField::kName}, texts.name, KeyTextToRaw);
    t.UnkByte1 = InField({TextField::kByte1}, texts.byte1, ParseByteText);
    t.UnkByte2 = InField({TextField::kByte2}, texts.byte2, ParseByteText);
    for (int k = 0; k < kLineCount; ++k) {
        const auto& row = texts.cells[static_cast<std::size_t>(k)];
        MenuLine& line = t.lines[static_cast<std::size_t>(k)];
        line.LineType = InField(Cell(k, kColType), row[kColType], ParseByteText);
        line.LineTextGXT = InField(Cell(k, kColGxt), row[kColGxt], KeyTextToRaw);
        line.LineUnk = InField(Cell(k, kColUnk), row[kColUnk], ParseByteText);
        line.LineDestMenu = InField(Cell(k, kColDest), row[kColDest], ParseByteText);
        line.LinePosX = InField(Cell(k, kColPosX), row[kColPosX], ParseInt16Text);
        line.LinePosY = InField(Cell(k, kColPosY), row[kColPosY], ParseInt16Text);
        line.LineAligment = InField(Cell(k, kColAlign), row[kColAlign], ParseInt16Text);
    }
    return t;
}

}  // namespace kelvaro
