// Processes: CreateProcessW and WinExec start a program file of the machine
// root with posix_spawn (never a shell), the waits and exit codes, and the
// input-idle signal a started program gives through an inherited pipe.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "internal/ansi_text.h"
#include "internal/files.h"
#include "internal/handles.h"
#include "internal/last_error.h"
#include "internal/paths.h"
#include "internal/root.h"
#include "platform/codepage.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/modules.h"
#include "platform/process.h"
#include "platform/text.h"
#include "process/command_line.h"

// POSIX leaves this declaration to the program. CreateProcessW copies the list for the program it
// starts.
extern char** environ;

namespace platform::process {
namespace {

// The descriptor number a started program finds its input-idle pipe on.
constexpr int kIdleFd = 100;

// State of one started program, shared by its process and thread handles. The mutex guards the
// exit fields and idleFd. Once exited is set, the pid has been collected and the system may give
// it to another process, so it must not be waited on or signalled again.
struct ProcessObject : KernelObject {
    pid_t pid = 0;
    int idleFd = -1;  // read end of the input-idle pipe
    std::mutex mutex;
    bool exited = false;
    DWORD exitCode = STILL_ACTIVE;
    bool terminated = false;
    DWORD terminateCode = 0;

    // Collects the exit status when the process has ended (waiting if `block`).
    bool Reap(bool block) {
        // The lock is held across waitpid, so two threads cannot both collect the same process.
        // With `block` set, other users of the object wait until the program has ended.
        std::lock_guard lock(mutex);
        if (exited) return true;
        int status = 0;
        pid_t r;
        do {
            r = ::waitpid(pid, &status, block ? 0 : WNOHANG);
        } while (r < 0 && errno == EINTR);
        // Zero means the program is still running, a negative result that waitpid failed; neither
        // changes the stored state.
        if (r != pid) return false;
        exited = true;
        // A code given to TerminateProcess wins over the status of the kill signal. Otherwise a
        // signal death is reported as 128 plus the signal number, so SIGTERM (15) gives 143.
        if (terminated)
            exitCode = terminateCode;
        else if (WIFEXITED(status))
            exitCode = static_cast<DWORD>(WEXITSTATUS(status));
        else
            exitCode = 128 + static_cast<DWORD>(WTERMSIG(status));
        return true;
    }

