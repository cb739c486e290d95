// INI files on disk: read whole, and changed by a careful save that never leaves half a file.
#pragma once

#include "base/careful_file.h"

#include <optional>
#include <string>
#include <vector>

namespace kelvaro {

struct ProfileEdit {
    std::string section;
    std::string key;
    std::string value;
};

// Applies the edits to the file in memory by the profile rules and replaces it in one step: a
// temporary file beside it, flushed, renamed over it. Any failure leaves the old file as it was and
// raises "Unable to write to <path>"; so does a read-only file.
// What the replacement keeps differs by platform:
// - POSIX systems: a path that is a symbolic link is written through (the link stays and its final
//   target gets the new text); the file's permission bits are kept, its owner becomes the writer.
// - Windows: the path it is given is replaced, a symbolic link included (the link becomes a plain
//   file); the new file has the attributes of a new file (hidden or system marks are not kept).
void WriteProfileStrings(const std::string& path, const std::vector<ProfileEdit>& edits);

}  // namespace kelvaro
