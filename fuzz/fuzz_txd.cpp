// The texture dictionary reader on any bytes: it either refuses them with a Failure or gives textures
// whose pixels are exactly width x height x 4 bytes; it never reads outside the buffer (ASan watches)
// and never allocates from a size it has not checked against the bytes there are.
#include "base/failure.h"
#include "game/txd_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const kelvaro::TxdFile txd = kelvaro::TxdFile::FromBytes(bytes, "fuzz.txd");
        for (const kelvaro::TxdTexture& t : txd.Textures()) {
            const kelvaro::RgbaImage& image = t.Image();  // decoded here, from what the read checked
            if (image.width != t.width || image.height != t.height ||
                image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4)
                std::abort();
            (void)txd.Find(t.name);
        }
        (void)txd.Find("font2");
    } catch (const kelvaro::Failure&) {
        // refused with its reason: fine
    }
    return 0;
}