    // Runs when the last handle or other reference is gone. Closing a handle does not end the
    // program, but without a later waitpid it would stay a zombie after its end.
    ~ProcessObject() override {
        if (idleFd >= 0) ::close(idleFd);
        if (!Reap(false)) {
            // Still running: someone must collect it when it ends.
            pid_t p = pid;
            // The thread outlives this object, so it captures a copy of the pid and not `this`.
            std::thread([p] {
                int status;
                ::waitpid(p, &status, 0);
            }).detach();
        }
    }
};

// The thread handle of a started program stands for its process.
struct ThreadObject : KernelObject {
    std::shared_ptr<ProcessObject> process;
};

// "C:\Apps\a.exe" gives "C:\Apps", without the final backslash; a bare name gives an empty string.
std::u16string FolderOf(const std::u16string& path) {
    auto slash = path.find_last_of(u'\\');
    return slash == std::u16string::npos ? std::u16string() : path.substr(0, slash);
}

std::u16string MainProgramFolder() {
    WCHAR path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A result equal to MAX_PATH means the path was cut off, so it is dropped like a failure.
    // FindProgram skips the empty folder that results.
    return n && n < MAX_PATH ? FolderOf(std::u16string(path, n)) : std::u16string();
}

// Takes a platform path and checks the host file it maps to. Directories and paths that do not map
// give false.
bool IsFile(const std::u16string& platformPath) {
    std::filesystem::path p = MapPath(platformPath);
    struct stat st;
    return !p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The program file for a name: a name with a folder is taken as it is (from the
// current folder when relative); a bare name is searched in the starting
// program's folder, the current folder, the system and Windows directories. A
// name without an extension means ".exe".
std::u16string FindProgram(std::u16string name, const std::u16string& currentDir) {
    auto slash = name.find_last_of(u"\\/");
    // The dot is looked for in the last part only: "C:\v1.2\tool" still becomes
    // "C:\v1.2\tool.exe".
    std::u16string base = slash == std::u16string::npos ? name : name.substr(slash + 1);
    if (base.find(u'.') == std::u16string::npos) name += u".exe";
    bool hasFolder = name.find_first_of(u"\\/:") != std::u16string::npos;
    if (hasFolder) {
        // A drive colon in second place or a leading backslash makes the name absolute. Otherwise
        // "sub\tool" from "C:\Apps" is tried as "C:\Apps\sub\tool.exe".
        bool absolute = name.size() > 1 && (name[1] == u':' || name[0] == u'\\');
        std::u16string full = absolute ? name : currentDir + u"\\" + name;
        return IsFile(full) ? full : std::u16string();
    }
    // The order decides which file wins when several folders hold the same name.
    for (const auto& folder : {MainProgramFolder(), currentDir, std::u16string(kSystemDir),
                               std::u16string(kWindowsDir)}) {
        if (folder.empty()) continue;
        std::u16string candidate = folder + u"\\" + name;
        if (IsFile(candidate)) return candidate;
    }
    return {};
}

// The program of a command line without an application name, and where its
// text ends. Quoted: the quoted text. Unquoted with blanks: each longer
// blank-ended prefix in turn ("C:\Program.exe", then "C:\Program Files\x.exe"...).
std::u16string ProgramOfCommandLine(std::u16string_view line, const std::u16string& currentDir,
                                    std::size_t* end) {
    std::size_t start = 0;
    while (start < line.size() && (line[start] == u' ' || line[start] == u'\t'))
        ++start;
    // A quoted name is tried once, without its quotes, while *end lies behind the closing quote.
    // If that quote is missing, the rest of the line is the name.
    if (start < line.size() && line[start] == u'"') {
        auto close = line.find(u'"', start + 1);
        *end = close == line.npos ? line.size() : close + 1;
        return FindProgram(std::u16string(line.substr(
                               start + 1, close == line.npos ? line.npos : close - start - 1)),
                           currentDir);
    }
    std::size_t pos = start;
    // For "C:\Program Files\x.exe /a" the first try ends at the blank at 10 and looks for
    // "C:\Program.exe". If that is no file, the second try ends at 22 and finds the program,
    // leaving " /a" as arguments. The shortest prefix that names a file wins. When none does, the
    // result is empty and *end is the line's length.
    for (;;) {
        std::size_t blank = line.find_first_of(u" \t", pos);
        std::u16string candidate(
            line.substr(start, blank == line.npos ? line.npos : blank - start));
        std::u16string found = FindProgram(candidate, currentDir);
        if (!found.empty() || blank == std::u16string_view::npos) {
            *end = blank == line.npos ? line.size() : blank;
            return found;
        }
        pos = blank + 1;
    }
}

}  // namespace
}  // namespace platform::process

using namespace platform::process;

extern "C" BOOL CreateProcessW(LPCWSTR lpApplicationName, LPWSTR lpCommandLine,
                               SECURITY_ATTRIBUTES*, SECURITY_ATTRIBUTES*, BOOL, DWORD, LPVOID,
                               LPCWSTR lpCurrentDirectory, LPSTARTUPINFOW lpStartupInfo,
                               LPPROCESS_INFORMATION lpProcessInformation) {
    using namespace platform;
    if ((!lpApplicationName && !lpCommandLine) || !lpStartupInfo || !lpProcessInformation) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    std::u16string currentDir = lpCurrentDirectory
                                    ? std::u16string(ppdui::WideView(lpCurrentDirectory))
                                    : std::u16string(u"C:");
    while (!currentDir.empty() && currentDir.back() == u'\\')
        currentDir.pop_back();
    std::filesystem::path hostDir = MapPath(currentDir + u"\\");
    struct stat st;
    if (hostDir.empty() || ::stat(hostDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        return platform::FailWith(ERROR_DIRECTORY);
    }
    std::u16string line = lpCommandLine
                              ? std::u16string(ppdui::WideView(lpCommandLine))
                              : u"\"" + std::u16string(ppdui::WideView(lpApplicationName)) + u"\"";
    std::size_t programEnd = ProgramWordEnd(line);
    std::u16string program =
        lpApplicationName
            ? FindProgram(std::u16string(ppdui::WideView(lpApplicationName)), currentDir)
            : ProgramOfCommandLine(line, currentDir, &programEnd);
    if (program.empty()) {
        return platform::FailWith(ERROR_FILE_NOT_FOUND);
    }
    std::filesystem::path file = MapPath(program);
    if (!IsElfFile(file)) {
        return platform::FailWith(ERROR_BAD_EXE_FORMAT);
    }

    // Arguments go to the program as they are: the words after the program's own.
    std::vector<std::string> args = {file.string()};
    for (const auto& word : SplitArguments(std::u16string_view(line).substr(programEnd)))
        args.push_back(ppdui::ToUtf8(word));
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string_view v = *e;
        if (v.starts_with("PPDUI_COMMAND_LINE=") || v.starts_with("PPDUI_SHOW_WINDOW=") ||
            v.starts_with("PPDUI_IDLE_FD=") || v.starts_with("PPDUI_ROOT="))
            continue;
        env.emplace_back(v);
    }
    env.push_back("PPDUI_ROOT=" + RootPath().string());
    env.push_back("PPDUI_COMMAND_LINE=" + ppdui::ToUtf8(line));
    env.push_back("PPDUI_IDLE_FD=" + std::to_string(kIdleFd));
    if (lpStartupInfo->dwFlags & STARTF_USESHOWWINDOW)
        env.push_back("PPDUI_SHOW_WINDOW=" + std::to_string(lpStartupInfo->wShowWindow));

    int idle[2];
    if (::pipe2(idle, O_CLOEXEC) != 0) {
        SetErrorFromErrno();
        return FALSE;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, idle[1], kIdleFd);
    // Programs started here are window programs without a console: they do not share
    // the starter's standard streams, so a program that keeps running never holds a
    // pipe its starter's reader waits on.
    for (int fd : {0, 1, 2})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY,
                                         0);
    posix_spawn_file_actions_addchdir_np(&actions, hostDir.c_str());
    std::vector<char*> argv, envp;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, file.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(idle[1]);
    if (rc != 0) {
        ::close(idle[0]);
        return platform::FailWith(rc == EACCES    ? ERROR_ACCESS_DENIED
                                  : rc == ENOEXEC ? ERROR_BAD_EXE_FORMAT
                                                  : ErrorFromErrno(rc));
    }
    auto process = std::make_shared<ProcessObject>();
    process->pid = pid;
    process->idleFd = idle[0];
    auto thread = std::make_shared<ThreadObject>();
    thread->process = process;
    lpProcessInformation->hProcess = AddHandle(process);
    lpProcessInformation->hThread = AddHandle(thread);
    lpProcessInformation->dwProcessId = static_cast<DWORD>(pid);
    lpProcessInformation->dwThreadId = static_cast<DWORD>(pid);
    return TRUE;
}

namespace {

// Accepts a process or a thread handle, so the calls below work with either. On failure it sets
// the last error, and the callers just return their failure value.
std::shared_ptr<ProcessObject> ProcessOf(HANDLE h) {
    auto p = platform::LookupHandleOf<ProcessObject>(h);
    if (!p) {
        if (auto t = platform::LookupHandleOf<ThreadObject>(h)) p = t->process;
    }
    if (!p) SetLastError(ERROR_INVALID_HANDLE);
    return p;
}

// Milliseconds left of a wait, -1 for ever.
int Remaining(std::chrono::steady_clock::time_point deadline, DWORD timeout) {
    if (timeout == INFINITE) return -1;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now())
                    .count();
    return left < 0 ? 0 : static_cast<int>(left);
}

}  // namespace

