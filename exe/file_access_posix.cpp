#include "file_access.h"

#include "base/failure.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif

namespace kelvaro {

namespace {

bool FolderOfPathExists(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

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

FileAccess::FileAccess(const std::string& path)
{
    if (path.empty() || path.find('\0') != std::string::npos)
        RaiseIoError(kIoInvalidFilename);
    do {
        fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0)
        RaiseIoError(IoCodeForErrno(errno, path));
    // Only regular files hold tables; a device or a pipe would block or lie about its length.
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        RaiseIoError(kIoAccessDenied);
    }
}

FileAccess::~FileAccess()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::int64_t FileAccess::Size() const
{
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        RaiseIoError(IoCodeForErrno(errno, ""));
    return static_cast<std::int64_t>(st.st_size);
}

std::size_t FileAccess::ReadSome(std::int64_t pos, std::uint8_t* out, std::size_t n) const
{
    if (pos < 0)
        RaiseIoError(kIoReadBeyondEnd);
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got =
            ::pread(fd_, out + done, n - done, static_cast<off_t>(pos + static_cast<std::int64_t>(done)));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            RaiseIoError(IoCodeForErrno(errno, ""));
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

void FileAccess::WriteAt(std::int64_t pos, const std::uint8_t* data, std::size_t n)
{
    if (pos < 0)
        RaiseIoError(kIoDiskFull);
    std::size_t done = 0;
    while (done < n) {
        const ssize_t put =
            ::pwrite(fd_, data + done, n - done, static_cast<off_t>(pos + static_cast<std::int64_t>(done)));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            RaiseIoError(IoCodeForErrno(errno, ""));
        }
        if (put == 0)
            RaiseIoError(kIoDiskFull);
        done += static_cast<std::size_t>(put);
    }
}

}  // namespace kelvaro
