// The search as first described: the whole file copied into memory once per search, every position
// compared byte by byte. Kept only to measure the real search against.
#pragma once

#include "exe/find.h"

#include <string>

namespace kelvaro::bench {

BlockPositions ReferenceLocate(const std::string& path);

}  // namespace kelvaro::bench
