#include "table_ops.h"

#include "base/ansi_text.h"
#include "file_access.h"

#include <algorithm>

namespace kelvaro {

namespace {

bool ValidIndex(int n) { return n >= 0 && n < kTableCount; }

}  // namespace

std::string TableListEntry(int n, const std::string& nameText, const KeyLookup& lookup)
{
    const std::string label = nameText.empty() ? std::string("Special Table") : lookup(nameText);
    return std::to_string(n) + ") " + label;
}

std::vector<std::string> LoadTableList(const std::string& path, std::int32_t base, const KeyLookup& lookup,
                                       ExeAccess access)
{
    std::vector<std::uint8_t> block(kBlockSize);
    {
        FileAccess file(path, access);
        file.ReadAt(base, block.data(), block.size());
    }
    std::vector<std::string> entries;
    entries.reserve(kTableCount);
    for (int n = 0; n < kTableCount; ++n) {
        const std::string name = DecodeKeyField(block.data() + kTableSize * static_cast<std::size_t>(n));
        entries.push_back(TableListEntry(n, AnsiToUtf8(name), lookup));
    }
    return entries;
}

bool ShowTable(const ExeBinding& binding, int n, TableTexts& texts)
{
    if (!ValidIndex(n))
        return false;
    TableBytes bytes{};
    BoundExecutable(binding).File().ReadAt(TablePosition(binding.MenuBase, n), bytes.data(), bytes.size());
    texts = TextsFromTable(DecodeTable(bytes));
    return true;
}

bool StoreTable(const ExeBinding& binding, int n, const TableTexts& texts, BackupStep* backup)
{
    if (!ValidIndex(n))
        return false;
    // Opened first, so an unusable file reports its own error as it always has; the texts are all
    // converted before the single write, so a bad text writes nothing.
    BoundExecutable exe(binding);
    const TableBytes bytes = EncodeTable(TableFromTexts(texts));
    if (backup)
        backup->Run(BoundExeFile(binding));
    exe.File().WriteAt(TablePosition(binding.MenuBase, n), bytes.data(), bytes.size());
    return true;
}

void WriteTableBytes(const ExeBinding& binding, int n, const TableBytes& bytes, BackupStep* backup)
{
    if (!ValidIndex(n))
        return;
    BoundExecutable exe(binding);
    if (backup)
        backup->Run(BoundExeFile(binding));
    exe.File().WriteAt(TablePosition(binding.MenuBase, n), bytes.data(), bytes.size());
}

void WriteBlockBytes(const ExeBinding& binding, const std::vector<std::uint8_t>& block, BackupStep* backup)
{
    if (block.size() != kBlockSize)
        throw Failure("A block of " + std::to_string(block.size()) + " bytes is no menu block");
    BoundExecutable exe(binding);
    if (backup)
        backup->Run(BoundExeFile(binding));
    exe.File().WriteAt(binding.MenuBase, block.data(), block.size());
}

std::vector<std::uint8_t> ReadBlockBytes(const ExeBinding& binding)
{
    std::vector<std::uint8_t> block(kBlockSize);
    BoundExecutable(binding).File().ReadAt(binding.MenuBase, block.data(), block.size());
    return block;
}

std::vector<MenuTable> ReadAllTables(const ExeBinding& binding) { return TablesOfBlock(ReadBlockBytes(binding)); }

std::vector<MenuTable> TablesOfBlock(const std::vector<std::uint8_t>& block)
{
    std::vector<MenuTable> tables;
    tables.reserve(kTableCount);
    for (int n = 0; n < kTableCount; ++n) {
        TableBytes bytes{};
        std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(kTableSize * static_cast<std::size_t>(n)), kTableSize,
                    bytes.begin());
        tables.push_back(DecodeTable(bytes));
    }
    return tables;
}

}  // namespace kelvaro
