// A mod applied to a copy of the game, or taken off it, all or nothing: every check runs before the
// first byte is written (CheckMod's conflicts, the GXTs found and writable, every value convertible);
// then each GXT the mod changes is written through the GXT writer (its backup first, read back
// before it replaces the file) and the executable's block with one write (its backup first). When a
// later write fails, the GXTs already replaced are put back from the bytes read at the start, and the
// failure says so.
#pragma once

#include "exe/exe_binding.h"
#include "mod/mod_check.h"

#include <functional>
#include <string>
#include <vector>

namespace kelvaro {

struct ModWriting {
    ModCheck check;                    // with conflicts, or nothing to make: nothing was written
    std::vector<std::string> files;    // the files written, the GXTs first
    std::vector<std::string> backups;  // the backups made now, by name
    std::vector<std::string> notes;    // what else the message says, the check's notes first
};

// Applies `mod` as it is written (taking a mod off is applying Reversed(mod)). binding: the executable,
// opened for writing; folder: its game folder, whose edition's table is `charTable`. beforeWrite, for
// tests, is called with each file's path right before it is written. Raises Failure when a file
// cannot be read or written, with every file as it was.
ModWriting ApplyMod(const Mod& mod, const ExeBinding& binding, const std::string& folder, bool withBackups,
                    const CharTable& charTable, const std::function<void(const std::string&)>& beforeWrite = {});

}  // namespace kelvaro
