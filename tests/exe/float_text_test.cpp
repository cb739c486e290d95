/*
 * Pins down how a 32-bit float becomes text: up to 15 significant digits of its exact binary
 * value, with an E form for very large or very small magnitudes. Tables of values run through
 * FloatText, and bit patterns that have no handy literal go through FromBits first.
 */
#include "exe/float_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace kelvaro {
namespace {

// Copies the bits instead of converting the number: 0x44200000 gives 640, not 1142947840.
float FromBits(std::uint32_t bits)
{
    float f = 0;
    std::memcpy(&f, &bits, 4);
    return f;
}

struct FloatCase {
    float value;
    const char* text;
};

TEST(FloatText, ExactDigitsRoundedTo15)
{
    // 2^47 has 15 digits and stays plain, while 2^50 would need 16 and turns to E15. Among the
    // small values 2^-10 stays plain and 2^-14 takes the exponent.
    const FloatCase cases[] = {
        {640.0f, "640"},
        {0.5f, "0.5"},
        {-12.25f, "-12.25"},
        {1.1f, "1.10000002384186"},
        {0.1f, "0.100000001490116"},
        {std::ldexp(1.0f, -10), "0.0009765625"},
        {std::ldexp(1.0f, -14), "6.103515625E-5"},
        {std::ldexp(1.0f, 47), "140737488355328"},
        {std::ldexp(1.0f, 50), "1.12589990684262E15"},
        {std::ldexp(1.0f, -22), "2.38418579101563E-7"},  // a tie, rounded away from zero
        {-std::ldexp(1.0f, -22), "-2.38418579101563E-7"},
        {1.0f, "1"},
        {100.0f, "100"},
        {448.0f, "448"},
        {0.001f, "0.00100000004749745"},
        {std::numeric_limits<float>::max(), "3.40282346638529E38"},
        {std::numeric_limits<float>::min(), "1.17549435082229E-38"},
        {std::numeric_limits<float>::denorm_min(), "1.40129846432482E-45"},
        {FromBits(0x007FFFFF), "1.17549421069244E-38"},  // the largest subnormal
        {999999.9375f, "999999.9375"},
        {16777216.0f, "16777216"},
    };
    for (const FloatCase& c : cases)
        EXPECT_EQ(FloatText(c.value), c.text) << c.text;
}

TEST(FloatText, SpecialValues)
{
    // Zero loses its sign and infinity keeps it. 0xFFFFFFFF has the sign bit set, yet its text has
    // no minus.
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0x00000000, "0"},   {0x80000000, "0"},   {0x7F800000, "INF"}, {0xFF800000, "-INF"},
        {0x7FC00000, "NAN"}, {0xFFFFFFFF, "NAN"}, {0x7F800001, "NAN"},  // signalling, shown like any other
        {0x44200000, "640"},
    };
    for (const auto& [bits, text] : cases)
        EXPECT_EQ(FloatText(FromBits(bits)), text) << std::hex << bits;
}

TEST(FloatText, TheDecimalSeparatorIsAParameter)
{
    EXPECT_EQ(FloatText(0.5f, ","), "0,5");
    EXPECT_EQ(FloatText(1.1f, ","), "1,10000002384186");
    EXPECT_EQ(FloatText(std::ldexp(1.0f, -14), ","), "6,103515625E-5");
    // A whole number has no fraction, so the separator does not appear.
    EXPECT_EQ(FloatText(640.0f, ","), "640");
}

}  // namespace
}  // namespace kelvaro
