// kelvaro_make_game_folder [--russian] FOLDER: writes a synthetic game folder with the shipped key
// texts and the map's radar tiles; with --russian its fonts paint the Russian edition's letters in the accented
// letters' cells.
#include "game_folder_writer.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    const bool russian = argc == 3 && std::string(argv[1]) == "--russian";
    if (argc != 2 && !russian) {
        std::fprintf(stderr, "usage: kelvaro_make_game_folder [--russian] FOLDER\n");
        return 2;
    }
    kelvaro::test::GameFolderPlan plan;
    plan.russianGlyphs = russian;
    plan.texts = kelvaro::test::ShippedKeyTexts();
    plan.atlasSize = 512;
    plan.pictureSize = 256;
    plan.radarTileSize = 64;
    kelvaro::test::WriteGameFolder(argv[argc - 1], plan);
    return 0;
}
