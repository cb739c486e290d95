#include "careful_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvaro {

namespace {

bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// The file a path finally names after following its symbolic links (the path itself when it is none);
// nothing when the links go round in circles or cannot be read.
std::optional<std::string> FinalTarget(std::string path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= link.size())
            return std::nullopt;
        link.resize(static_cast<std::size_t>(n));
        // A relative link is read from the folder that holds the link.
        const auto slash = path.find_last_of('/');
        path = link.front() == '/' || slash == std::string::npos ? link : path.substr(0, slash + 1) + link;
    }
    return std::nullopt;
}

}  // namespace

std::optional<SaveTarget> FindSaveTarget(const std::string& path)
{
    const auto resolved = FinalTarget(path);
    if (!resolved)
        return std::nullopt;
    SaveTarget target;
    target.path = *resolved;
    struct stat st {};
    if (::stat(target.path.c_str(), &st) == 0) {
        target.exists = true;
        target.writable = S_ISREG(st.st_mode) && ::access(target.path.c_str(), W_OK) == 0;
        target.mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return std::nullopt;
    }
    return target;
}

namespace {

// A temporary file beside path holding bytes, on the disk, with the given permission bits (a new
// file's, after the umask, when none are given); its name, or nothing when any step failed.
std::optional<std::string> WriteTemporary(const std::string& path, const std::string& bytes, std::optional<mode_t> mode)
{
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return std::nullopt;
    if (!mode) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    const bool ok = ::fchmod(fd, *mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !ok) {
        ::unlink(temp.c_str());
        return std::nullopt;
    }
    return temp;
}

}  // namespace

bool ReplaceFileWith(const SaveTarget& target, const std::string& bytes)
{
    const auto temp =
        WriteTemporary(target.path, bytes, target.exists ? std::optional<mode_t>(target.mode) : std::nullopt);
    if (!temp)
        return false;
    if (std::rename(temp->c_str(), target.path.c_str()) != 0) {
        ::unlink(temp->c_str());
        return false;
    }
    return true;
}

bool CreateFileWith(const std::string& path, const std::string& bytes)
{
    const auto temp = WriteTemporary(path, bytes, std::nullopt);
    if (!temp)
        return false;
    // A hard link takes the name only when it is free; file systems without links (FAT) get a rename
    // after a last look.
    bool placed = ::link(temp->c_str(), path.c_str()) == 0;
    if (!placed && (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP || errno == ENOSYS)) {
        struct stat st {};
        placed = ::lstat(path.c_str(), &st) != 0 && errno == ENOENT && std::rename(temp->c_str(), path.c_str()) == 0;
    }
    ::unlink(temp->c_str());
    return placed;
}

}  // namespace kelvaro
