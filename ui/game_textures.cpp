/*
 * Turns decoded textures into images found by name without regard to ASCII case, and caches
 * coloured and resized copies. TintedAt builds on Tinted, which builds on Find, and both fill
 * their caches from const methods. An unknown name gives nullptr from Find and a null image from
 * the other two.
 */
#include "game_textures.h"

#include "base/ascii_case.h"

#include <cstring>

namespace kelvaro {

QImage ToQImage(const RgbaImage& image)
{
    QImage out(image.width, image.height, QImage::Format_RGBA8888);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(out.scanLine(y), image.At(0, y), static_cast<std::size_t>(image.width) * 4);
    // Tinted reads and writes raw pixels and relies on this premultiplied format.
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

GameTextures::GameTextures(const GameAssets& assets)
{
    // The front-end dictionaries first, so that a font atlas of the same name wins.
    for (const TxdFile& txd : assets.frontEnd)
        for (const TxdTexture& texture : txd.Textures())
            images_.emplace(AsciiLowered(texture.name), ToQImage(texture.image));
    // emplace above keeps the first image of a name, while the assignment here replaces what is
    // there.
    if (assets.fonts)
        for (const TxdTexture& texture : assets.fonts->Textures())
            images_[AsciiLowered(texture.name)] = ToQImage(texture.image);
}

const QImage* GameTextures::Find(const std::string& name) const
{
    const auto it = images_.find(AsciiLowered(name));
    return it == images_.end() ? nullptr : &it->second;
}

const QImage& GameTextures::Tinted(const std::string& name, QColor colour) const
{
    const auto key = std::make_pair(AsciiLowered(name), colour.rgba());
    auto it = tinted_.find(key);
    if (it != tinted_.end())
        return it->second;
    // Stays null for an unknown name and is cached all the same, so the next call returns at the
    // find above.
    QImage image;
    if (const QImage* atlas = Find(name)) {
        image = atlas->copy();
        const int r = colour.red();
        const int g = colour.green();
        const int b = colour.blue();
        const int a = colour.alpha();
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // Premultiplied: the colour channels are scaled by the alpha too.
                const QRgb p = row[x];
                // Each division rounds down. A red of 200 with a colour red and alpha of 128 gives
                // 200 * 128 / 255 = 100, then 100 * 128 / 255 = 50.
                row[x] = qRgba(qRed(p) * r / 255 * a / 255, qGreen(p) * g / 255 * a / 255, qBlue(p) * b / 255 * a / 255,
                               qAlpha(p) * a / 255);
            }
        }
    }
    return tinted_.emplace(key, std::move(image)).first->second;
}

const QImage& GameTextures::TintedAt(const std::string& name, QColor colour, double scaleX, double scaleY) const
{
    constexpr double kStep = 1000;  // scales that differ by less than this share an image
    constexpr std::size_t kKept = 64;
    // The scales are rounded to thousandths: 0.3334 and 0.3330 both become 333 and share an entry.
    const auto key = std::make_tuple(AsciiLowered(name), colour.rgba(), static_cast<int>(scaleX * kStep + 0.5),
                                     static_cast<int>(scaleY * kStep + 0.5));
    auto it = scaled_.find(key);
    if (it != scaled_.end())
        return it->second;
    // Clearing ends every reference TintedAt returned earlier, so a caller must not hold one
    // across another call.
    if (scaled_.size() >= kKept)
        scaled_.clear();  // the page was resized many times: start again
    const QImage& tinted = Tinted(name, colour);
    QImage image;
    if (!tinted.isNull()) {
        // The size comes from the rounded key, not the exact scale, so it does not depend on which
        // caller filled the entry. A width of 64 at 1.5 gives 96; a width of 4 at 0.1 would round
        // to 0 and is raised to 1, as scaling to nothing yields a null image.
        const int w = std::max(1, static_cast<int>(tinted.width() * std::get<2>(key) / kStep + 0.5));
        const int h = std::max(1, static_cast<int>(tinted.height() * std::get<3>(key) / kStep + 0.5));
        image = tinted.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return scaled_.emplace(key, std::move(image)).first->second;
}

}  // namespace kelvaro
