// The GXT reader on any bytes: it either refuses them with a Failure or gives texts it can look up;
// it never reads outside the buffer (ASan watches), and every text it keeps reads through each
// built-in character table to UTF-8 that the table writes back to bytes that read the same (the same
// bytes but where one letter has two cells, as the standard font's ¡). Written to a file and read by
// position, text by text, it gives the same.
#include "base/failure.h"
#include "fuzz_input_file.h"
#include "game/char_table.h"
#include "game/gxt_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const kelvaro::GxtTexts gxt = kelvaro::GxtTexts::FromBytes(bytes, "fuzz.gxt");
        for (const char* key : {"FEP_STA", "FEM_OK", "CDERROR", "", " X"})
            (void)gxt.Text(key);
        for (const std::uint32_t hash : gxt.Hashes()) {
            const std::string raw = *gxt.RawOfHash(hash);
            for (const kelvaro::CharTable* table : {&kelvaro::CharTable::Standard(), &kelvaro::CharTable::Russian()}) {
                const std::string text = table->ToUtf8(raw);
                const std::optional<std::string> back = table->ToBytes(text);
                if (!back || back->size() != raw.size() || table->ToUtf8(*back) != text)
                    std::abort();
            }
        }
    } catch (const kelvaro::Failure&) {
        // refused with its reason: fine
    }

    // The same bytes as a file indexed by position, each text read when asked: refused alike, and
    // the same texts where the whole read has them.
    const std::string path = kelvaro::fuzz::WriteInputFile(".gxt", data, size);
    std::optional<kelvaro::GxtTexts> whole;
    try {
        whole = kelvaro::GxtTexts::FromBytes(bytes, "fuzz.gxt");
    } catch (const kelvaro::Failure&) {
    }
    try {
        const kelvaro::GxtTexts asked = kelvaro::GxtTexts::FromFileReadAsAsked(path);
        if (!whole || asked.Hashes() != whole->Hashes())
            std::abort();
        for (const std::uint32_t hash : asked.Hashes())
            if (asked.RawOfHash(hash) != whole->RawOfHash(hash))
                std::abort();
    } catch (const kelvaro::Failure&) {
        if (whole)
            std::abort();
    }
    std::remove(path.c_str());
    return 0;
}
