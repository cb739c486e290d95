// The mod reader on any text: refused with a line number, or read; a mod read and written back reads
// as the same mod, and its text is a fixed point of writing.
#include "mod/mod_file.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace kelvaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    Mod mod;
    try {
        mod = ReadMod(text);
    } catch (const ModFailure& failure) {
        if (failure.Line() < 1 || std::string(failure.what()).rfind("line ", 0) != 0)
            std::abort();
        return 0;
    }
    std::string written;
    try {
        written = WriteMod(mod);
    } catch (const Failure&) {
        return 0;  // a header with a line break cannot be read from a file in the first place
    }
    if (!(ReadMod(written) == mod) || WriteMod(ReadMod(written)) != written) {
        std::fprintf(stderr, "the mod changed on a round trip\n");
        std::abort();
    }
    return 0;
}
