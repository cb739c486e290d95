// The general text form of a single-precision value: its exact digits rounded to 15 significant ones.
#pragma once

#include <string>

namespace kelvaro {

// "0" for either zero; "INF", "-INF"; "NAN" for every not-a-number; otherwise the exact value rounded
// to 15 significant digits (a tie away from zero), trailing zeros dropped, fixed notation while the
// decimal exponent E of 0.d1d2... x 10^E lies in -3..15, else "d.dddE-n" (never a "+").
// No thousands separators; decimalSeparator stands for the decimal point.
std::string FloatText(float value, const std::string& decimalSeparator = ".");

}  // namespace kelvaro
