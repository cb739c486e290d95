#include "profile_file.h"

#include "base/failure.h"
#include "profile_document.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvaro {

namespace {

[[noreturn]] void RaiseUnableToWrite(const std::string& path) { throw Failure("Unable to write to " + path); }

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

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return std::nullopt;
    std::string bytes;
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

void WriteProfileStrings(const std::string& path, const std::vector<ProfileEdit>& edits)
{
    if (path.empty())
        RaiseUnableToWrite(path);
    const auto resolved = FinalTarget(path);
    if (!resolved)
        RaiseUnableToWrite(path);
    const std::string& target = *resolved;
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    std::string old;
    if (exists) {
        // A file the user may not write is refused, as the profile writer refuses it.
        if (!S_ISREG(st.st_mode) || ::access(target.c_str(), W_OK) != 0)
            RaiseUnableToWrite(path);
        const auto bytes = ReadWholeFile(target);
        if (!bytes)
            RaiseUnableToWrite(path);
        old = *bytes;
    } else if (errno != ENOENT) {
        RaiseUnableToWrite(path);
    }

    ProfileDocument doc = ProfileDocument::FromBytes(old);
    for (const ProfileEdit& e : edits)
        doc.Write(e.section, e.key, e.value);
    const std::string bytes = doc.ToBytes();
    if (exists && bytes == old)
        return;  // nothing changes: the file is left alone

    std::string temp = target + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        RaiseUnableToWrite(path);
    mode_t mode = 0644;
    if (exists) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    const bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !ok || std::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        RaiseUnableToWrite(path);
    }
}

}  // namespace kelvaro
