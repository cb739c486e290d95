// A fuzz input written to a file of this process's own, for the readers that take a file by path and
// read it by position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace kelvaro::fuzz {

// Writes the bytes to "<temp>/fuzz-<pid><suffix>" (replacing what the last input left) and returns its path.
inline std::string WriteInputFile(const char* suffix, const std::uint8_t* data, std::size_t size)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("fuzz-" + std::to_string(::getpid()) + suffix)).string();
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return path;
}

}  // namespace kelvaro::fuzz
