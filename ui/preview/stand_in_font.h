// The font that stands in for the game's own where its files are not at hand: a condensed bold sans,
// sized in frame units.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <algorithm>
#include <string>

namespace kelvaro {

inline QFont StandInFont(double pixelSize, bool bold = true)
{
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setStyleHint(QFont::SansSerif);
    font.setStretch(QFont::Condensed);
    font.setBold(bold);
    font.setPixelSize(std::max(1, static_cast<int>(pixelSize)));
    return font;
}

// A text's width in the stand-in font, in frame units.
inline double StandInWidth(const std::string& text, double pixelSize, bool bold)
{
    return QFontMetricsF(StandInFont(pixelSize, bold)).horizontalAdvance(QString::fromStdString(text));
}

}  // namespace kelvaro
