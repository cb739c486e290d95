// Looking a key up in a dictionary: the key and its text in UTF-8, the empty text when it is absent.
#pragma once

#include <functional>
#include <string>

namespace kelvaro {

using KeyLookup = std::function<std::string(const std::string&)>;

}  // namespace kelvaro