extern "C" DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
    auto p = ProcessOf(hHandle);
    if (!p) return WAIT_FAILED;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(dwMilliseconds);
    // A pidfd becomes readable when the process ends, so poll can sleep for the whole remaining
    // time. Where the call fails, the loop falls back to short sleeps.
    int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, p->pid, 0));
    for (;;) {
        // Checked before the time is, so a timeout of 0 still reports a program that has already
        // ended. The process lock is free between these checks, and other threads can use the
        // object during a long wait.
        if (p->Reap(false)) {
            if (pidfd >= 0) ::close(pidfd);
            return WAIT_OBJECT_0;
        }
        int left = Remaining(deadline, dwMilliseconds);
        if (left == 0) break;
        if (pidfd >= 0) {
            pollfd pfd{pidfd, POLLIN, 0};
            ::poll(&pfd, 1, left);
        } else {
            // At most 5 ms at a time: with 12 ms left and no early end, the sleeps are about 5, 5
            // and 2.
            std::this_thread::sleep_for(
                std::chrono::milliseconds(std::min(left < 0 ? 5 : left, 5)));
        }
    }
    if (pidfd >= 0) ::close(pidfd);
    return WAIT_TIMEOUT;
}

extern "C" DWORD WaitForInputIdle(HANDLE hProcess, DWORD dwMilliseconds) {
    auto p = ProcessOf(hProcess);
    if (!p) return WAIT_FAILED;
    std::lock_guard lock(p->mutex);
    if (p->idleFd < 0) return 0;  // already signalled
    pollfd pfd{p->idleFd, POLLIN, 0};
    int r = ::poll(&pfd, 1, dwMilliseconds == INFINITE ? -1 : static_cast<int>(dwMilliseconds));
    if (r == 0) return WAIT_TIMEOUT;
    char byte;
    ssize_t n = ::read(p->idleFd, &byte, 1);
    ::close(p->idleFd);
    p->idleFd = -1;
    if (n == 1) return 0;
    // The program ended (or closed the pipe) without waiting for input.
    return platform::FailWith(ERROR_INVALID_HANDLE, WAIT_FAILED);
}

