#include "number_text.h"

#include "base/failure.h"

namespace kelvaro {

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string UnsignedText(std::uint8_t value) { return std::to_string(static_cast<unsigned>(value)); }

std::string SignedText(std::int16_t value) { return std::to_string(static_cast<int>(value)); }

std::int64_t ParseIntegerText(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        i += 1;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i >= text.size())
        RaiseNotAnInteger(text);

    std::int64_t value = 0;
    if (hex) {
        std::uint64_t bits = 0;
        for (; i < text.size(); ++i) {
            const int d = HexDigit(text[i]);
            if (d < 0)
                RaiseNotAnInteger(text);
            bits = bits * 16 + static_cast<std::uint64_t>(d);
            if (bits > 0xFFFFFFFFull)
                RaiseNotAnInteger(text);
        }
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
        return negative ? -value : value;
    }
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            RaiseNotAnInteger(text);
        value = value * 10 + (text[i] - '0');
        if (value > limit)
            RaiseNotAnInteger(text);
    }
    return negative ? -value : value;
}

std::uint8_t ParseByteText(const std::string& text)
{
    const std::int64_t v = ParseIntegerText(text);
    if (v < 0 || v > 255)
        RaiseRangeCheck();
    return static_cast<std::uint8_t>(v);
}

std::int16_t ParseInt16Text(const std::string& text)
{
    const std::int64_t v = ParseIntegerText(text);
    if (v < -32768 || v > 32767)
        RaiseRangeCheck();
    return static_cast<std::int16_t>(v);
}

}  // namespace kelvaro
