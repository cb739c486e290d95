#include "file_in_use.h"

#include "base/wide_text.h"
#include "tests/support/exe/exe_builder.h"

#include <windows.h>

namespace kelvaro::test {

// A handle that holds the file open without sharing, as a running game holds its executable.
struct FileInUse::Holder {
    HANDLE handle = INVALID_HANDLE_VALUE;
};

FileInUse::FileInUse(const std::string& path) : holder_(std::make_unique<Holder>())
{
    GoodExecutable().Write(path);
    holder_->handle = ::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
}

FileInUse::~FileInUse()
{
    if (holder_->handle != INVALID_HANDLE_VALUE)
        ::CloseHandle(holder_->handle);
}

}  // namespace kelvaro::test
