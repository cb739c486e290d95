// What the preview reads from the user's game folder: the texts of one language, the font widths, the
// font atlases and the front-end textures. Files are found without regard to letter case on every
// platform. Each missing or unreadable file is one warning, and the rest is still used.
#pragma once

#include "fonts_dat.h"
#include "gxt_file.h"
#include "img_archive.h"
#include "txd_file.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro {

enum class GameLanguage { American, French, German, Italian, Spanish };

// "american", "french", "german", "italian", "spanish": the names of the text files.
const std::vector<std::string>& GameLanguageNames();
std::optional<GameLanguage> GameLanguageNamed(std::string_view name);
const std::string& GameLanguageName(GameLanguage language);

struct GameAssets {
    std::string folder;
    GameLanguage language = GameLanguage::American;
    std::optional<GxtTexts> texts;
    std::string textsFile;  // e.g. "text/american.gxt", for warnings about its keys
    std::optional<FontsDat> widths;
    std::optional<TxdFile> fonts;
    std::vector<TxdFile> frontEnd;  // fronten1, fronten2, fronten3, fronten_pc: those that could be read
    // models/gta3.img, its directory only: the map's radar tiles are read from it when drawn. Its
    // absence is said where the map is drawn, not for every screen.
    std::shared_ptr<const ImgArchive> models;
    std::string modelsProblem;  // why there is no archive; empty when there is one
    std::vector<std::string> warnings;

    const TxdTexture* FontTexture(std::string_view name) const;
    // A front-end texture, looked up in all four dictionaries.
    const TxdTexture* FrontEndTexture(std::string_view name) const;
};

// The path of a language's GXT file ("text/american.gxt") in the folder, found without regard to
// letter case; nothing when it is not there.
std::optional<std::string> GameTextsPath(const std::string& folder, GameLanguage language);

// The radar tiles: 12 x 12, numbered by row from the north-west, each in a dictionary of its own
// ("radar07.txd" holding "radar07") inside models/gta3.img.
constexpr int kRadarTilesAcross = 12;
constexpr int kRadarTiles = kRadarTilesAcross * kRadarTilesAcross;
std::string RadarTileName(int index);
// The tile's texture, its dictionary read from the archive now; nothing when the archive lacks it or
// it cannot be read (then `problem` says why, when given). Never raises.
std::optional<TxdTexture> ReadRadarTile(const ImgArchive& models, int index, std::string* problem = nullptr);

// How the folder's GXT is read: whole (the editor: its texts are asked for by the thousand, and a
// file it replaces must not be held open), or indexed with each text read when asked for (a short
// run that draws a few texts: the command line's scene).
enum class TextReading { Whole, AsAsked };

// Reads the folder's files for one language; never raises.
GameAssets ReadGameFolder(const std::string& folder, GameLanguage language, TextReading texts = TextReading::Whole);

}  // namespace kelvaro
