/*
 * Reads and writes menu tables in a bound executable, singly or as a whole block. Single tables
 * lie at TablePosition, and a block is cut into kTableSize pieces from its start. The three
 * writers follow one order: check the index or size, open the file, check table 0's signed name,
 * run the backup step if given, then write once.
 */
#include "table_ops.h"

#include "base/ansi_text.h"
#include "base/failure.h"
#include "file_access.h"
#include "find.h"

#include <algorithm>

namespace kelvaro {

namespace {

bool ValidIndex(int n) { return n >= 0 && n < kTableCount; }

// Table 0's new bytes keep the letters of its name that the menu signature covers: changed, they would
// lock the file out of every later Open. Raises before anything is written.
void KeepSignedName(const ExeBinding& binding, const std::uint8_t* table0)
{
    const std::string signedName = SignedNameBytes(binding.MenuMarkLength);
    // Compares just as many bytes as the signed name has, so the rest of table 0 may change
    // freely. The cast matters where char is signed: a letter of 0x80 or above would otherwise
    // never match its byte.
    if (!std::equal(signedName.begin(), signedName.end(), table0,
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }))
        throw Failure(SignedNameFault(signedName) + "; nothing was written");
}

}  // namespace

std::string TableListEntry(int n, const std::string& nameText, const KeyLookup& lookup)
{
    // A table with an empty name never reaches the lookup; as table 3 it would be listed as "3)
    // Special Table".
    const std::string label = nameText.empty() ? std::string("Special Table") : lookup(nameText);
    return std::to_string(n) + ") " + label;
}

std::vector<std::string> LoadTableList(const std::string& path, std::int32_t base, const KeyLookup& lookup,
                                       ExeAccess access)
{
    std::vector<std::uint8_t> block(kBlockSize);
    {
        // The inner scope ends the file object before any name is decoded or looked up.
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
    // A bad index returns false with texts untouched, whereas a file failure is raised.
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
    if (n == 0)
        KeepSignedName(binding, bytes.data());
    // Placed after every check and before the write, so a refused change makes no backup and a
    // backup that raises leaves the file unwritten.
    if (backup)
        backup->Run(BoundExeFile(binding));
    exe.File().WriteAt(TablePosition(binding.MenuBase, n), bytes.data(), bytes.size());
    return true;
}

void WriteTableBytes(const ExeBinding& binding, int n, const TableBytes& bytes, BackupStep* backup)
{
    // Unlike StoreTable, a bad index is passed over without a word to the caller.
    if (!ValidIndex(n))
        return;
    BoundExecutable exe(binding);
    if (n == 0)
        KeepSignedName(binding, bytes.data());
    if (backup)
        backup->Run(BoundExeFile(binding));
    exe.File().WriteAt(TablePosition(binding.MenuBase, n), bytes.data(), bytes.size());
}

void WriteBlockBytes(const ExeBinding& binding, const std::vector<std::uint8_t>& block, BackupStep* backup)
{
    // The exact size also guards the name check below and the split into tables, which both rely
    // on a full block.
    if (block.size() != kBlockSize)
        throw Failure("A block of " + std::to_string(block.size()) + " bytes is no menu block");
    BoundExecutable exe(binding);
    // Table 0 lies at the start of the block, so the block's first bytes are its name.
    KeepSignedName(binding, block.data());
    if (backup)
        backup->Run(BoundExeFile(binding));
    exe.File().WriteAt(binding.MenuBase, block.data(), block.size());
}

std::string SignedNameFault(const std::string& signedName)
{
    return "Table 0's name must begin with " + signedName +
           ": Kelvaro finds the tables by these letters, and would not find them again";
}

std::vector<std::uint8_t> ReadBlockBytes(const ExeBinding& binding)
{
    std::vector<std::uint8_t> block(kBlockSize);
    BoundExecutable(binding).File().ReadAt(binding.MenuBase, block.data(), block.size());
    return block;
}

std::vector<MenuTable> ReadAllTables(const ExeBinding& binding) { return TablesOfBlock(ReadBlockBytes(binding)); }

// The block must hold at least kTableCount * kTableSize bytes, since the copy below does not
// check; ReadBlockBytes supplies kBlockSize bytes.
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
