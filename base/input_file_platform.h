// The system calls InputFile needs, one file per platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kelvaro::platform {

enum class InputKind { Regular, Pipe, Folder, NotAFile, Unreadable };

struct OpenedInput {
    InputKind kind = InputKind::Unreadable;
    std::intptr_t handle = -1;  // open for Regular and Pipe only
    std::uint64_t size = 0;     // Regular only
};

// Opens a file for reading without ever waiting for a pipe's writer.
OpenedInput OpenInput(const std::string& path);
void CloseInput(std::intptr_t handle);
// One read: how many bytes (0 at the end), nothing on an error.
std::optional<std::size_t> ReadInput(std::intptr_t handle, char* out, std::size_t n);
// One read at a position of a regular file, leaving the file's own position alone: how many bytes
// (0 at the end), nothing on an error. Safe to call from several threads at once.
std::optional<std::size_t> ReadInputAt(std::intptr_t handle, std::uint64_t pos, char* out, std::size_t n);

}  // namespace kelvaro::platform
