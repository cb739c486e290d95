/*
 * Converts between UTF-8 and UTF-16 with two calls for each text: the first measures the result,
 * the second fills a string of that length.
 */
#include "wide_text.h"

#include <windows.h>

namespace kelvaro {

std::wstring WideFromUtf8(const std::string& text)
{
    // The API treats a length of 0 as an error, so an empty text is answered here.
    if (text.empty())
        return {};
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

std::string Utf8FromWide(const std::wstring& text)
{
    if (text.empty())
        return {};
    // With the length given, no terminator is counted and zeros inside the text are kept.
    const int n =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

}  // namespace kelvaro
