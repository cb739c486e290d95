// Opening an executable: both searches, the validity rule, and for an accepted file the 44 list
// entries and the eleven picture values, all read before the caller changes anything.
#pragma once

#include "base/key_lookup.h"
#include "exe_binding.h"
#include "find.h"
#include "picture_block.h"
#include "table_ops.h"

#include <string>
#include <vector>

namespace kelvaro {

struct OpenOutcome {
    BlockPositions positions;
    bool accepted = false;
    std::vector<std::string> tableList;  // the 44 entries; empty when rejected
    PictureValues pictures{};            // meaningful when accepted
};

// Raises the file errors of the searches and the loaders; a raised failure means nothing was found.
OpenOutcome RunOpenSequence(const std::string& path, const KeyLookup& lookup, ExeAccess access = ExeAccess::ReadWrite);

// What the editor holds after an accepted Open of path.
ExeBinding BindOpened(const std::string& path, const OpenOutcome& outcome, ExeAccess access = ExeAccess::ReadWrite);

// The text shown for a rejected executable.
constexpr const char* kRejectedText = "Invalid gta_sa.exe !";

}  // namespace kelvaro
