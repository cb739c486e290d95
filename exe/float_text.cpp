/*
 * Turns a float into text by printing its exact decimal expansion, then rounding and placing the
 * digits as a string, so that no binary arithmetic disturbs the decimal rounding.
 */
#include "float_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kelvaro {

std::string FloatText(float value, const std::string& decimalSeparator)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    // Negative zero compares equal too, so "-0" never comes out.
    if (value == 0.0f)
        return "0";

    // Every float is exact in a double, and 120 digits hold the longest exact expansion (105 digits).
    char buf[160];
    std::snprintf(buf, sizeof buf, "%.120e", std::fabs(static_cast<double>(value)));
    std::string digits;
    const char* p = buf;
    // Keeping only digits also drops the decimal point, whichever character the C locale prints
    // for it.
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits.push_back(*p);
    // 12.5 prints as 1.25e+01, so the digits start 125 and the exponent becomes 2.
    int exponent = std::atoi(p + 1) + 1;  // value = 0.d1d2... x 10^exponent

    // Round to 15 significant digits; the digit after decides, a 5 rounds up (away from zero).
    const bool up = digits[15] >= '5';
    digits.resize(15);
    if (up) {
        int i = 14;
        for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i)
            digits[static_cast<std::size_t>(i)] = '0';
        if (i >= 0) {
            ++digits[static_cast<std::size_t>(i)];
        } else {
            // All fifteen digits were nines and are now zeros: the leading 1 makes the value the
            // next power of ten.
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = value < 0 ? "-" : "";
    const int n = static_cast<int>(digits.size());
    // Digits 125 with exponent 2 give "12.5", 25 with 0 give "0.25", and 1 with 4 gives "1000". 2
    // to the 60th has exponent 19 and becomes "1.15292150460685E18".
    if (exponent >= -3 && exponent <= 15) {
        if (exponent <= 0) {
            out += "0" + decimalSeparator + std::string(static_cast<std::size_t>(-exponent), '0') + digits;
        } else if (n <= exponent) {
            out += digits + std::string(static_cast<std::size_t>(exponent - n), '0');
        } else {
            out += digits.substr(0, static_cast<std::size_t>(exponent)) + decimalSeparator +
                   digits.substr(static_cast<std::size_t>(exponent));
        }
    } else {
        out += digits.substr(0, 1);
        if (n > 1)
            out += decimalSeparator + digits.substr(1);
        out += "E" + std::to_string(exponent - 1);
    }
    return out;
}

}  // namespace kelvaro
