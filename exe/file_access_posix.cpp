/*
 * Implements the platform calls on POSIX systems, with the file descriptor widened to an integer
 * as the handle. A caller opens a file, passes the handle and an explicit position to each read or
 * write, and closes it at the end. An open, read, write or flush interrupted by a signal is
 * repeated; other errors in them become file error codes and are raised.
 */
#include "base/failure.h"
#include "file_access_platform.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif

namespace kelvaro::platform {

namespace {

// For "a.exe" this looks at ".", for "/a.exe" at "/", and for "data/a.exe" at "data".
bool FolderOfPathExists(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The file error code for an errno value of a failed open, read or write. The path tells a missing
// file (2) from a missing folder on its way (3).
int IoCodeForErrno(int err, const std::string& path)
{
    switch (err) {
    case ENOENT: return FolderOfPathExists(path) ? kIoFileNotFound : kIoInvalidFilename;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP: return kIoInvalidFilename;
    case EMFILE:
    case ENFILE: return kIoTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR: return kIoAccessDenied;
    case EROFS: return kIoReadOnlyMedium;
    case ETXTBSY: return kIoSharingViolation;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG: return kIoDiskFull;
    default: return err;
    }
}

int Fd(std::intptr_t handle) { return static_cast<int>(handle); }

}  // namespace

std::intptr_t OpenExisting(const std::string& path, bool write)
{
    int fd = -1;
    do {
        fd = ::open(path.c_str(), (write ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        RaiseIoError(IoCodeForErrno(errno, path));
    // Only regular files hold tables; a device or a pipe would block or lie about its length.
    struct stat st {};
    // Checking the descriptor rather than the path means the file tested is the one opened. It is
    // closed before raising because no caller holds the handle yet.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        RaiseIoError(kIoAccessDenied);
    }
    return fd;
}

void Close(std::intptr_t handle) { ::close(Fd(handle)); }

std::int64_t SizeOf(std::intptr_t handle)
{
    struct stat st {};
    if (::fstat(Fd(handle), &st) != 0)
        RaiseIoError(IoCodeForErrno(errno, ""));
    return static_cast<std::int64_t>(st.st_size);
}

// pread leaves the descriptor's own offset alone, so threads reading different positions through
// one handle do not disturb each other.
std::size_t ReadOnce(std::intptr_t handle, std::int64_t pos, std::uint8_t* out, std::size_t n)
{
    for (;;) {
        const ssize_t got = ::pread(Fd(handle), out, n, static_cast<off_t>(pos));
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            RaiseIoError(IoCodeForErrno(errno, ""));
    }
}

std::size_t WriteOnce(std::intptr_t handle, std::int64_t pos, const std::uint8_t* data, std::size_t n)
{
    for (;;) {
        const ssize_t put = ::pwrite(Fd(handle), data, n, static_cast<off_t>(pos));
        // A short count goes back as it is; writing the rest is left to the caller.
        if (put >= 0)
            return static_cast<std::size_t>(put);
        if (errno != EINTR)
            RaiseIoError(IoCodeForErrno(errno, ""));
    }
}

void Flush(std::intptr_t handle)
{
    // fdatasync may leave out metadata such as timestamps that reading the data back does not
    // need.
    while (::fdatasync(Fd(handle)) != 0)
        if (errno != EINTR)
            RaiseIoError(IoCodeForErrno(errno, ""));
}

}  // namespace kelvaro::platform
