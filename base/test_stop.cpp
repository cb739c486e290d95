#include "base/test_stop.h"

#include <cstdlib>
#include <cstring>

namespace kelvaro {

void StopHereWhenAsked(const char* point)
{
    const char* asked = std::getenv("KELVARO_STOP_AT");
    if (asked && std::strcmp(asked, point) == 0)
        std::_Exit(137);  // the exit status of a kill by SIGKILL, as the shell reports it
}

}  // namespace kelvaro
