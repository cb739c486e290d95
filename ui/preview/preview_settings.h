// What the Preview page remembers between runs: the game folder chosen instead of the executable's own
// (empty for none) and the language of the game's texts. Kept in the user's settings file for Kelvaro.
#pragma once

#include "game/game_folder.h"

#include <QString>

namespace kelvaro {

struct PreviewSettings {
    QString gameFolder;
    GameLanguage language = GameLanguage::American;  // stored by its name; an unknown name reads as American
};

PreviewSettings LoadPreviewSettings();
void SavePreviewSettings(const PreviewSettings& settings);

}  // namespace kelvaro
