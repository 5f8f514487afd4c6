// The help engine and the shell: each request is recorded in the machine's log.
// "open" of a web address is also handed to the desktop's opener (xdg-open found on
// PATH) when the machine has a display, started without a shell with the address as
// its only argument.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "internal/last_error.h"
#include "platform/dialog.h"
#include "platform/error.h"
#include "platform/machine.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "platform/window.h"

extern char** environ;

namespace {

std::string Hex(ULONG_PTR v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "0x%08llX", static_cast<unsigned long long>(v));
    return buf;
}

std::string Text(LPCWSTR s) {
    return s ? ppdui::ToUtf8(ppdui::WideView(s)) : std::string();
}

// The context of a control in a (control id, context) list ended by a zero id.
bool ContextOfControl(const DWORD* pairs, int id, DWORD* context) {
    for (int i = 0; pairs && i < 4096 && pairs[2 * i] != 0; ++i) {
        if (static_cast<int>(pairs[2 * i]) == id) {
            *context = pairs[2 * i + 1];
            return true;
        }
    }
    return false;
}

bool IsWebAddress(std::u16string_view s) {
    for (char16_t c : s)
        if (c <= 0x20 || c == 0x7F) return false;
    auto starts = [&](std::u16string_view p) {
        return s.size() > p.size() && ppdui::EqualsNoCase(s.substr(0, p.size()), p);
    };
    return starts(u"http://") || starts(u"https://");
}

// The desktop's opener on PATH, or empty.
std::string FindOpener() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        start = end + 1;
        if (dir.empty() || dir[0] != '/') continue;  // only absolute folders
        std::string file = dir + "/xdg-open";
        struct stat st;
        if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::access(file.c_str(), X_OK) == 0)
            return file;
    }
    return {};
}

// Starts the opener with the address; its exit is collected in the background.
bool Open(const std::string& opener, const std::string& address) {
    const char* argv[] = {opener.c_str(), address.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, opener.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return false;
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace

extern "C" {

BOOL WinHelpW(HWND hWndMain, LPCWSTR lpszHelp, UINT uCommand, ULONG_PTR dwData) {
    if (!lpszHelp && uCommand != HELP_QUIT) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    std::string file = Text(lpszHelp), line;
    switch (uCommand) {
        case HELP_CONTEXT:
            line = "context " + Hex(dwData);
            break;
        case HELP_CONTEXTPOPUP:
            line = "popup " + Hex(dwData);
            break;
        case HELP_QUIT:
            line = "quit";
            break;
        case HELP_CONTENTS:
            line = "contents";
            break;
        case HELP_FINDER:
            line = "finder";
            break;
        case HELP_WM_HELP:
        case HELP_CONTEXTMENU: {
            // The pop-up help of the control the request is for.
            int id = GetDlgCtrlID(hWndMain);
            DWORD context = 0;
            if (!ContextOfControl(reinterpret_cast<const DWORD*>(dwData), id, &context)) {
                return platform::FailWith(ERROR_INVALID_PARAMETER);
            }
            line = std::string(uCommand == HELP_WM_HELP ? "wm_help" : "context_menu") +
                   " control " + std::to_string(id) + " popup " + Hex(context);
            break;
        }
        default:
            line = "command " + Hex(uCommand) + " " + Hex(dwData);
            break;
    }
    if (!file.empty()) line += " " + file;
    if (!ppdui::AppendMachineLog("help", line)) {
        return platform::FailWith(ERROR_ACCESS_DENIED);
    }
    return TRUE;
}

HINSTANCE ShellExecuteW(HWND, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters,
                        LPCWSTR lpDirectory, INT nShowCmd) {
    auto result = [](INT_PTR v) { return reinterpret_cast<HINSTANCE>(v); };
    if (!lpFile || !*lpFile) return result(SE_ERR_FNF);
    std::u16string verb = lpOperation && *lpOperation ? lpOperation : u"open";
    std::string line = ppdui::ToUtf8(verb) + " " + Text(lpFile);
    if (lpParameters && *lpParameters) line += " parameters " + Text(lpParameters);
    if (lpDirectory && *lpDirectory) line += " folder " + Text(lpDirectory);
    line += " show " + std::to_string(nShowCmd);
    bool web = ppdui::EqualsNoCase(verb, u"open") && IsWebAddress(ppdui::WideView(lpFile));
    std::string outcome;
    INT_PTR code = 42;
    if (!web) {
        outcome = "no association";
        code = SE_ERR_NOASSOC;
    } else if (const char* d = std::getenv("DISPLAY"); !d || !*d) {
        outcome = "no display";
    } else if (std::string opener = FindOpener(); opener.empty()) {
        outcome = "no opener";
        code = SE_ERR_NOASSOC;
    } else if (Open(opener, Text(lpFile))) {
        outcome = "opened";
    } else {
        outcome = "opener failed";
        code = SE_ERR_NOASSOC;
    }
    ppdui::AppendMachineLog("shell", line + " (" + outcome + ")");
    return result(code);
}

}  // extern "C"
