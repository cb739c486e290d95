// The texture dictionary reader on any bytes, held in memory and as a file read by position: it
// either refuses them with a Failure or gives textures whose levels decode to exactly their own size
// in RGBA; it never reads outside the buffer (ASan watches) or past the end of the file (the reads
// raise), and never allocates from a size it has not checked against the bytes there are. The file
// is then cut in half and every level asked for again: what is gone gives an empty image, nothing else.
#include "base/failure.h"
#include "fuzz_input_file.h"
#include "game/txd_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

bool Sound(const kelvaro::RgbaImage& image, bool mayBeEmpty)
{
    if (image.pixels.empty())
        return mayBeEmpty;
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

void CheckLevels(const kelvaro::TxdFile& txd, bool mayBeEmpty)
{
    for (const kelvaro::TxdTexture& t : txd.Textures()) {
        const kelvaro::RgbaImage& image = t.Image();  // decoded here, from what the read checked
        if (!Sound(image, mayBeEmpty) ||
            (!image.pixels.empty() && (image.width != t.width || image.height != t.height)))
            std::abort();
        for (const int cover : {1, 3, t.width / 2})
            if (!Sound(t.ImageCovering(cover, cover), mayBeEmpty))
                std::abort();
        (void)txd.Find(t.name);
    }
    (void)txd.Find("font2");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        CheckLevels(kelvaro::TxdFile::FromBytes(bytes, "fuzz.txd"), false);
    } catch (const kelvaro::Failure&) {
        // refused with its reason: fine
    }
    const std::string path = kelvaro::fuzz::WriteInputFile(".txd", data, size);
    try {
        const kelvaro::TxdFile txd = kelvaro::TxdFile::FromFile(path);
        std::filesystem::resize_file(path, size / 2);
        CheckLevels(txd, true);
    } catch (const kelvaro::Failure&) {
    }
    std::remove(path.c_str());
    return 0;
}
