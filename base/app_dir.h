// The folder of the running program, where its Data/ folder lies.
#pragma once

#include <string>

namespace kelvaro {

// The folder of the running program's own file, with its trailing separator; never the working folder.
// The empty text when the system does not tell it.
std::string AppDir();

}  // namespace kelvaro
