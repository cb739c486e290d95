/*
 * Runs programs through CreateProcessW, turning UTF-8 arguments and environment entries into the
 * single command line and the environment block that it takes. RunProgram captures both streams
 * through pipes and waits for the end. StartProgram gives the child no output handles and stores
 * its process handle under the process id, where WaitProgram finds it, waits and removes it.
 */
#include "run_program.h"

#include "base/wide_text.h"

#include <windows.h>

#include <map>
#include <stdexcept>
#include <thread>

namespace kelvaro::test {

namespace {

// One argument quoted as the C runtime splits a command line.
std::wstring Quoted(const std::wstring& arg)
{
    // Plain arguments pass unchanged, backslashes included. An empty one must be quoted, or it
    // would vanish from the command line.
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos)
        return arg;
    std::wstring out = L"\"";
    // Backslashes are counted, not written at once, because their meaning depends on what follows.
    // Before a quote they are doubled and one more is added to escape it, so one backslash and a
    // quote become three backslashes and a quote; before other characters they stay as they are.
    std::size_t slashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++slashes;
            continue;
        }
        out.append(c == L'"' ? slashes * 2 + 1 : slashes, L'\\');
        slashes = 0;
        out.push_back(c);
    }
    // These backslashes stand before the closing quote and are doubled, or the last one would
    // escape it.
    out.append(slashes * 2, L'\\');
    out.push_back(L'"');
    return out;
}

std::wstring CommandLine(const std::vector<std::string>& argv)
{
    std::wstring line;
    for (const std::string& a : argv)
        line += (line.empty() ? L"" : L" ") + Quoted(WideFromUtf8(a));
    return line;
}

// This process's environment with the NAME=value entries added or replaced.
std::wstring Environment(const std::vector<std::string>& extraEnv)
{
    std::map<std::wstring, std::wstring> vars;
    wchar_t* block = ::GetEnvironmentStringsW();
    // The block is a row of null-terminated strings that ends with an empty one.
    for (const wchar_t* p = block; *p; p += wcslen(p) + 1) {
        const std::wstring entry(p);
        // The search starts at 1 because Windows keeps entries whose name begins with an equals
        // sign, such as =C:=C:\work, where the name is =C:.
        const auto eq = entry.find(L'=', 1);
        if (eq != std::wstring::npos)
            vars[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    ::FreeEnvironmentStringsW(block);
    for (const std::string& e : extraEnv) {
        const std::wstring entry = WideFromUtf8(e);
        const auto eq = entry.find(L'=');
        // Applied after the inherited variables, so these win. Names are compared exactly, letter
        // case included.
        vars[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    std::wstring out;
    for (const auto& [name, value] : vars)
        out += name + L"=" + value + L'\0';
    // The extra null is the empty string that ends the block.
    out += L'\0';
    return out;
}

void ReadAll(HANDLE pipe, std::string& into)
{
    char buf[4096];
    DWORD got = 0;
    // Once the last write handle is closed and the pipe is empty, ReadFile fails, and that ends
    // the loop.
    while (::ReadFile(pipe, buf, sizeof buf, &got, nullptr) && got > 0)
        into.append(buf, got);
}

// An open handle keeps the exit code available after the process ends and its id from being
// reused. The map has no lock, so starting and waiting must not run on several threads at once.
std::map<int, HANDLE>& Started()
{
    static std::map<int, HANDLE> processes;
    return processes;
}

PROCESS_INFORMATION Create(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv, HANDLE out,
                           HANDLE err)
{
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = nullptr;
    si.hStdOutput = out;
    si.hStdError = err;
    // CreateProcessW may write into the command line, so it needs a buffer of its own that can be
    // changed.
    std::wstring line = CommandLine(argv);
    std::wstring env = Environment(extraEnv);
    PROCESS_INFORMATION pi{};
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS | CREATE_UNICODE_ENVIRONMENT,
                          env.data(), nullptr, &si, &pi))
        throw std::runtime_error("CreateProcessW failed: " + std::to_string(::GetLastError()));
    ::CloseHandle(pi.hThread);
    return pi;
}

}  // namespace

ProgramResult RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv)
{
    // The pipe ends are made inheritable for the child's sake; the two read ends are taken out
    // again below, since only the parent uses them.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE outRead = nullptr, outWrite = nullptr, errRead = nullptr, errWrite = nullptr;
    if (!::CreatePipe(&outRead, &outWrite, &inherit, 0) || !::CreatePipe(&errRead, &errWrite, &inherit, 0))
        throw std::runtime_error("CreatePipe failed");
    ::SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
    PROCESS_INFORMATION pi{};
    try {
        pi = Create(argv, extraEnv, outWrite, errWrite);
    } catch (...) {
        for (HANDLE h : {outRead, outWrite, errRead, errWrite})
            ::CloseHandle(h);
        throw;
    }
    ::CloseHandle(outWrite);
    ::CloseHandle(errWrite);
    ProgramResult result;
    // A second thread drains stderr so that a child filling one pipe cannot block while the other
    // is being read. The parent's write ends must be closed before this, or neither read would
    // end.
    std::thread errReader([&] { ReadAll(errRead, result.err); });
    ReadAll(outRead, result.out);
    errReader.join();
    ::CloseHandle(outRead);
    ::CloseHandle(errRead);
    ::WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(pi.hProcess, &code);
    ::CloseHandle(pi.hProcess);
    // Codes above the int range turn negative: 0xC0000005, an access violation, becomes
    // -1073741819.
    result.exitCode = static_cast<int>(code);
    // Console output of a Windows program ends its lines in CRLF only when it writes text mode; the
    // tests compare LF lines.
    for (std::string* s : {&result.out, &result.err}) {
        // Drops a CR only when an LF follows directly; a lone CR stays.
        std::string plain;
        for (std::size_t i = 0; i < s->size(); ++i)
            if (!((*s)[i] == '\r' && i + 1 < s->size() && (*s)[i + 1] == '\n'))
                plain.push_back((*s)[i]);
        *s = plain;
    }
    return result;
}

// Windows has no user to drop to here; the tests that need one are skipped.
ProgramResult RunProgramUnprivileged(const std::string& program, const std::vector<std::string>& args)
{
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv);
}

bool RunningAsRoot() { return false; }

int StartProgram(const std::vector<std::string>& argv, bool /*stopAtExec*/)
{
    const PROCESS_INFORMATION pi = Create(argv, {}, nullptr, nullptr);
    // The handle stays open until WaitProgram is called with this id.
    Started()[static_cast<int>(pi.dwProcessId)] = pi.hProcess;
    return static_cast<int>(pi.dwProcessId);
}

int WaitProgram(int pid)
{
    const auto it = Started().find(pid);
    // An id that was not started here, or was already collected, gives -1 without waiting.
    if (it == Started().end())
        return -1;
    ::WaitForSingleObject(it->second, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(it->second, &code);
    ::CloseHandle(it->second);
    Started().erase(it);
    return static_cast<int>(code);
}

}  // namespace kelvaro::test
