// A RenderWare texture dictionary as the PC game stores it (models/*.txd): its native textures (D3D8
// and D3D9), each with level 0 decoded to RGBA. Texture names compare without regard to case. A file
// whose structure is broken is refused whole; a texture in a format the reader does not know is left
// out with a warning that names it.
#pragma once

#include "texture_decoding.h"

#include <string>
#include <string_view>
#include <vector>

namespace kelvaro {

struct TxdTexture {
    std::string name;  // as stored
    std::string mask;
    RgbaImage image;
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
    std::vector<TxdTexture> textures_;
    std::vector<std::string> warnings_;
};

}  // namespace kelvaro
