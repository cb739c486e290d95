// The GXT reader on any bytes: it either refuses them with a Failure or gives texts it can look up;
// it never reads outside the buffer (ASan watches) and every text it keeps converts to UTF-8.
#include "base/failure.h"
#include "game/gxt_file.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const kelvaro::GxtTexts gxt = kelvaro::GxtTexts::FromBytes(bytes, "fuzz.gxt");
        for (const char* key : {"FEP_STA", "FEM_OK", "CDERROR", "", " X"})
            (void)gxt.Text(key);
    } catch (const kelvaro::Failure&) {
        // refused with its reason: fine
    }
    return 0;
}
