// The GXT writer on any file the reader accepts, with one edit chosen by the input's last byte and a
// built-in character table by the byte before it: it either refuses with a Failure or gives a file
// that the reader accepts, where the edited key has its text in the table's bytes, every other key of
// MAIN keeps its own, and the reader warns of nothing new. ASan watches the bytes read and written.
#include "base/failure.h"
#include "game/char_table.h"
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

// The pieces a text is made of, in each table's letters (UTF-8) and a token.
const char* const kStandardPieces[] = {"A", "b", " ", "~n~", "0", "\xC3\x80", "\xC3\xB1"};        // À ñ
const char* const kRussianPieces[] = {"A", "\xD0\xB0", " ", "~n~", "0", "\xD0\x94", "\xD1\x8F"};  // а Д я

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::string_view file(reinterpret_cast<const char*>(data), size - 2);
    const unsigned choice = data[size - 1];
    const bool russian = (data[size - 2] & 1) != 0;
    const kelvaro::CharTable& table = russian ? kelvaro::CharTable::Russian() : kelvaro::CharTable::Standard();
    const std::string key = kKeys[choice % std::size(kKeys)];
    std::string text;  // 0 to 31 pieces: texts grow, shrink, empty
    for (std::size_t i = 0; i < choice / std::size(kKeys); ++i)
        text += (russian ? kRussianPieces : kStandardPieces)[(i + choice) % std::size(kStandardPieces)];
    try {
        const kelvaro::GxtTexts before = kelvaro::GxtTexts::FromBytes(file, "fuzz.gxt");
        const std::string after = kelvaro::GxtWithTexts(file, {{key, text}}, "fuzz.gxt", table);
        const kelvaro::GxtTexts read = kelvaro::GxtTexts::FromBytes(after, "fuzz.gxt");
        Check(read.Raw(key) == table.ToBytes(text));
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
