// The two read-only dictionaries beside the program: GXT key texts and line type labels.
#pragma once

#include "base/key_lookup.h"

#include <string>
#include <vector>

namespace kelvaro {

// A dictionary is only the path of its INI file; every lookup reads the file as it is at that moment.
class Dictionary {
public:
    explicit Dictionary(std::string path) : path_(std::move(path)) {}
    const std::string& Path() const { return path_; }

    // The value of key (UTF-8) in section KEYS, cut to 2,047 characters; the empty text when the file,
    // the section or the key is missing, or the key has no single-byte form. Never fails.
    std::string Lookup(const std::string& key) const;

    // A lookup over the file as it is now, read once: for commands that look up many keys.
    KeyLookup Snapshot() const;

    // The keys of section KEYS (UTF-8), in the file's order; none when the file cannot be read.
    std::vector<std::string> Keys() const;

private:
    std::string path_;
};

// appDir + "Data/GXTKeys.ini" and appDir + "Data/StringTypes.ini", appDir ending in its separator.
std::string GxtKeysPath(const std::string& appDir);
std::string StringTypesPath(const std::string& appDir);

}  // namespace kelvaro
