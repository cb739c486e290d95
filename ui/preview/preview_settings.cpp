/*
 * Turns the page's settings into four values of the user's settings file and back. Loading and
 * saving share the keys and the spelling of the values, so a change to one side needs the same
 * change in the other. Absent values load as the defaults, which makes a first run work without a
 * file.
 */
#include "ui/preview/preview_settings.h"

#include "ui/common/user_settings.h"

namespace kelvaro {

namespace {

const QString kGameFolderKey = QStringLiteral("Preview/GameFolder");
const QString kLanguageKey = QStringLiteral("Preview/Language");
const QString kCharsetKey = QStringLiteral("Preview/Charset");
const QString kModeKey = QStringLiteral("Preview/Mode");

}  // namespace

PreviewSettings LoadPreviewSettings()
{
    const auto store = UserSettings();
    PreviewSettings settings;
    settings.gameFolder = store->value(kGameFolderKey).toString();
    const QString name = store->value(kLanguageKey).toString();
    settings.language = GameLanguageNamed(name.toStdString()).value_or(GameLanguage::American);
    settings.charset = store->value(kCharsetKey, QStringLiteral("standard")).toString();
    // The default given to value() covers only an absent key; an entry stored empty needs this
    // second fallback.
    if (settings.charset.isEmpty())
        settings.charset = QStringLiteral("standard");
    // Only "main" selects MainMenu; an absent or unknown value gives InGame.
    settings.mode =
        store->value(kModeKey).toString() == QStringLiteral("main") ? FrontEndMode::MainMenu : FrontEndMode::InGame;
    return settings;
}

void SavePreviewSettings(const PreviewSettings& settings)
{
    const auto store = UserSettings();
    store->setValue(kGameFolderKey, settings.gameFolder);
    store->setValue(kLanguageKey, QString::fromStdString(GameLanguageName(settings.language)));
    store->setValue(kCharsetKey, settings.charset);
    store->setValue(kModeKey,
                    settings.mode == FrontEndMode::MainMenu ? QStringLiteral("main") : QStringLiteral("game"));
}

}  // namespace kelvaro
