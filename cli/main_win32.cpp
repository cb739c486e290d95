// kelvaro-cli on Windows: the editor's core for scripts and batch work.
#include "cli_commands.h"

#include "base/wide_text.h"

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

// The narrow arguments of a Windows program lose what the ANSI code page lacks: read the wide command
// line, and print UTF-8.
int main()
{
    ::SetConsoleOutputCP(CP_UTF8);
    int argc = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i)
        args.push_back(kelvaro::Utf8FromWide(wide[i]));
    ::LocalFree(wide);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return kelvaro::RunCli(argc, argv.data());
}
