// Listing, reading and writing the menu tables of a bound executable. Each call opens the file,
// checks that it is still the file that was opened (see BoundExecutable), works and closes it again.
#pragma once

#include "base/file_backup.h"
#include "base/key_lookup.h"
#include "exe_binding.h"
#include "file_access.h"
#include "table_texts.h"

#include <string>
#include <vector>

namespace kelvaro {

// The list entry of table n: "n) " and the dictionary's text of its name, or "Special Table" for an
// empty name.
std::string TableListEntry(int n, const std::string& nameText, const KeyLookup& lookup);

// Reads the 44 table names (one read of the whole block) and returns the 44 list entries.
// Raises the file errors; nothing is returned when any read fails.
std::vector<std::string> LoadTableList(const std::string& path, std::int32_t base, const KeyLookup& lookup,
                                       ExeAccess access = ExeAccess::ReadWrite);

// Reads table n's 226 bytes and replaces texts with their text forms. False for n outside 0..43
// (nothing opened, texts untouched). Raises "I/O error 102" when bound to no file, and the file
// errors; texts change only after the whole table was read.
bool ShowTable(const ExeBinding& binding, int n, TableTexts& texts);

// Converts all 87 texts, then writes the 226 bytes of table n with one write. False for n outside
// 0..43 (nothing opened). The first bad text raises its error and nothing is written. A backup step,
// when given, runs right before the write; its failure writes nothing.
[[nodiscard]] bool StoreTable(const ExeBinding& binding, int n, const TableTexts& texts, BackupStep* backup = nullptr);

// Writes the 226 bytes of table n as they are, through the same checks and backup step.
void WriteTableBytes(const ExeBinding& binding, int n, const TableBytes& bytes, BackupStep* backup = nullptr);

// Why a table 0 whose name no longer begins with the signed letters cannot be written ("Table 0's
// name must begin with FEP_STA: ..."); every writer says it alike.
std::string SignedNameFault(const std::string& signedName);

// Writes the whole 44-table block (9,944 bytes) with one write, through the same checks and backup
// step, so that the tables change together.
void WriteBlockBytes(const ExeBinding& binding, const std::vector<std::uint8_t>& block, BackupStep* backup = nullptr);

// The whole 44-table block as it stands in the file (9,944 bytes).
std::vector<std::uint8_t> ReadBlockBytes(const ExeBinding& binding);

// The 44 tables of a block as ReadBlockBytes gives it.
std::vector<MenuTable> TablesOfBlock(const std::vector<std::uint8_t>& block);

// Reads the whole 44-table block of a bound executable at once.
std::vector<MenuTable> ReadAllTables(const ExeBinding& binding);

}  // namespace kelvaro
