// The IMG archive's directory reader on any bytes, as a file of that size and as one much larger (and
// once written to a file, read as the game folder reads it and each kept entry read by position): it
// either refuses them with a Failure or gives entries that each lie inside the file, with names of at
// most 24 characters; it never reads outside the buffer (ASan watches) and never reserves room for a
// count it has not checked against the bytes there are.
#include "base/failure.h"
#include "fuzz_input_file.h"
#include "game/game_folder.h"
#include "game/img_archive.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

void CheckArchive(const kelvaro::ImgArchive& archive, std::uint64_t fileSize)
{
    for (const kelvaro::ImgEntry& e : archive.Entries()) {
        if (e.offset > fileSize || e.size > fileSize - e.offset || e.name.size() > 24 ||
            e.offset % kelvaro::kImgSector != 0 || e.size % kelvaro::kImgSector != 0)
            std::abort();
        if (archive.Find(e.name) == nullptr)
            std::abort();
    }
}

void Check(std::string_view bytes, std::uint64_t fileSize)
{
    try {
        const kelvaro::ImgArchive archive = kelvaro::ImgArchive::FromDirectory(bytes, fileSize, "fuzz.img");
        CheckArchive(archive, fileSize);
        (void)archive.Find(kelvaro::RadarTileName(0) + ".txd");
    } catch (const kelvaro::Failure&) {
        // refused with its reason: fine
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes, size);
    Check(bytes, std::uint64_t{1} << 32);  // the directory read alone from a large archive

    // As a file: the directory read in pieces, the radar entries kept, each read by position.
    const std::string path = kelvaro::fuzz::WriteInputFile(".img", data, size);
    try {
        const kelvaro::ImgArchive archive = kelvaro::ImgArchive::FromFile(path, "radar");
        CheckArchive(archive, size);
        for (const kelvaro::ImgEntry& e : archive.Entries())
            if (archive.Read(e).size() != e.size)
                std::abort();
        (void)kelvaro::ReadRadarTile(archive, 0);
    } catch (const kelvaro::Failure&) {
    }
    std::remove(path.c_str());
    return 0;
}
