// The game's texts a mod reads and changes: each language's GXT of a game folder, text/<language>.gxt
// found as the Preview page finds it.
#pragma once

#include "game/gxt_file.h"
#include "mod/mod_file.h"

#include <map>
#include <optional>
#include <string>

namespace kelvaro {

// By language, the GXT the game folder holds (none: not there).
using ModGameTexts = std::map<std::string, std::optional<GxtTexts>>;

// Every language's GXT of the folder. Raises Failure for a GXT that cannot be read.
ModGameTexts ReadGameTexts(const std::string& folder);

// The GXT of each language whose texts the mod changes.
ModGameTexts ReadGameTexts(const std::string& folder, const Mod& mod);

}  // namespace kelvaro
