/*
 * Keeps the game folder and the language in an INI file, with each load or save opening the store
 * for itself. Changes are written out at the latest when that store is destroyed at the end of the
 * function.
 */
#include "preview_settings.h"

#include <QSettings>

#include <memory>

namespace kelvaro {

namespace {

// The user's own settings file: an INI file in the user's configuration folder.
std::unique_ptr<QSettings> Store()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kelvaro"),
                                       QStringLiteral("Kelvaro"));
}

const QString kGameFolderKey = QStringLiteral("Preview/GameFolder");
const QString kLanguageKey = QStringLiteral("Preview/Language");

}  // namespace

PreviewSettings LoadPreviewSettings()
{
    const auto store = Store();
    PreviewSettings settings;
    settings.gameFolder = store->value(kGameFolderKey).toString();
    // The struct's own default serves for an absent key; a stored name is taken unchecked.
    settings.language = store->value(kLanguageKey, settings.language).toString();
    return settings;
}

void SavePreviewSettings(const PreviewSettings& settings)
{
    const auto store = Store();
    store->setValue(kGameFolderKey, settings.gameFolder);
    store->setValue(kLanguageKey, settings.language);
}

}  // namespace kelvaro
