// The few calls FileAccess needs from the system, one file per platform. Each raises Failure with the
// file error text; a handle is a descriptor or a Windows HANDLE kept as an integer, -1 for none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kelvaro::platform {

// Opens an existing regular file for reading, and writing when `write`, never creating it.
std::intptr_t OpenExisting(const std::string& path, bool write);
void Close(std::intptr_t handle);
std::int64_t SizeOf(std::intptr_t handle);

// One read of at most n bytes at pos: how many were read, 0 at the end of the file.
std::size_t ReadOnce(std::intptr_t handle, std::int64_t pos, std::uint8_t* out, std::size_t n);

// One write of at most n bytes at pos: how many were written.
std::size_t WriteOnce(std::intptr_t handle, std::int64_t pos, const std::uint8_t* data, std::size_t n);

// Returns once the file's written bytes are on the disk.
void Flush(std::intptr_t handle);

}  // namespace kelvaro::platform
