/*
 * Reads key texts from an INI file and hands them out as UTF-8, though the file itself is searched
 * by single-byte keys. Lookup and Keys read the file anew at each call, while a snapshot keeps
 * answering from the one read it was made with.
 */
#include "dictionary.h"

#include "base/ansi_text.h"
#include "base/input_file.h"
#include "ini/profile_document.h"
#include "ini/profile_file.h"

#include <memory>

namespace kelvaro {

namespace {
constexpr std::size_t kLookupBuffer = 2048;
}

std::string Dictionary::Lookup(const std::string& key) const
{
    return Snapshot()(key);  // the file as it is at this moment
}

KeyLookup Dictionary::Snapshot() const
{
    const auto bytes = ReadBoundedFile(path_, kIniFileLimit);
    // The document is shared with the returned lookup and its copies, so they work after the
    // Dictionary is gone; an unreadable file counts as an empty one.
    auto doc = std::make_shared<ProfileDocument>(ProfileDocument::FromBytes(bytes ? *bytes : std::string()));
    return [doc](const std::string& key) -> std::string {
        const auto raw = Utf8ToAnsi(key);
        if (!raw)
            return {};
        std::string value = doc->Read("KEYS", *raw).value_or("");
        // Cut while the value is still single-byte text, so that no UTF-8 sequence is split.
        if (value.size() > kLookupBuffer - 1)
            value.resize(kLookupBuffer - 1);
        return AnsiToUtf8(value);
    };
}

std::vector<std::string> Dictionary::Keys() const
{
    const auto bytes = ReadBoundedFile(path_, kIniFileLimit);
    std::vector<std::string> keys = ProfileDocument::FromBytes(bytes ? *bytes : std::string()).Keys("KEYS");
    for (std::string& key : keys)
        key = AnsiToUtf8(key);
    return keys;
}

std::string GxtKeysPath(const std::string& appDir) { return appDir + "Data/GXTKeys.ini"; }

std::string StringTypesPath(const std::string& appDir) { return appDir + "Data/StringTypes.ini"; }

}  // namespace kelvaro
