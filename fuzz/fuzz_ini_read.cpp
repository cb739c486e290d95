// The INI reader on any bytes: the file image is kept byte for byte and every look-up is answered.
#include "ini/profile_document.h"
#include "ini/profile_file.h"

#include <cstdlib>
#include <string>

using namespace kelvaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const ProfileDocument doc = ProfileDocument::FromBytes(bytes);
    if (doc.ToBytes() != bytes)
        std::abort();
    // Look up names taken from the input itself.
    const std::size_t cut = bytes.find('=');
    const std::string key = cut == std::string::npos ? bytes.substr(0, 8) : bytes.substr(0, cut);
    (void)doc.Read("KEYS", key);
    (void)doc.Read(key, "k");
    (void)doc.HasSection(key);
    return 0;
}
