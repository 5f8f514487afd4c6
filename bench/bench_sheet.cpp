// The document sheet: opened headless through the installed module's
// DrvDocumentProperties until its Basic page is painted (the first moment its modal
// loop has nothing left to do), then closed; next to the floor, the same call
// without the sheet, which builds and destroys the printer context alone.
//
// usage: bench_sheet        Prints one JSON line per measurement and the ratio.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/machine.h"
#include "platform/modules.h"
#include "platform/printer_driver_ui.h"
#include "platform/propsheet.h"
#include "platform/spooler.h"
#include "platform/ui_driver.h"
#include "settings/driver_devmode.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using PropertiesFn = LONG (*)(HWND, HANDLE, LPWSTR, DEVMODEW*, DEVMODEW*, DWORD);

constexpr int kRounds = 41;

template <typename F>
double MedianMicros(int rounds, F&& work) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

int Host(const std::string& root, std::vector<std::string> args) {
    args.insert(args.begin(), {PPDUI_HOST, "--root", root});
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, PPDUI_HOST, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (rc != 0 || waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Report(const char* what, double micros) {
    std::printf("{\"measure\":\"%s\",\"median_us\":%.1f}\n", what, micros);
}

}  // namespace

int main() {
    char folder[] = "/tmp/ppdui-bench-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const std::string root = folder;
    if (Host(root, {"machine", "set", "admin", "yes"}) != 0 ||
        Host(root, {"printer", "add", "P", "--ppd", PPDUI_SOURCE_DIR "/host/demo/CV7350.PPD"}) !=
            0) {
        std::fprintf(stderr, "bench_sheet: the demo printer cannot be installed\n");
        return 1;
    }
    ppdui::SetMachineRoot(root);
    HANDLE printer = nullptr;
    if (!OpenPrinterW(u"P", &printer, nullptr)) return 1;
    DWORD needed = 0;
    std::vector<std::uint64_t> block(1024);
    if (!GetPrinterDriverW(printer, nullptr, 2, reinterpret_cast<LPBYTE>(block.data()), 8192,
                           &needed))
        return 1;
    HMODULE module = LoadLibraryW(reinterpret_cast<DRIVER_INFO_2W*>(block.data())->pConfigFile);
    if (!module) return 1;
    auto properties = reinterpret_cast<PropertiesFn>(
        reinterpret_cast<void (*)()>(GetProcAddress(module, "DrvDocumentProperties")));
    if (!properties) return 1;
    ppdui::ui::UseVirtualClock(true);
    WCHAR name[] = u"P";
    settings::DriverDevmode out{};

    auto floor = [&] {
        if (properties(nullptr, printer, name, &out.dm, nullptr, DM_OUT_BUFFER) != 1) std::abort();
    };
    // The first idle moment of the sheet's loop comes after every page message,
    // painting included; the Basic page must be there and painted.
    auto sheet = [&] {
        ppdui::ui::SetIdleHandler([] {
            HWND active = GetActiveWindow();
            HWND page = reinterpret_cast<HWND>(SendMessageW(active, PSM_GETCURRENTPAGEHWND, 0, 0));
            RECT pending{};
            if (!page || !IsWindowVisible(page) || GetUpdateRect(page, &pending, FALSE))
                std::abort();
            PostMessageW(active, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return true;
        });
        if (properties(nullptr, printer, name, &out.dm, nullptr, DM_IN_PROMPT | DM_OUT_BUFFER) != 2)
            std::abort();
        ppdui::ui::SetIdleHandler(nullptr);
    };
    floor();  // writes the packed file beside the PPD
    sheet();
    const double floorMicros = MedianMicros(kRounds, floor);
    const double sheetMicros = MedianMicros(kRounds, sheet);
    Report("floor: printer context built and destroyed (DrvDocumentProperties, no sheet)",
           floorMicros);
    Report("document sheet opened headless until Basic is painted, then closed", sheetMicros);
    std::printf("{\"measure\":\"sheet / floor\",\"ratio\":%.2f,\"goal\":3}\n",
                sheetMicros / floorMicros);
    FreeLibrary(module);
    ClosePrinter(printer);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return 0;
}
