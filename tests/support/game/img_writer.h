// Version 2 IMG archives for tests: the head, the directory and each entry padded to whole 2,048-byte
// sectors, in the order given.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kelvaro::test {

// Entries as (name, bytes).
std::string ImgBytes(const std::vector<std::pair<std::string, std::string>>& entries);

// The 144 radar tiles, each its own dictionary "radarNN.txd" holding the RGBA texture "radarNN" of
// size x size texels: a synthetic island, land and roads on the sea, so that a picture of the map
// shows where each tile went. `leftOut` tiles are not in the archive; `others` empty entries of other
// names come first, as the game's many models do.
std::string RadarTilesImg(int size, const std::vector<int>& leftOut = {}, int others = 0);

}  // namespace kelvaro::test
