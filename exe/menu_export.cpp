#include "menu_export.h"

#include "base/ansi_text.h"
#include "base/failure.h"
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

const char* const kLineKeySuffixes[kColumnCount] = {"_LineType", "_LineTextGXT", "_LineUnk",     "_LineDestMenu",
                                                    "_LinePosX", "_LinePosY",    "_LineAligment"};

std::string SectionName(int n) { return "Table_" + std::to_string(n); }

// The 87 texts of a table in key order; key texts as their raw single bytes.
std::vector<std::string> ExportValues(const MenuTable& table)
{
    const TableTexts texts = TextsFromTable(table);
    std::vector<std::string> values;
    values.reserve(87);
    values.push_back(table.TableNameGxt);
    values.push_back(texts.byte1);
    values.push_back(texts.byte2);
    for (int k = 0; k < kLineCount; ++k) {
        for (int c = 0; c < kColumnCount; ++c) {
            values.push_back(c == kColGxt ? table.lines[static_cast<std::size_t>(k)].LineTextGXT
                                          : texts.cells[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)]);
        }
    }
    return values;
}

}  // namespace

const std::vector<std::string>& TableKeyNames()
{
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
        const std::vector<std::string> values = ExportValues(tables[static_cast<std::size_t>(n)]);
        for (std::size_t i = 0; i < keys.size(); ++i)
            edits.push_back({SectionName(n), keys[i], values[i]});
    }
    WriteProfileStrings(iniPath, edits);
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
        imported[static_cast<std::size_t>(n)] = EncodeTable(TableFromTexts(texts));
    }

    // One read and one write of the whole block, so the tables change together.
    BoundExecutable exe(binding);
    FileAccess& file = exe.File();
    std::vector<std::uint8_t> block(kBlockSize);
    file.ReadAt(binding.MenuBase, block.data(), block.size());
    if (backup)
        backup->Run(BoundExeFile(binding));
    for (int n = 0; n < kTableCount; ++n)
        if (const auto& t = imported[static_cast<std::size_t>(n)])
            std::copy(t->begin(), t->end(),
                      block.begin() + static_cast<std::ptrdiff_t>(kTableSize * static_cast<std::size_t>(n)));
    file.WriteAt(binding.MenuBase, block.data(), block.size());
    return static_cast<int>(
        std::count_if(imported.begin(), imported.end(), [](const auto& t) { return t.has_value(); }));
}

}  // namespace kelvaro
