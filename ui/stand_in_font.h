// The font that stands in for the game's own where its files are not at hand: a condensed bold sans,
// sized in frame units.
#pragma once

#include <QFont>

#include <algorithm>

namespace kelvaro {

inline QFont StandInFont(double pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setStyleHint(QFont::SansSerif);
    font.setStretch(QFont::Condensed);
    font.setBold(true);
    font.setPixelSize(std::max(1, static_cast<int>(pixelSize)));
    return font;
}

}  // namespace kelvaro
