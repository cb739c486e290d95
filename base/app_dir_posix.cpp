/*
 * Finds the program's folder by reading the link /proc/self/exe and cutting the path after its
 * last slash.
 */
#include "app_dir.h"

#include <climits>
#include <unistd.h>
#include <vector>

namespace kelvaro {

std::string AppDir()
{
    std::vector<char> buf(PATH_MAX + 1);
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0)
        return {};
    // readlink writes no terminating zero, so the length comes from n.
    const std::string exe(buf.data(), static_cast<std::size_t>(n));
    const auto slash = exe.find_last_of('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash + 1);
}

}  // namespace kelvaro
