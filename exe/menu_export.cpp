/*
 * Copies the 44 menu tables between the executable's block and INI sections, one section per
 * table. The order of TableKeyNames ties both directions together: a value's index in a section's
 * list is also its key's index, which lets a conversion failure be traced back to its key. Export
 * gathers the edits of all tables before one write to the INI file. Import converts the sections
 * it finds in memory, then lays them over a fresh copy of the block and writes that back, so a bad
 * value stops it before the executable is written.
 */
#include "menu_export.h"

#include "base/ansi_text.h"
#include "base/failure.h"
#include "base/hex_text.h"
#include "base/input_file.h"
#include "file_access.h"
#include "ini/profile_document.h"
#include "ini/profile_file.h"
#include "table_ops.h"
#include "table_texts.h"

#include <algorithm>
#include <optional>

namespace kelvaro {

namespace {

// Indexed by column number, so the order must match the kCol constants. The spellings are part of
// the file format: import looks for these exact names and fails when one is absent.
const char* const kLineKeySuffixes[kColumnCount] = {"_LineType", "_LineTextGXT", "_LineUnk",     "_LineDestMenu",
                                                    "_LinePosX", "_LinePosY",    "_LineAligment"};

std::string SectionName(int n) { return "Table_" + std::to_string(n); }

// The 87 texts of a table in key order; key texts as their raw single bytes.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v'; }

// A key as an INI file holds it so that reading gives it back exactly: the profile reader trims
// blanks around a value and takes off one pair of matching outer quotes, so a key that would lose
// either is written inside quotes. A line break cannot be held at all: it would start another line.
std::string IniValueOfKey(const std::string& key, const std::string& section, const std::string& name)
{
    if (key.find_first_of("\r\n") != std::string::npos)
        throw Failure(section + ", " + name +
                      ": the key holds a line break, which an INI file cannot hold; "
                      "nothing was written");
    // A key "AB" that includes its quotes is written as ""AB""; reading takes off the outer pair
    // and leaves the key whole. A lone quote character is no pair, hence the length test.
    const bool quoted = key.size() >= 2 && (key.front() == '"' || key.front() == '\'') && key.back() == key.front();
    if (!key.empty() && (IsBlank(key.front()) || IsBlank(key.back()) || quoted))
        return '"' + key + '"';
    return key;
}

std::vector<std::string> ExportValues(const MenuTable& table, const std::string& section)
{
    const TableTexts texts = TextsFromTable(table);
    const std::vector<std::string>& names = TableKeyNames();
    std::vector<std::string> values;
    values.reserve(87);
    values.push_back(IniValueOfKey(table.TableNameGxt, section, names[0]));
    values.push_back(texts.byte1);
    values.push_back(texts.byte2);
    for (int k = 0; k < kLineCount; ++k) {
        for (int c = 0; c < kColumnCount; ++c) {
            // The count so far is the index of the value about to be added, so names[at] is the
            // right name if IniValueOfKey has to raise.
            const std::size_t at = values.size();
            values.push_back(
                c == kColGxt ? IniValueOfKey(table.lines[static_cast<std::size_t>(k)].LineTextGXT, section, names[at])
                             : texts.cells[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)]);
        }
    }
    return values;
}

}  // namespace

const std::vector<std::string>& TableKeyNames()
{
    // Built once, on the first call. Column c of line k lands at 3 + 7k + c, so 1_LineDestMenu has
    // index 13.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n{"TableNameGxt", "UnkByte1", "UnkByte2"};
        for (int k = 0; k < kLineCount; ++k)
            for (const char* suffix : kLineKeySuffixes)
                n.push_back(std::to_string(k) + suffix);
        return n;
    }();
    return names;
}

void ExportMenuTables(const ExeBinding& binding, const std::string& iniPath)
{
    const std::vector<MenuTable> tables = ReadAllTables(binding);
    const auto& keys = TableKeyNames();
    std::vector<ProfileEdit> edits;
    edits.reserve(keys.size() * tables.size());
    for (int n = 0; n < kTableCount; ++n) {
        const std::vector<std::string> values = ExportValues(tables[static_cast<std::size_t>(n)], SectionName(n));
        for (std::size_t i = 0; i < keys.size(); ++i)
            edits.push_back({SectionName(n), keys[i], values[i]});
    }
    // A key with a line break raises in the loop above, before this call, so the INI file is left
    // as it was.
    WriteProfileStrings(iniPath, edits);
}

