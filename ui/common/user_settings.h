// The user's own settings file for Kelvaro: an INI file in the user's configuration folder, where the
// window's parts remember what the user chose between runs.
#pragma once

#include <QSettings>

#include <memory>

namespace kelvaro {

inline std::unique_ptr<QSettings> UserSettings()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kelvaro"),
                                       QStringLiteral("Kelvaro"));
}

}  // namespace kelvaro
