#include "dictionary.h"

#include "exe/latin1.h"
#include "profile_ini.h"

#include <climits>
#include <memory>
#include <unistd.h>
#include <vector>

namespace kelvaro {

namespace {
constexpr std::size_t kLookupBuffer = 2048;
}

std::string Dictionary::Lookup(const std::string& key) const
{
    return Snapshot()(key);  // the file as it is at this moment
}

std::function<std::string(const std::string&)> Dictionary::Snapshot() const
{
    const auto bytes = ReadWholeFile(path_);
    auto doc = std::make_shared<ProfileDocument>(ProfileDocument::FromBytes(bytes ? *bytes : std::string()));
    return [doc](const std::string& key) -> std::string {
        const auto raw = Utf8ToLatin1(key);
        if (!raw)
            return {};
        std::string value = doc->Read("KEYS", *raw).value_or("");
        if (value.size() > kLookupBuffer - 1)
            value.resize(kLookupBuffer - 1);
        return Latin1ToUtf8(value);
    };
}

std::string AppDir()
{
    std::vector<char> buf(PATH_MAX + 1);
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0)
        return {};
    const std::string exe(buf.data(), static_cast<std::size_t>(n));
    const auto slash = exe.find_last_of('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash + 1);
}

std::string GxtKeysPath(const std::string& appDir) { return appDir + "Data/GXTKeys.ini"; }

std::string StringTypesPath(const std::string& appDir) { return appDir + "Data/StringTypes.ini"; }

}  // namespace kelvaro
