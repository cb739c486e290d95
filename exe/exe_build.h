// Which build of the game an executable is: told from its PE header's entry point and the bytes the
// builds are known by (public reverse-engineering of the game), never from its size alone; and
// whether the radar's airstrip table follows a menu block, as it does in the 1.0 builds.
#pragma once

#include "exe/file_access.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kelvaro {

// "1.0 US", "1.0 US compact", "1.0 EU", "1.01 US", "1.01 EU", "3.0 (Steam)", "a later Steam build",
// "the launcher's build" or "unknown build" (also for a file that is no PE executable).
std::string BuildOf(const FileAccess& file);

// Whether the 16 bytes after the 44 tables (at menuBase + 9,944) begin as the 1.0 builds' airstrip
// table does; a located block without them may not be the tables the game uses.
bool AirstripFollows(const FileAccess& file, std::int32_t menuBase);

}  // namespace kelvaro
