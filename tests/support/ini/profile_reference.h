// The reference for a batch of INI edits: each edit applied to the file as a fresh reader parses it.
#pragma once

#include "ini/profile_file.h"

#include <string>
#include <vector>

namespace kelvaro::test {

std::string WrittenOneAtATime(const std::string& start, const std::vector<ProfileEdit>& edits);

}  // namespace kelvaro::test
