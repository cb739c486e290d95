// A mod's file on disk: read whole (a bounded size), and written carefully (a new file made whole, an
// existing one replaced only when the new text is on the disk).
#pragma once

#include "mod/mod_file.h"

#include <string>

namespace kelvaro {

// Raises Failure "<file>: line <n>: <what is wrong>; nothing was used" for a mod that cannot be read,
// and Failure for a file that cannot be.
Mod ReadModFile(const std::string& file);

// Raises Failure "<file>: Unable to write the mod" with any earlier file as it was.
void WriteModFile(const Mod& mod, const std::string& file);

}  // namespace kelvaro
