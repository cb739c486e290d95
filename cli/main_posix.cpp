// kelvaro-cli: the editor's core for scripts and batch work.
#include "cli_commands.h"

int main(int argc, char** argv) { return kelvaro::RunCli(argc, argv); }
