// A RenderWare texture dictionary as the PC game stores it (models/*.txd): its native textures (D3D8
// and D3D9), indexed when the file is read (the chunk headers and each texture's fixed fields, by
// positioned reads: never the whole file) and a level decoded to RGBA the first time it is asked for,
// its bytes read then. The file stays open while a texture refers to it. Texture names compare without regard to case.
// A file whose structure is broken is refused whole; a texture whose own struct is unusable is left out with a warning
// that names it.
#pragma once

#include "texture_decoding.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro {

class PositionedBytes;

struct TxdTexture {
    std::string name;  // as stored
    std::string mask;
    int width = 0;
    int height = 0;

    // Level 0 in RGBA: read and decoded on the first call, then kept (copies of the texture share it).
    // Empty when the file can no longer be read as it was indexed (cut or unreadable since).
    const RgbaImage& Image() const;
    // The smallest mip level that still covers the size (level 0 when none smaller does, or when a
    // smaller level's bytes are unusable), read and decoded the first time, then kept.
    const RgbaImage& ImageCovering(int coverWidth, int coverHeight) const;
    // Whether a level has been decoded.
    bool Decoded() const;

    // Where the levels lie in the dictionary and how they are laid out; level 0 checked when it was read.
    struct Level;
    std::shared_ptr<Level> level;

private:
    const RgbaImage& LevelImage(int index) const;
};

class TxdFile {
public:
    // name is what failures and warnings call the file. Raises Failure "<name> is not a texture
    // dictionary" or "<name>: <what is wrong>".
    static TxdFile FromBytes(std::string_view bytes, const std::string& name);
    static TxdFile FromFile(const std::string& path);

    // The texture of that name, compared without regard to case; null when there is none.
    const TxdTexture* Find(std::string_view name) const;

    const std::vector<TxdTexture>& Textures() const { return textures_; }
    const std::vector<std::string>& Warnings() const { return warnings_; }

private:
    static TxdFile FromSource(const std::shared_ptr<const PositionedBytes>& source, const std::string& name);

    std::vector<TxdTexture> textures_;
    std::vector<std::string> warnings_;
};

}  // namespace kelvaro
