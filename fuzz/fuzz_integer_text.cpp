// The integer text rule: any text is either a number or the one conversion failure, never anything else.
#include "base/failure.h"
#include "exe/number_text.h"

#include <cstdlib>
#include <string>

using namespace kelvaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::int64_t value = 0;
    try {
        value = ParseIntegerText(text);
    } catch (const Failure& f) {
        // Compared as C texts: a zero byte in the input ends the message there, as it would on screen.
        const std::string expected = "'" + text + "' is not a valid integer value";
        if (std::string(f.what()) != std::string(expected.c_str()))
            std::abort();
        return 0;
    }
    if (value < -4294967295LL || value > 4294967295LL)
        std::abort();
    // Its decimal form reads back the same.
    if (value >= -2147483648LL && value <= 2147483647LL && ParseIntegerText(std::to_string(value)) != value)
        std::abort();
    if (value >= -32768 && value <= 32767 && ParseInt16Text(text) != value)
        std::abort();
    return 0;
}
