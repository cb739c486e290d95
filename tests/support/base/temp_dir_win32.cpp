/*
 * Makes a uniquely named folder under the system's temporary path and removes it with its content
 * on destruction. The path is kept as UTF-8 with forward slashes.
 */
#include "temp_dir.h"

#include <windows.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace kelvaro::test {

TempDir::TempDir()
{
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path();
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        const fs::path candidate = base / ("kelvaro-test-" + std::to_string(::GetCurrentProcessId()) + "-" +
                                           std::to_string(::GetTickCount64()) + "-" + std::to_string(attempt));
        std::error_code ec;
        // False also when the folder already exists, so a taken name leads to the next attempt
        // instead of being shared.
        if (fs::create_directory(candidate, ec)) {
            path_ = candidate.generic_u8string();
            return;
        }
    }
    throw std::runtime_error("no temporary folder could be made");
}

TempDir::~TempDir()
{
    // Errors are dropped because a destructor must not throw.
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::u8path(path_), ec);
}

}  // namespace kelvaro::test
