// What the Preview page remembers between runs: the game folder chosen instead of the executable's own
// (empty for none), the language of the game's texts and the edition's character table. Kept in the user's settings
// file for Kelvaro.
#pragma once

#include "game/game_folder.h"

#include <QString>

namespace kelvaro {

struct PreviewSettings {
    QString gameFolder;
    GameLanguage language = GameLanguage::American;  // stored by its name; an unknown name reads as American
    QString charset = QStringLiteral("standard");    // a built-in table's name, or a table file's path
};

PreviewSettings LoadPreviewSettings();
void SavePreviewSettings(const PreviewSettings& settings);

}  // namespace kelvaro
