// kelvaro_make_game_folder FOLDER: writes a synthetic game folder with the shipped key texts.
#include "game_folder_writer.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvaro_make_game_folder FOLDER\n");
        return 2;
    }
    kelvaro::test::GameFolderPlan plan;
    plan.texts = kelvaro::test::ShippedKeyTexts();
    plan.atlasSize = 512;
    plan.pictureSize = 256;
    kelvaro::test::WriteGameFolder(argv[1], plan);
    return 0;
}
