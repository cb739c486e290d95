// A RenderWare texture dictionary as the PC game stores it (models/*.txd): its native textures (D3D8
// and D3D9), indexed when the file is read and each decoded to RGBA (level 0) the first time its image
// is asked for. Texture names compare without regard to case. A file whose structure is broken is
// refused whole; a texture whose own struct is unusable is left out with a warning that names it.
#pragma once

#include "texture_decoding.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro {

struct TxdTexture {
    std::string name;  // as stored
    std::string mask;
    int width = 0;
    int height = 0;

    // Level 0 in RGBA: decoded on the first call, then kept (copies of the texture share it).
    const RgbaImage& Image() const;
    // Whether Image() has decoded it.
    bool Decoded() const;

    // Where level 0 lies in the dictionary's bytes and how it is laid out; checked when it was read.
    struct Level;
    std::shared_ptr<Level> level;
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
    static TxdFile FromShared(std::shared_ptr<const std::string> file, const std::string& name);

    std::vector<TxdTexture> textures_;
    std::vector<std::string> warnings_;
};

}  // namespace kelvaro
