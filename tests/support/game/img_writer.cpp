/*
 * Builds IMG archives in memory, from given entries or from painted radar tiles. For the radar
 * map, each tile's pixels are made, wrapped in a texture dictionary and passed on under the tile's
 * name. The archive step then grows the directory and the body side by side, and a running sector
 * number ties each directory record to its data. Positions and sizes in the directory count
 * sectors, not bytes.
 */
#include "img_writer.h"

#include "game/game_folder.h"
#include "le_writing.h"
#include "txd_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kelvaro::test {

namespace {

constexpr std::size_t kSector = 2048;

// Rounds up: 0 bytes take 0 sectors, 1 byte takes 1 and 2,049 bytes take 2.
std::size_t Sectors(std::size_t bytes) { return (bytes + kSector - 1) / kSector; }

// The tile's texels: land inside a rounded square of the whole map, a road every sixteenth of the map
// each way, the sea elsewhere.
std::vector<std::uint8_t> TilePixels(int index, int size)
{
    std::vector<std::uint8_t> rgba;
    const int whole = size * kRadarTilesAcross;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double wx = (index % kRadarTilesAcross * size + x) / double(whole) - 0.5;
            const double wy = (index / kRadarTilesAcross * size + y) / double(whole) - 0.5;
            const bool land = std::pow(std::abs(wx), 3) + std::pow(std::abs(wy), 3) < 0.12;
            // Multiplying by 16 before the remainder repeats the pattern sixteen times over the
            // map; the bound 16 * 2 keeps a road at most two texels wide.
            const bool road = land && ((index % kRadarTilesAcross * size + x) * 16 % whole < 16 * 2 ||
                                       (index / kRadarTilesAcross * size + y) * 16 % whole < 16 * 2);
            if (road)
                rgba.insert(rgba.end(), {70, 70, 70, 255});
            else if (land)
                rgba.insert(rgba.end(), {static_cast<std::uint8_t>(120 + index % 3 * 10), 150, 90, 255});
            else
                rgba.insert(rgba.end(), {111, 137, 170, 255});
        }
    return rgba;
}

}  // namespace

std::string ImgBytes(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string head = "VER2";
    PutU32(head, static_cast<std::uint32_t>(entries.size()));
    // The data starts after 8 head bytes and 32 per entry, rounded up: 144 entries give 4,616
    // bytes, so sector 3. The padding of the head below must agree with this.
    std::size_t sector = Sectors(8 + 32 * entries.size());
    std::string body;
    for (const auto& [name, bytes] : entries) {
        PutU32(head, static_cast<std::uint32_t>(sector));
        PutU16(head, static_cast<std::uint32_t>(Sectors(bytes.size())));
        PutU16(head, 0);
        // Cut to 23 so that the 24-byte field keeps at least one closing zero.
        std::string stored = name.substr(0, 23);
        stored.resize(24, '\0');
        head += stored;
        std::string padded = bytes;
        padded.resize(Sectors(bytes.size()) * kSector, '\0');
        body += padded;
        // An empty entry adds nothing, so the next one starts at the same sector.
        sector += Sectors(bytes.size());
    }
    head.resize(Sectors(head.size()) * kSector, '\0');
    return head + body;
}

std::string RadarTilesImg(int size, const std::vector<int>& leftOut, int others)
{
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < others; ++i)
        entries.push_back({"model" + std::to_string(i) + ".dff", {}});
    for (int i = 0; i < kRadarTiles; ++i) {
        if (std::find(leftOut.begin(), leftOut.end(), i) != leftOut.end())
            continue;
        const std::string name = RadarTileName(i);
        entries.push_back({name + ".txd", TxdBytes({RgbaTexture(name, size, size, TilePixels(i, size))})});
    }
    return ImgBytes(entries);
}

}  // namespace kelvaro::test
