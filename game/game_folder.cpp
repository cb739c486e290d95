/*
 * Gathers the texts, font widths, textures and model archive of a game folder into one GameAssets.
 * ReadGameFolder passes each relative path to ReadPart, which finds it without regard to case,
 * checks that it is a regular file and runs the reader it was given. A part refused with a Failure
 * leaves a warning and no value, and the other parts are still read. ReadModels puts its reason in
 * modelsProblem instead. Radar tiles are decoded later, one at a time, when ReadRadarTile takes
 * them from the archive.
 */
#include "game_folder.h"

#include "base/ascii_case.h"
#include "base/failure.h"

#include <filesystem>
#include <system_error>

namespace kelvaro {

namespace fs = std::filesystem;

namespace {

// Listed in lookup order: FrontEndTexture searches the loaded files in this sequence, so a name
// held by two of them comes from the earlier one.
const char* const kFrontEndFiles[] = {"models/fronten1.txd", "models/fronten2.txd", "models/fronten3.txd",
                                      "models/fronten_pc.txd"};

// The path of `relative` ("models/fonts.txd") below folder, each part matched without regard to ASCII
// letter case (an exact match first); nothing when it is not there.
// The entry of that name in the folder, of any kind, found without regard to case.
std::optional<std::string> FindIgnoringCase(const std::string& folder, const std::string& relative)
{
    fs::path at = fs::u8path(folder);
    std::string_view rest = relative;
    std::error_code error;
    // Takes one path part per round: "models/fonts.txd" gives "models", then "fonts.txd", and
    // `rest` is empty after the part without a slash.
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string part(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (fs::exists(at / fs::u8path(part), error)) {
            at /= fs::u8path(part);
            continue;
        }
        std::optional<fs::path> found;
        // Where `at` is no readable folder, the error code ends the loop and nothing is found. If
        // several entries differ only in case, the first one the system lists wins, and that order
        // is not specified.
        for (fs::directory_iterator it(at, error), end; !error && it != end; it.increment(error))
            if (EqualsIgnoringAsciiCase(it->path().filename().u8string(), part)) {
                found = it->path();
                break;
            }
        if (!found)
            return std::nullopt;
        at = *found;
    }
    return at.make_preferred().u8string();  // in the system's own separators, as messages show paths
}

bool IsRegularFile(const std::string& path)
{
    // With an error code, a path whose status cannot be read counts as no regular file instead of
    // raising.
    std::error_code error;
    return fs::is_regular_file(fs::u8path(path), error);
}

// Reads one file of the folder with `read`, or adds the one warning that says why it could not.
template <typename Read>
auto ReadPart(GameAssets& assets, const std::string& relative, Read read) -> std::optional<decltype(read(""))>
{
    const std::optional<std::string> path = FindIgnoringCase(assets.folder, relative);
    if (!path) {
        assets.warnings.push_back(relative + " is not in the game folder " + assets.folder);
        return std::nullopt;
    }
    // The game's files are files: a folder, a pipe or a device of that name is said to be what it is.
    if (!IsRegularFile(*path)) {
        std::error_code error;
        const bool folder = fs::is_directory(fs::u8path(*path), error);
        assets.warnings.push_back(*path + (folder ? " is a folder, not the game's file" : " is not a file"));
        return std::nullopt;
    }
    // Only these two exceptions turn into a warning; any other one leaves ReadPart and ends the
    // whole reading.
    try {
        return read(*path);
    } catch (const Failure& failure) {
        assets.warnings.push_back(failure.what());
    } catch (const std::bad_alloc&) {
        assets.warnings.push_back(*path + " is too large to read");
    }
    return std::nullopt;
}

std::string TextsFile(GameLanguage language) { return "text/" + GameLanguageName(language) + ".gxt"; }

void TakeWarnings(GameAssets& assets, const std::vector<std::string>& warnings)
{
    assets.warnings.insert(assets.warnings.end(), warnings.begin(), warnings.end());
}

// The archive's directory, or why there is none, kept for the map alone.
void ReadModels(GameAssets& assets)
{
    const char* const relative = "models/gta3.img";
    const std::optional<std::string> path = FindIgnoringCase(assets.folder, relative);
    if (!path) {
        assets.modelsProblem = std::string(relative) + " is not in the game folder " + assets.folder;
        return;
    }
    // ReadPart adds its warning to the assets it is given, so a scratch object catches it here and
    // the reason can go to modelsProblem, not among the general warnings.
    GameAssets quiet;
    quiet.folder = assets.folder;
    // Only the radar tiles are ever drawn from it.
    if (auto archive =
            ReadPart(quiet, relative, [](const std::string& p) { return ImgArchive::FromFile(p, "radar"); })) {
        for (const std::string& warning : archive->Warnings())
            assets.warnings.push_back(warning);
        assets.models = std::make_shared<const ImgArchive>(std::move(*archive));
    } else {
        assets.modelsProblem = quiet.warnings.empty() ? *path + " cannot be read" : quiet.warnings.front();
    }
}

}  // namespace

const std::vector<std::string>& GameLanguageNames()
{
    // The order must match the values of GameLanguage, since the two functions below convert
    // between index and enum by a plain cast.
    static const std::vector<std::string> names{"american", "french", "german", "italian", "spanish"};
    return names;
}

std::optional<GameLanguage> GameLanguageNamed(std::string_view name)
{
    const auto& names = GameLanguageNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<GameLanguage>(i);
    return std::nullopt;
}

const std::string& GameLanguageName(GameLanguage language)
{
    return GameLanguageNames()[static_cast<std::size_t>(language)];
}

// Nothing comes back both when the file is missing and when a folder or other non-file has its
// name.
std::optional<std::string> GameTextsPath(const std::string& folder, GameLanguage language)
{
    const std::optional<std::string> path = FindIgnoringCase(folder, TextsFile(language));
    if (path && !IsRegularFile(*path))
        return std::nullopt;
    return path;
}

const TxdTexture* GameAssets::FontTexture(std::string_view name) const { return fonts ? fonts->Find(name) : nullptr; }

const TxdTexture* GameAssets::FrontEndTexture(std::string_view name) const
{
    for (const TxdFile& txd : frontEnd)
        if (const TxdTexture* texture = txd.Find(name))
            return texture;
    return nullptr;
}

std::string RadarTileName(int index)
{
    // Pads to two digits: 7 gives "radar07", 63 gives "radar63" and 100 gives "radar100". The size
    // is tested first because 2 - digits.size() is unsigned and would wrap for three digits.
    const std::string digits = std::to_string(index);
    return "radar" + std::string(digits.size() < 2 ? 2 - digits.size() : 0, '0') + digits;
}

// `problem` may be null; it is written only when no tile comes back.
std::optional<TxdTexture> ReadRadarTile(const ImgArchive& models, int index, std::string* problem)
{
    const std::string name = RadarTileName(index);
    const ImgEntry* entry = models.Find(name + ".txd");
    if (!entry) {
        if (problem)
            *problem = models.Path() + " has no " + name + ".txd";
        return std::nullopt;
    }
    try {
        // The dictionary lives only inside this block, so the texture found in it is handed back
        // as a copy.
        const TxdFile txd = TxdFile::FromBytes(models.Read(*entry), models.Path() + ": " + entry->name);
        if (const TxdTexture* texture = txd.Find(name))
            return *texture;
        if (problem)
            *problem = models.Path() + ": " + entry->name + " holds no texture " + name;
    } catch (const Failure& failure) {
        if (problem)
            *problem = failure.what();
    } catch (const std::bad_alloc&) {
        if (problem)
            *problem = models.Path() + ": " + entry->name + " is too large to read";
    }
    return std::nullopt;
}

GameAssets ReadGameFolder(const std::string& folder, GameLanguage language, TextReading texts)
{
    GameAssets assets;
    assets.folder = folder;
    assets.language = language;
    assets.textsFile = TextsFile(language);
    assets.texts = ReadPart(assets, assets.textsFile, [texts](const std::string& path) {
        return texts == TextReading::AsAsked ? GxtTexts::FromFileReadAsAsked(path) : GxtTexts::FromFile(path);
    });
    if (assets.texts)
        TakeWarnings(assets, assets.texts->Warnings());
    assets.widths =
        ReadPart(assets, "data/fonts.dat", [](const std::string& path) { return FontsDat::FromFile(path); });
    if (assets.widths)
        TakeWarnings(assets, assets.widths->Warnings());
    assets.fonts =
        ReadPart(assets, "models/fonts.txd", [](const std::string& path) { return TxdFile::FromFile(path); });
    if (assets.fonts)
        TakeWarnings(assets, assets.fonts->Warnings());
    for (const char* relative : kFrontEndFiles) {
        // A front-end file that fails is skipped, so positions in frontEnd need not match those in
        // kFrontEndFiles.
        auto txd = ReadPart(assets, relative, [](const std::string& path) { return TxdFile::FromFile(path); });
        if (!txd)
            continue;
        // The warnings are taken before the move below, after which txd may no longer hold them.
        TakeWarnings(assets, txd->Warnings());
        assets.frontEnd.push_back(std::move(*txd));
    }
    ReadModels(assets);
    return assets;
}

}  // namespace kelvaro
