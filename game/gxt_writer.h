// Texts written into a San Andreas PC GXT file: a key of MAIN given a new text, or a new key added
// with its text. Everything else keeps its bytes: the mission tables (moved as a whole when MAIN
// grows or shrinks, their places in the table list following them), the other keys and their texts.
// MAIN's keys stay in the order the game's binary search needs. A file is replaced only through a
// temporary file, and only after the new bytes were read back and found to hold what they should.
#pragma once

#include "base/careful_file.h"
#include "base/file_backup.h"
#include "game/char_table.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro {

struct GxtTextEdit {
    std::string key;   // 1 to 7 letters, digits, '_' or '@'; the game looks it up upper-cased
    std::string text;  // UTF-8, every character one the edition's table has a byte for
    // A key known by its hash alone (a mod's): the hash the file keeps; `key` then only names it.
    std::optional<std::uint32_t> hash = std::nullopt;
    // The key taken out of MAIN (a key a mod added, the mod taken off); `text` is not used. Its text
    // goes too where no other key shares it, so that the file is as it was before the key came.
    bool drop = false;
};

// Why an edit cannot be written through `table`, naming the key or the character; nothing when it can.
std::optional<std::string> GxtEditFault(const GxtTextEdit& edit, const CharTable& table = CharTable::Standard());
// The text's part of it: a text that is no UTF-8, or holds a character the table has no byte for
// ("… which the game's font cannot show", "… which the Russian table has no byte for"); keyName is
// how the failure names the key.
std::optional<std::string> GxtTextFault(const std::string& keyName, const std::string& text,
                                        const CharTable& table = CharTable::Standard());

// The bytes of the GXT file `file` with the edits made in MAIN, the later of two edits of one key
// winning; a key to drop that MAIN lacks is no fault. `name` is what failures call the file. Raises Failure for a file
// the reader refuses, an edit GxtEditFault refuses, a MAIN that would hold more keys than the game searches, and a
// result that reads back otherwise than it should. The texts become bytes through `table`.
std::string GxtWithTexts(std::string_view file, const std::vector<GxtTextEdit>& edits, const std::string& name,
                         const CharTable& table = CharTable::Standard());

// Where a write of the GXT file at `path` goes, found before the file is read so that the write can
// tell whether another program changed it meanwhile. Raises "Unable to write <path>; nothing was
// written" for a file that is missing or that the user may not write.
SaveTarget GxtSaveTarget(const std::string& path);

// Replaces the file `target` found (for `path`) by `bytes` (a GxtWithTexts result) through a
// temporary file (flushed, renamed), keeping its mode, owner and group; `backup`, when given, makes
// <path>.bak first if there is none. Raises Failure, with the file as it was, also when another
// program changed the file since `target` was found. The hard links note when the file had others.
std::optional<std::string> ReplaceGxtFile(const std::string& path, const SaveTarget& target, const std::string& bytes,
                                          BackupStep* backup);

// The edits written into the file at `path` as ReplaceGxtFile writes it; raises Failure with nothing
// written. The hard links note when the file had others.
std::optional<std::string> WriteGxtTexts(const std::string& path, const std::vector<GxtTextEdit>& edits,
                                         BackupStep* backup, const CharTable& table = CharTable::Standard());

}  // namespace kelvaro
