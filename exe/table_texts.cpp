/*
 * Turns a menu table's stored fields into display texts and back. TextsFromTable formats the
 * fields; TableFromTexts parses them through one FieldReader, whose problem list, or lack of one,
 * decides whether a bad text ends the conversion or is noted and replaced. Both modes check key
 * texts with ReadKeyText, and KeyTextToRaw puts the same check behind an exception.
 */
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
        // Positions and alignment go through the signed form, so a stored 0xFFFF shows as "-1",
        // while a byte 0xFF above shows as "255".
        row[kColPosX] = SignedText(line.LinePosX);
        row[kColPosY] = SignedText(line.LinePosY);
        row[kColAlign] = SignedText(line.LineAligment);
    }
    return t;
}

Parsed<std::string> ReadKeyText(const std::string& text)
{
    // The limit counts characters, not UTF-8 bytes, so eight accented letters of two bytes each
    // still pass. It is tested first, so a text that is both too long and unconvertible reports
    // the range error.
    if (Utf8Length(text) > kKeySize)
        return {{}, kRangeCheckText};
    auto raw = Utf8ToAnsi(text);
    if (!raw)
        return {{}, "The key text '" + text + "' holds a character that has no single-byte form"};
    return {*raw, {}};
}

std::string KeyTextToRaw(const std::string& text)
{
    Parsed<std::string> raw = ReadKeyText(text);
    if (!raw.Ok())
        throw Failure(raw.error);
    return raw.value;
}

namespace {

// What a key shows while it cannot be stored: its first 8 characters, "?" for one with no single-byte form.
std::string StandInKey(const std::string& text)
{
    std::string raw;
    // NextUtf8Character moves i forward, and each step adds exactly one byte, so the loop stops at
    // the end of the text or at kKeySize bytes, whichever comes first.
    for (std::size_t i = 0; i < text.size() && raw.size() < kKeySize;) {
        const auto character = NextUtf8Character(text, i);
        const auto byte = character ? AnsiByteOf(*character) : std::nullopt;
        raw.push_back(byte.value_or('?'));
    }
    return raw;
}

// Reads the texts one field at a time; a text that fails is raised (strict) or listed (collecting).
class FieldReader {
public:
    explicit FieldReader(std::vector<FieldProblem>* problems) : problems_(problems) {}

    template <class T>
    T Number(TextField field, const std::string& text, Parsed<T> (*read)(const std::string&))
    {
        const Parsed<T> parsed = read(text);
        if (!parsed.Ok())
            Problem(field, parsed.error);
        return parsed.value;
    }

    std::string Key(TextField field, const std::string& text)
    {
        const Parsed<std::string> parsed = ReadKeyText(text);
        if (parsed.Ok())
            return parsed.value;
        Problem(field, parsed.error);
        return StandInKey(text);
    }

private:
    void Problem(TextField field, const std::string& error)
    {
        if (!problems_)
            throw TextFieldFailure(Failure(error), field);
        problems_->push_back({field, error});
    }

    // Not owned; null selects strict mode.
    std::vector<FieldProblem>* problems_;
};

TextField Cell(int line, int column) { return {TextField::kCell, line, column}; }

}  // namespace

MenuTable TableFromTexts(const TableTexts& texts, std::vector<FieldProblem>* problems)
{
    // The calls below run in field order, which settles the failure raised first and the order of
    // the list. New problems are appended to what the caller's list already holds.
    FieldReader read(problems);
    MenuTable t;
    t.TableNameGxt = read.Key({TextField::kName}, texts.name);
    t.UnkByte1 = read.Number({TextField::kByte1}, texts.byte1, ReadByteText);
    t.UnkByte2 = read.Number({TextField::kByte2}, texts.byte2, ReadByteText);
    for (int k = 0; k < kLineCount; ++k) {
        const auto& row = texts.cells[static_cast<std::size_t>(k)];
        MenuLine& line = t.lines[static_cast<std::size_t>(k)];
        line.LineType = read.Number(Cell(k, kColType), row[kColType], ReadByteText);
        line.LineTextGXT = read.Key(Cell(k, kColGxt), row[kColGxt]);
        line.LineUnk = read.Number(Cell(k, kColUnk), row[kColUnk], ReadByteText);
        line.LineDestMenu = read.Number(Cell(k, kColDest), row[kColDest], ReadByteText);
        line.LinePosX = read.Number(Cell(k, kColPosX), row[kColPosX], ReadInt16Text);
        line.LinePosY = read.Number(Cell(k, kColPosY), row[kColPosY], ReadInt16Text);
        line.LineAligment = read.Number(Cell(k, kColAlign), row[kColAlign], ReadInt16Text);
    }
    return t;
}

}  // namespace kelvaro
