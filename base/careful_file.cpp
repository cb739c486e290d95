#include "careful_file.h"

#include "failure.h"

namespace kelvaro {

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    std::FILE* f = OpenForReading(path);
    if (!f)
        return std::nullopt;
    std::string bytes;
    // Read straight into a string of the file's size; a file that grows meanwhile is read to its end.
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        if (size > 0)
            bytes.resize(static_cast<std::size_t>(size));
        std::rewind(f);
    }
    std::size_t have = std::fread(bytes.data(), 1, bytes.size(), f);
    bytes.resize(have);
    char buf[65536];
    std::size_t got = 0;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.append(buf, got);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        return std::nullopt;
    return bytes;
}

std::string ReadWholeFileOrRaise(const std::string& path)
{
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes)
        throw Failure("Unable to read " + path);
    return std::move(*bytes);
}

}  // namespace kelvaro
