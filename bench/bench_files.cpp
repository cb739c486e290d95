/*
 * Makes the benchmarks' input files: a filling chosen by kind, with one menu and one picture
 * signature planted at offsets worked out from the kind and size. A file already there with the
 * right size is used again.
 */
#include "bench_files.h"

#include "exe/find.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>
#include <sys/stat.h>
#include <vector>

namespace kelvaro::bench {

std::string BenchDir()
{
    const char* dir = std::getenv("KELVARO_BENCH_DIR");
    // An empty variable counts as unset, here and in the fallback to /tmp.
    if (!dir || !*dir)
        dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp");
}

std::string BenchFile(FileKind kind, std::size_t size)
{
    static const char* names[] = {"game", "early", "adversarial"};
    const std::string path =
        BenchDir() + "/kelvaro-bench-" + names[static_cast<int>(kind)] + "-" + std::to_string(size) + ".exe";
    // Only the size is compared, so after a change to the contents made below the old files must
    // be deleted by hand.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && static_cast<std::size_t>(st.st_size) == size)
        return path;

    std::vector<std::uint8_t> b(size);
    // The fixed seed gives the same bytes in every run.
    std::mt19937 rng(1);
    if (kind == FileKind::Adversarial) {
        for (std::size_t i = 0; i < size; ++i)
            b[i] = i % 4 < 2 ? 0x9D : 0x00;
        for (std::size_t i = 0; i < size; i += 4096)  // sprinkled picture-like starts too
            b[i] = 0x85;
    } else {
        for (std::size_t i = 0; i < size; i += 4) {
            const std::uint32_t r = rng();
            // The last word is cut to fit: with size 10, the step at 8 copies 2 bytes.
            std::memcpy(&b[i], &r, std::min<std::size_t>(4, size - i));
        }
    }
    const std::size_t menuAt = kind == FileKind::EarlyMatch ? 4096 : size * 35 / 100;
    const std::size_t pictureAt = kind == FileKind::EarlyMatch ? 1024 : size * 12 / 100;
    // Planted after the filling, which would overwrite them. There must be room for 11 bytes, so
    // an EarlyMatch file needs at least 4107.
    std::memcpy(&b[menuAt], MenuSignatureA.data(), 11);
    std::memcpy(&b[pictureAt], PictureSignature.data(), 11);

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(b.data(), 1, b.size(), f) != b.size())
        throw std::runtime_error("cannot write " + path);
    std::fclose(f);
    return path;
}

}  // namespace kelvaro::bench
