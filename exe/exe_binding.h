// What the editor holds of the executable it edits: its path and the two positions found in it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kelvaro {

struct ExeBinding {
    std::optional<std::string> ExeFile;  // the executable being edited; empty: bound to no file
    std::int32_t MenuBase = 0;
    std::int32_t PictureBase = 0;
};

}  // namespace kelvaro
