// What the Preview page remembers between runs: the game folder chosen instead of the executable's own
// (empty for none), the language of the game's texts, the edition's character table and whether the
// screens are drawn as before a game or in one. Kept in the user's settings file for Kelvaro.
#pragma once

#include "exe/menu_values.h"
#include "game/game_folder.h"

#include <QString>

namespace kelvaro {

struct PreviewSettings {
    QString gameFolder;
    GameLanguage language = GameLanguage::American;  // stored by its name; an unknown name reads as American
    QString charset = QStringLiteral("standard");    // a built-in table's name, or a table file's path
    FrontEndMode mode = FrontEndMode::InGame;        // stored as "main" or "game"
};

PreviewSettings LoadPreviewSettings();
void SavePreviewSettings(const PreviewSettings& settings);

}  // namespace kelvaro
