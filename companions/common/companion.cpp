#include "companion.h"

#include "platform/atoms.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/modules.h"
#include "platform/process.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "platform/window.h"

namespace companion {

std::vector<std::u16string> Words() {
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::u16string> out;
    if (!words) return out;
    for (int i = 0; i < count; ++i)
        out.emplace_back(words[i]);
    LocalFree(reinterpret_cast<HLOCAL>(words));
    return out;
}

std::u16string TextAfterWords(int count) {
    const std::u16string line = GetCommandLineW();
    std::size_t pos = 0;
    auto skipBlanks = [&] {
        while (pos < line.size() && (line[pos] == u' ' || line[pos] == u'\t'))
            ++pos;
    };
    for (int i = 0; i < count; ++i) {
        skipBlanks();
        bool quoted = false;
        while (pos < line.size() && (quoted || (line[pos] != u' ' && line[pos] != u'\t'))) {
            if (line[pos] == u'"') quoted = !quoted;
            ++pos;
        }
    }
    skipBlanks();
    return line.substr(pos);
}

namespace {
LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}
}  // namespace

HWND AnnounceWindow(const WCHAR* className) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = WindowProc;
    wc.lpszClassName = className;
    RegisterClassW(&wc);
    return CreateWindowExW(0, className, className, WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                           nullptr, nullptr, nullptr);
}

void Run(unsigned periodMs, const std::function<bool()>& tick) {
    WCHAR self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    ppdui::SignalInputIdle();
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        // The machine was removed under the program: its own file is gone (the
        // folders it writes to could be made again by its own writes).
        if (GetFileAttributesW(self) == INVALID_FILE_ATTRIBUTES) return;
        if (!tick()) return;
        Sleep(periodMs);
    }
}

void Log(const WCHAR* program, const std::u16string& line) {
    std::u16string path = u"C:\\WINDOWS\\";
    path += program;
    path += u".log";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    SetFilePointer(file, 0, nullptr, FILE_END);
    const std::string text = ppdui::ToUtf8(line) + "\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

bool InstanceRunning(const WCHAR* running) {
    return GlobalFindAtomW(running) != 0;
}

bool ClaimInstance(const WCHAR* running) {
    if (InstanceRunning(running)) return false;
    GlobalAddAtomW(running);
    return true;
}

void ReleaseInstance(const WCHAR* running) {
    if (ATOM atom = GlobalFindAtomW(running)) GlobalDeleteAtom(atom);
}

void AskRunningInstanceToEnd(const WCHAR* stop) {
    GlobalAddAtomW(stop);
}

bool AskedToEnd(const WCHAR* stop) {
    ATOM atom = GlobalFindAtomW(stop);
    if (atom == 0) return false;
    while (GlobalFindAtomW(stop) == atom) {
        if (GlobalDeleteAtom(atom) != 0) break;
    }
    return true;
}

int RunSingleInstance(const WCHAR* program, unsigned periodMs, const std::function<void()>& tick) {
    const std::u16string running = std::u16string(program) + u" running";
    const std::u16string stop = std::u16string(program) + u" stop";
    const auto words = Words();
    const std::u16string argument = words.size() > 1 ? words[1] : u"";
    if (argument == u"0") {
        // Written before the running program is asked, which may end at once.
        Log(program, u"close");
        if (InstanceRunning(running.c_str())) AskRunningInstanceToEnd(stop.c_str());
        return 0;
    }
    if (argument != u"1") return 2;
    if (!ClaimInstance(running.c_str())) {
        Log(program, u"notify");
        return 0;
    }
    Log(program, u"start");
    AnnounceWindow(program);
    Run(periodMs, [&] {
        if (AskedToEnd(stop.c_str())) return false;
        tick();
        return true;
    });
    ReleaseInstance(running.c_str());
    Log(program, u"ended");
    return 0;
}

}  // namespace companion
