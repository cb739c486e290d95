// UTF-8 texts and the UTF-16 texts of the Windows API (file names, the command line). Windows only.
#pragma once

#include <string>

namespace kelvaro {

// A UTF-8 text as UTF-16; bytes that are no UTF-8 become U+FFFD.
std::wstring WideFromUtf8(const std::string& text);

// A UTF-16 text as UTF-8.
std::string Utf8FromWide(const std::wstring& text);

}  // namespace kelvaro
