#include "app_dir.h"

#include "wide_text.h"

#include <windows.h>

namespace kelvaro {

std::string AppDir()
{
    // The running module's own file name; long paths grow the buffer until the name fits.
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0)
            return {};
        if (n < name.size()) {
            name.resize(n);
            break;
        }
        name.resize(name.size() * 2);
    }
    const auto slash = name.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::string() : Utf8FromWide(name.substr(0, slash + 1));
}

}  // namespace kelvaro
