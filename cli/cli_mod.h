// `kelvaro-cli mod ...`: a front-end mod made from two copies of the game and shown.
#pragma once

#include <string>
#include <vector>

namespace kelvaro {

// The mod commands' usage lines, for the tool's help.
extern const char* const kModUsage;

// args: what follows "mod" ("make [--name TEXT] BEFORE_EXE AFTER_EXE MOD", "show MOD"). Raises
// UsageError for a wrong use, Failure for a failure.
int ModCommand(const std::vector<std::string>& args);

}  // namespace kelvaro
