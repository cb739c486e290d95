#include "map_page.h"

#include <algorithm>
#include <cmath>

namespace kelvaro {

namespace {

constexpr Rgba8 kSea{111, 137, 170, 255};
constexpr Rgba8 kFrameGrey{100, 100, 100, 255};
constexpr Rgba8 kBlack{0, 0, 0, 255};
constexpr Rgba8 kZoneColour{225, 225, 225, 255};
constexpr Rgba8 kTileTint{255, 255, 255, 255};
constexpr double kMapFrame = 4;

// The menu opens at its closest zoom, the map square being the origin +- zoom, centred on the player.
// A new game's player stands in Ganton, at world (2495, -1670); the world runs -3000..3000 each way.
constexpr double kOpeningZoom = 1100;
constexpr double kWorldHalf = 3000;
constexpr double kPlayerX = 2495;
constexpr double kPlayerY = -1670;
const char* const kPlayerZone = "GANTON";  // a stand-in: the zone's name comes from the game's zone data

// Where world (0, 0) lands on the frame: the player at the window's centre (north is up).
double OriginX() { return (kMapWindow.left + kMapWindow.right) / 2 - kPlayerX / kWorldHalf * kOpeningZoom; }
double OriginY() { return (kMapWindow.top + kMapWindow.bottom) / 2 + kPlayerY / kWorldHalf * kOpeningZoom; }

bool Overlaps(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void AddTiles(const GameAssets* assets, MenuScene& scene)
{
    if (!assets)
        return;
    if (!assets->models) {
        scene.warnings.push_back("the map's radar tiles are not drawn: " + assets->modelsProblem);
        return;
    }
    const double tile = 2 * kOpeningZoom / kRadarTilesAcross;
    const double left = OriginX() - kOpeningZoom;
    const double top = OriginY() - kOpeningZoom;
    int missing = 0;
    for (int index = 0; index < kRadarTiles; ++index) {
        const int row = index / kRadarTilesAcross;
        const int column = index % kRadarTilesAcross;
        const Box box{left + column * tile, top + row * tile, left + (column + 1) * tile, top + (row + 1) * tile};
        if (!Overlaps(box, kMapWindow))
            continue;  // hidden behind the frame: never decoded
        if (!assets->models->Find(RadarTileName(index) + ".txd")) {
            ++missing;
            continue;
        }
        scene.primitives.push_back(ScenePrimitive::Sprite(RadarTileName(index), box, kTileTint));
        scene.usesGameFiles = true;
    }
    if (missing > 0)
        scene.warnings.push_back(assets->models->Path() + " lacks " + std::to_string(missing) +
                                 " of the radar tiles in the map's window: the sea shows instead");
}

// Grey round the window, black beyond, as the game masks the map.
void AddFrame(MenuScene& scene)
{
    const Box& w = kMapWindow;
    const double f = kMapFrame;
    const Box outer{w.left - f, w.top - f, w.right + f, w.bottom + f};
    const Box black[] = {{-5, -5, 645, outer.top},
                         {-5, outer.bottom, 645, 453},
                         {-5, outer.top, outer.left, outer.bottom},
                         {outer.right, outer.top, 645, outer.bottom}};
    for (const Box& b : black)
        scene.primitives.push_back(ScenePrimitive::Fill(b, kBlack));
    const Box grey[] = {{outer.left, outer.top, outer.right, w.top},
                        {outer.left, w.bottom, outer.right, outer.bottom},
                        {outer.left, w.top, w.left, w.bottom},
                        {w.right, w.top, outer.right, w.bottom}};
    for (const Box& b : grey)
        scene.primitives.push_back(ScenePrimitive::Fill(b, kFrameGrey));
}

// The whole map at the overview's zoom, centred on the frame, in a black and grey border.
void AddOverview(const GameAssets* assets, MenuScene& scene)
{
    constexpr double kX = 320;
    constexpr double kY = 206;
    constexpr double kZoom = 140;
    const auto square = [](double half) { return Box{kX - half, kY - half, kX + half, kY + half}; };
    scene.primitives.push_back(ScenePrimitive::Fill({-5, -5, 645, 453}, kBlack));
    scene.primitives.push_back(ScenePrimitive::Fill(square(kZoom + 5), kFrameGrey));
    scene.primitives.push_back(ScenePrimitive::Fill(square(kZoom + 1), kBlack));
    scene.primitives.push_back(ScenePrimitive::Fill(square(kZoom), kSea));
    if (!assets)
        return;
    if (const TxdTexture* map = assets->FrontEndTexture("map")) {
        scene.primitives.push_back(ScenePrimitive::Sprite(map->name, square(kZoom), kTileTint));
        scene.usesGameFiles = true;
    } else if (!assets->frontEnd.empty()) {
        scene.warnings.push_back("the map's overview 'map' is in none of models/fronten1.txd, fronten2.txd, "
                                 "fronten3.txd and fronten_pc.txd");
    }
}

}  // namespace

void AddMapPage(const GameAssets* assets, bool overview, MenuScene& scene)
{
    if (overview) {
        AddOverview(assets, scene);
        return;
    }
    scene.primitives.push_back(ScenePrimitive::Fill({-5, -5, 645, 453}, kSea));
    AddTiles(assets, scene);
    AddFrame(scene);
    // The zone under the pointer, right-aligned at (550, 358) in large letters: a labelled stand-in,
    // since the zone names live in the game's zone data, which Kelvaro does not read.
    const double size = 0.8 * 20;
    const double width = static_cast<double>(std::string(kPlayerZone).size()) * 0.8 * 19;
    scene.primitives.push_back(
        ScenePrimitive::Box({550 - width, 358, 550, 358 + size}, kZoneColour, kPlayerZone, kNoLine, size, true));
}

}  // namespace kelvaro