namespace {

// Where a field's value stands among a section's 87 keys.
std::size_t KeyIndexOf(const TextField& field)
{
    switch (field.kind) {
    case TextField::kName: return 0;
    case TextField::kByte1: return 1;
    case TextField::kByte2: return 2;
    case TextField::kCell: break;
    }
    return 3 + static_cast<std::size_t>(field.line * kColumnCount + field.column);
}

bool IsByteField(const TextField& field)
{
    return field.kind == TextField::kByte1 || field.kind == TextField::kByte2 ||
           (field.kind == TextField::kCell &&
            (field.column == kColType || field.column == kColUnk || field.column == kColDest));
}

bool IsKeyField(const TextField& field)
{
    return field.kind == TextField::kName || (field.kind == TextField::kCell && field.column == kColGxt);
}

// A value as a message shows it: control characters as \xNN, so that nothing cuts or hides it.
std::string Shown(const std::string& value)
{
    std::string shown;
    for (const char c : value) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test below as
        // control characters.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            shown += EscapedByte(b);
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace

ImportValueFailure::ImportValueFailure(const TextFieldFailure& cause, std::string section, std::string key,
                                       std::string value)
    : Failure(cause),
      field_(cause.Field()),
      section_(std::move(section)),
      key_(std::move(key)),
      value_(std::move(value))
{
}

std::string ImportValueFailure::Located() const
{
    std::string why;
    // A range failure does not say which limit was broken, so the field's kind chooses the
    // wording; any other text is reported as a value that is no whole number.
    if (std::string(what()) != kRangeCheckText)
        why = "'" + Shown(value_) + "' is not a whole number";
    else if (IsKeyField(field_))
        why = "'" + Shown(value_) + "' is longer than 8 characters";
    else if (IsByteField(field_))
        why = Shown(value_) + " is not 0..255";
    else
        why = Shown(value_) + " is not -32768..32767";
    return section_ + ", " + key_ + ": " + why;
}

int ImportMenuTables(const ExeBinding& binding, const std::string& iniPath, BackupStep* backup)
{
    BoundExeFile(binding);  // an unbound window says so before anything else
    const ProfileDocument ini = ProfileDocument::FromBytes(ReadBoundedFileOrRaise(iniPath, kIniFileLimit, "INI file"));

    // Every present section is converted and checked before the executable is touched.
    std::vector<std::optional<TableBytes>> imported(kTableCount);
    const auto& keys = TableKeyNames();
    for (int n = 0; n < kTableCount; ++n) {
        const std::string section = SectionName(n);
        // The slot stays empty, which later keeps this table's bytes as read from the executable.
        if (!ini.HasSection(section))
            continue;
        std::vector<std::string> values;
        for (const std::string& key : keys) {
            const auto value = ini.Read(section, key);
            if (!value)
                throw Failure("Section " + section + " lacks the key " + key);
            values.push_back(AnsiToUtf8(*value));
        }
        TableTexts texts;
        texts.name = values[0];
        texts.byte1 = values[1];
        texts.byte2 = values[2];
        for (int k = 0; k < kLineCount; ++k)
            for (int c = 0; c < kColumnCount; ++c)
                texts.cells[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] =
                    values[3 + static_cast<std::size_t>(k * kColumnCount + c)];
        try {
            // EncodeTable sets each line's reserved byte to 0, so an imported table does not keep
            // what the executable held there.
            imported[static_cast<std::size_t>(n)] = EncodeTable(TableFromTexts(texts));
        } catch (const TextFieldFailure& failure) {
            // The values were filled in the order of the keys, so one index finds both the key and
            // the text that failed.
            const std::size_t at = KeyIndexOf(failure.Field());
            throw ImportValueFailure(failure, section, keys[at], values[at]);
        }
    }
    if (std::none_of(imported.begin(), imported.end(), [](const auto& t) { return t.has_value(); }))
        throw Failure(iniPath + " holds no Table_0 .. Table_43 section; nothing was written");

    // One read and one write of the whole block, so the tables change together.
    BoundExecutable exe(binding);
    FileAccess& file = exe.File();
    std::vector<std::uint8_t> block(kBlockSize);
    // Tables without a section are written back with the bytes read here, so this must come before
    // the overlay.
    file.ReadAt(binding.MenuBase, block.data(), block.size());
    // Runs after the block was read and before the write; if the backup throws, the block has not
    // been written.
    if (backup)
        backup->Run(BoundExeFile(binding));
    for (int n = 0; n < kTableCount; ++n)
        if (const auto& t = imported[static_cast<std::size_t>(n)])
            std::copy(t->begin(), t->end(),
                      block.begin() + static_cast<std::ptrdiff_t>(kTableSize * static_cast<std::size_t>(n)));
    file.WriteAt(binding.MenuBase, block.data(), block.size());
    // Counts the sections taken over, even where a table's bytes come out the same as before.
    return static_cast<int>(
        std::count_if(imported.begin(), imported.end(), [](const auto& t) { return t.has_value(); }));
}

}  // namespace kelvaro