extern "C" BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode) {
    auto p = ProcessOf(hProcess);
    if (!p || !lpExitCode) return FALSE;
    // Reap takes the same mutex, which is not recursive, so it has to run before the lock below.
    p->Reap(false);
    std::lock_guard lock(p->mutex);
    *lpExitCode = p->exited ? p->exitCode : STILL_ACTIVE;
    return TRUE;
}

extern "C" BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode) {
    auto p = ProcessOf(hProcess);
    if (!p) return FALSE;
    {
        std::lock_guard lock(p->mutex);
        if (p->exited) {
            return platform::FailWith(ERROR_ACCESS_DENIED);
        }
        p->terminated = true;
        p->terminateCode = uExitCode;
        ::kill(p->pid, SIGKILL);
    }
    p->Reap(true);
    return TRUE;
}

extern "C" UINT WinExec(LPCSTR lpCmdLine, UINT uCmdShow) {
    if (!lpCmdLine) return 0;
    std::u16string line = platform::FromAnsi(lpCmdLine);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = static_cast<WORD>(uCmdShow);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi)) {
        DWORD e = GetLastError();
        return e == ERROR_FILE_NOT_FOUND   ? 2
               : e == ERROR_PATH_NOT_FOUND ? 3
               : e == ERROR_BAD_EXE_FORMAT ? ERROR_BAD_FORMAT
                                           : 0;
    }
    // WinExec returns once the program waits for input, or after a short while.
    WaitForInputIdle(pi.hProcess, 1000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return 33;
}

extern "C" DWORD GetCurrentProcessId() {
    return static_cast<DWORD>(::getpid());
}

extern "C" void Sleep(DWORD dwMilliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}

namespace ppdui {

// The started program's side of WaitForInputIdle. Only the first call does anything, because the
// descriptor is closed after it and its number could be reused for something else.
void SignalInputIdle() {
    static std::once_flag once;
    std::call_once(once, [] {
        const char* v = std::getenv("PPDUI_IDLE_FD");
        if (!v) return;
        int fd = std::atoi(v);
        // atoi gives 0 for text that is no number; the standard streams must not be written to or
        // closed.
        if (fd <= 2) return;
        char byte = 1;
        if (::write(fd, &byte, 1) < 0) {
            // The starting program no longer waits; nothing to tell.
        }
        ::close(fd);
    });
}

}  // namespace ppdui
