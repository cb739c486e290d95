// The GXT writer on any file the reader accepts, with one edit chosen by the input's last byte: it
// either refuses with a Failure or gives a file that the reader accepts, where the edited key has its
// text, every other key of MAIN keeps its own, and the reader warns of nothing new. ASan watches the
// bytes read and written.
#include "base/failure.h"
#include "game/gxt_file.h"
#include "game/gxt_writer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

const char* const kKeys[] = {"FEP_STA", "FEM_OK", "CDERROR", "NEW1", "A", "ZZ@_99", "fem_ok", "FEH_SSA"};

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view file(reinterpret_cast<const char*>(data), size - 1);
    const unsigned choice = data[size - 1];
    const std::string key = kKeys[choice % std::size(kKeys)];
    std::string text(choice / std::size(kKeys), ' ');  // 0 to 31 characters: texts grow, shrink, empty
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = "Ab ~n~0"[(i + choice) % 7];
    try {
        const kelvaro::GxtTexts before = kelvaro::GxtTexts::FromBytes(file, "fuzz.gxt");
        const std::string after = kelvaro::GxtWithTexts(file, {{key, text}}, "fuzz.gxt");
        const kelvaro::GxtTexts read = kelvaro::GxtTexts::FromBytes(after, "fuzz.gxt");
        Check(read.Raw(key) == text);
        const std::uint32_t edited = kelvaro::GxtKeyHash(key);
        for (const std::uint32_t hash : before.Hashes())
            Check(hash == edited || read.RawOfHash(hash) == before.RawOfHash(hash));
        for (const std::string& warning : read.Warnings())
            Check(std::find(before.Warnings().begin(), before.Warnings().end(), warning) != before.Warnings().end());
    } catch (const kelvaro::Failure&) {
        // refused with its reason: fine
    }
    return 0;
}
