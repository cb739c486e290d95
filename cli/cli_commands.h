#pragma once

namespace kelvaro {

// Exit codes: 0 done, 1 executable rejected, 2 failure or wrong usage.
int RunCli(int argc, char** argv);

}  // namespace kelvaro
