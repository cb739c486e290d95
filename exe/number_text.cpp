/*
 * Writes small integers as decimal text and reads them back through one scanner, ReadIntegerText.
 * The byte and 16-bit readers narrow its 64-bit result after a range check, and the Parse forms
 * call the Read forms and raise the error text those return.
 */
#include "number_text.h"

#include "base/failure.h"
#include "base/hex_text.h"

namespace kelvaro {

namespace {

}  // namespace

std::string UnsignedText(std::uint8_t value) { return std::to_string(static_cast<unsigned>(value)); }

std::string SignedText(std::int16_t value) { return std::to_string(static_cast<int>(value)); }

Parsed<std::int64_t> ReadIntegerText(const std::string& text)
{
    // Built from the whole text before scanning, so the error quotes the input with its spaces and
    // sign.
    const Parsed<std::int64_t> invalid{0, NotAnIntegerText(text)};
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    // A lone "0" is no prefix and stays decimal, while "x1F" and "0x1F" both read as 31.
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        i += 1;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // Empty text, only spaces, a bare sign and a bare prefix all end here.
    if (i >= text.size())
        return invalid;

    std::int64_t value = 0;
    if (hex) {
        std::uint64_t bits = 0;
        for (; i < text.size(); ++i) {
            const int d = HexDigitValue(text[i]);
            if (d < 0)
                return invalid;
            bits = bits * 16 + static_cast<std::uint64_t>(d);
            // Checking after each digit keeps bits below 2^36 in the multiplication, so even a
            // very long text cannot overflow it.
            if (bits > 0xFFFFFFFFull)
                return invalid;
        }
        // "$FFFFFFFF" becomes -1, and "-$FFFFFFFF" becomes 1; negating in 64 bits also holds for
        // "-$80000000".
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
        return {negative ? -value : value, {}};
    }
    // The negative side reaches one further: "-2147483648" is read, "2147483648" is refused.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return invalid;
        value = value * 10 + (text[i] - '0');
        if (value > limit)
            return invalid;
    }
    return {negative ? -value : value, {}};
}

namespace {

// The integer text rule, then the range [low, high] of the field's type.
template <class T>
Parsed<T> ReadInRange(const std::string& text, std::int64_t low, std::int64_t high)
{
    const Parsed<std::int64_t> v = ReadIntegerText(text);
    if (!v.Ok())
        return {T{}, v.error};
    // Compared before the cast, which would turn 256 into byte 0. "$FFFF" is 65535 here, not -1,
    // so the 16-bit reader refuses it.
    if (v.value < low || v.value > high)
        return {T{}, kRangeCheckText};
    return {static_cast<T>(v.value), {}};
}

template <class T>
T ValueOrRaise(const Parsed<T>& parsed)
{
    if (!parsed.Ok())
        throw Failure(parsed.error);
    return parsed.value;
}

}  // namespace

Parsed<std::uint8_t> ReadByteText(const std::string& text) { return ReadInRange<std::uint8_t>(text, 0, 255); }

Parsed<std::int16_t> ReadInt16Text(const std::string& text) { return ReadInRange<std::int16_t>(text, -32768, 32767); }

std::int64_t ParseIntegerText(const std::string& text) { return ValueOrRaise(ReadIntegerText(text)); }

std::uint8_t ParseByteText(const std::string& text) { return ValueOrRaise(ReadByteText(text)); }

std::int16_t ParseInt16Text(const std::string& text) { return ValueOrRaise(ReadInt16Text(text)); }

}  // namespace kelvaro
