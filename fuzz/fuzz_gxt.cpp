// The GXT reader on any bytes: it either refuses them with a Failure or gives texts it can look up;
// it never reads outside the buffer (ASan watches), and every text it keeps reads through each
// built-in character table to UTF-8 that the table writes back to bytes that read the same (the same
// bytes but where one letter has two cells, as the standard font's ¡).
#include "base/failure.h"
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
    return 0;
}
