/*
 * Gives InputFile its open, read and close through POSIX descriptors. OpenInput opens without
 * blocking, sorts what it got by fstat, then restores blocking mode, so the read functions can
 * simply wait for bytes. Failures come back as a kind or as nothing, and a descriptor that is not
 * handed out is closed here.
 */
#include "input_file_platform.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvaro::platform {

OpenedInput OpenInput(const std::string& path)
{
    OpenedInput opened;
    // Without O_NONBLOCK, opening a FIFO waits until a program opens it for writing.
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // A folder usually opens read-only and is told apart by fstat below; this stat names one
        // that open itself refused.
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            opened.kind = InputKind::Folder;
        return opened;
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so kind and size belong to the very file that will
    // be read.
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return opened;
    }
    if (S_ISREG(st.st_mode)) {
        opened.kind = InputKind::Regular;
        opened.size = static_cast<std::uint64_t>(st.st_size);
    } else if (S_ISFIFO(st.st_mode)) {
        opened.kind = InputKind::Pipe;
    } else {
        ::close(fd);
        opened.kind = S_ISDIR(st.st_mode) ? InputKind::Folder : InputKind::NotAFile;
        return opened;
    }
    // Reads wait for a writer's bytes from here on; a pipe without a writer reads as its end.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        // The kind was already Regular or Pipe; it must be taken back, because the handle stays
        // -1.
        opened.kind = InputKind::Unreadable;
        return opened;
    }
    opened.handle = fd;
    return opened;
}

void CloseInput(std::intptr_t handle) { ::close(static_cast<int>(handle)); }

std::optional<std::size_t> ReadInput(std::intptr_t handle, char* out, std::size_t n)
{
    for (;;) {
        const ssize_t got = ::read(static_cast<int>(handle), out, n);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        // A signal that interrupts the call before a byte arrives is no error: the same read is
        // made again.
        if (errno != EINTR)
            return std::nullopt;
    }
}

std::optional<std::size_t> ReadInputAt(std::intptr_t handle, std::uint64_t pos, char* out, std::size_t n)
{
    for (;;) {
        const ssize_t got = ::pread(static_cast<int>(handle), out, n, static_cast<off_t>(pos));
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            return std::nullopt;
    }
}

}  // namespace kelvaro::platform
