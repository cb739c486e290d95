#include "file_access.h"

#include "base/failure.h"

namespace kelvaro {

void FileAccess::ReadAt(std::int64_t pos, std::uint8_t* out, std::size_t n) const
{
    if (ReadSome(pos, out, n) != n)
        RaiseIoError(kIoReadBeyondEnd);
}

}  // namespace kelvaro
