// What the editor holds of the executable it edits: its path, where its menu block starts, and what
// it looked like when it was opened, so that a file replaced since then is never written.
#pragma once

#include "file_access.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kelvaro {

struct ExeBinding {
    std::optional<std::string> ExeFile;  // the executable being edited; empty: bound to no file
    std::int32_t MenuBase = 0;
    std::int64_t FileSize = 0;  // its length at the Open
    int MenuMarkLength = 0;     // the signature bytes before MenuBase (4 or 5)
    ExeAccess access = ExeAccess::ReadWrite;  // as the Open opened it
};

// The path of the bound executable; raises "I/O error 102" when it is bound to no file.
const std::string& BoundExeFile(const ExeBinding& binding);

// The bound executable opened for one operation, after a cheap check that it is still the file that
// was opened: the same length and the signature bytes still right before MenuBase. Raises
// "I/O error 102" when bound to no file, the file errors of opening, and "The executable has changed
// since it was opened; open it again" otherwise.
class BoundExecutable {
public:
    explicit BoundExecutable(const ExeBinding& binding);
    FileAccess& File() { return file_; }

private:
    FileAccess file_;
};

}  // namespace kelvaro
