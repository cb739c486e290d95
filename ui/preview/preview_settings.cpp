#include "ui/preview/preview_settings.h"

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
    const QString name = store->value(kLanguageKey).toString();
    settings.language = GameLanguageNamed(name.toStdString()).value_or(GameLanguage::American);
    return settings;
}

void SavePreviewSettings(const PreviewSettings& settings)
{
    const auto store = Store();
    store->setValue(kGameFolderKey, settings.gameFolder);
    store->setValue(kLanguageKey, QString::fromStdString(GameLanguageName(settings.language)));
}

}  // namespace kelvaro
