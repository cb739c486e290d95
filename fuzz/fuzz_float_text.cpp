// The general float text: every value gives a text that reads back to a value within its 15 digits.
#include "exe/float_text.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace kelvaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    float value = 0;
    std::memcpy(&value, data, 4);
    const std::string text = FloatText(value);
    if (text.empty() || text.find('+') != std::string::npos)
        std::abort();
    if (std::isnan(value))
        return text == "NAN" ? 0 : (std::abort(), 0);
    if (std::isinf(value))
        return text == (value < 0 ? "-INF" : "INF") ? 0 : (std::abort(), 0);
    const double back = std::strtod(text.c_str(), nullptr);  // "E" is read as an exponent too
    const double exact = static_cast<double>(value);
    if (std::fabs(back - exact) > std::fabs(exact) * 1e-14)
        std::abort();
    if (FloatText(value, ",").find('.') != std::string::npos)
        std::abort();
    return 0;
}
