#include "ui/preview/game_textures.h"

#include "base/ascii_case.h"

#include <array>
#include <cstdint>

namespace kelvaro {

namespace {

// Scaled and tinted images kept at most; the page resized many times starts again.
constexpr std::size_t kKeptBytes = 64u * 1024 * 1024;

}  // namespace

QImage ToQImage(const RgbaImage& image)
{
    if (image.pixels.empty())
        return {};
    // The RGBA bytes seen in place and converted once into the painter's own format.
    const QImage view(image.pixels.data(), image.width, image.height, image.width * 4, QImage::Format_RGBA8888);
    return view.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage TintedImage(const QImage& image, QColor colour)
{
    QImage out(image.size(), QImage::Format_ARGB32_Premultiplied);
    // Premultiplied: the colour channels are scaled by the alpha too. One table a channel.
    std::array<std::array<std::uint8_t, 256>, 4> scale{};
    const int factors[4] = {colour.red(), colour.green(), colour.blue(), 255};
    for (std::size_t c = 0; c < 4; ++c)
        for (int v = 0; v < 256; ++v)
            scale[c][static_cast<std::size_t>(v)] =
                static_cast<std::uint8_t>(v * factors[c] / 255 * colour.alpha() / 255);
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = source.width();
    for (int y = 0; y < source.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb p = from[x];
            to[x] = qRgba(scale[0][qRed(p)], scale[1][qGreen(p)], scale[2][qBlue(p)], scale[3][qAlpha(p)]);
        }
    }
    return out;
}

GameTextures::GameTextures(const GameAssets& assets) : models_(assets.models)
{
    // The front-end dictionaries first, so that a font atlas of the same name wins.
    for (const TxdFile& txd : assets.frontEnd)
        for (const TxdTexture& texture : txd.Textures())
            textures_.emplace(AsciiLowered(texture.name), texture);
    if (assets.fonts)
        for (const TxdTexture& texture : assets.fonts->Textures())
            textures_[AsciiLowered(texture.name)] = texture;
}

const QImage* GameTextures::Find(const std::string& name) const
{
    const std::string lowered = AsciiLowered(name);
    if (const auto made = images_.find(lowered); made != images_.end())
        return made->second.isNull() ? nullptr : &made->second;
    const auto it = textures_.find(lowered);
    if (it == textures_.end())
        return RadarTile(lowered);
    return &images_.emplace(lowered, ToQImage(it->second.Image())).first->second;
}

const QImage* GameTextures::RadarTile(const std::string& lowered) const
{
    // Only a radar tile's name is looked for in the archive.
    if (!models_ || lowered.rfind("radar", 0) != 0)
        return nullptr;
    for (int index = 0; index < kRadarTiles; ++index) {
        if (RadarTileName(index) != lowered)
            continue;
        // A tile that cannot be read is remembered as such, so that it is not read again each paint.
        std::string problem;
        const std::optional<TxdTexture> tile = ReadRadarTile(*models_, index, &problem);
        if (!tile && models_->Find(lowered + ".txd"))  // an entry the directory has, and no picture
            warnings_.push_back(problem);
        const QImage& image = images_.emplace(lowered, tile ? ToQImage(tile->Image()) : QImage()).first->second;
        return image.isNull() ? nullptr : &image;
    }
    return nullptr;
}

void GameTextures::Forget(std::size_t adding) const
{
    if (keptBytes_ + adding <= kKeptBytes)
        return;
    scaled_.clear();
    tinted_.clear();
    keptBytes_ = 0;
}

const QImage& GameTextures::ScaledTo(const std::string& name, QSize size) const
{
    SizeKey key{AsciiLowered(name), std::max(1, size.width()), std::max(1, size.height())};
    if (const auto it = scaled_.find(key); it != scaled_.end())
        return it->second;
    QImage image;
    const QSize wanted(std::get<1>(key), std::get<2>(key));
    // A front-end picture is scaled from its smallest mip level that still covers the size drawn, so
    // that a 2048 x 2048 background shown small reads and decodes a fraction of its bytes.
    const auto texture = textures_.find(std::get<0>(key));
    const auto made = images_.find(std::get<0>(key));
    if (texture != textures_.end() && made == images_.end()) {
        const QImage level = ToQImage(texture->second.ImageCovering(wanted.width(), wanted.height()));
        if (!level.isNull())
            image =
                level.size() == wanted ? level : level.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else if (const QImage* original = Find(name))
        image =
            original->size() == QSize(std::get<1>(key), std::get<2>(key))
                ? *original
                : original->scaled(std::get<1>(key), std::get<2>(key), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    Forget(image.sizeInBytes());
    keptBytes_ += image.sizeInBytes();
    return scaled_.emplace(std::move(key), std::move(image)).first->second;
}

const QImage& GameTextures::TintedAt(const std::string& name, QColor colour, double scaleX, double scaleY) const
{
    const QImage* atlas = Find(name);
    if (!atlas) {
        static const QImage kNone;
        return kNone;
    }
    // Scaling and tinting commute (both are linear in premultiplied colour), so the atlas is scaled
    // once for a size and only the smaller image is tinted for each colour.
    const int w = std::max(1, static_cast<int>(atlas->width() * scaleX + 0.5));
    const int h = std::max(1, static_cast<int>(atlas->height() * scaleY + 0.5));
    const auto key = std::make_tuple(AsciiLowered(name), w, h, colour.rgba());
    if (const auto it = tinted_.find(key); it != tinted_.end())
        return it->second;
    QImage tinted = TintedImage(ScaledTo(name, QSize(w, h)), colour);
    Forget(tinted.sizeInBytes());
    keptBytes_ += tinted.sizeInBytes();
    return tinted_.emplace(key, std::move(tinted)).first->second;
}

}  // namespace kelvaro
