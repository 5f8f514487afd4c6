// The document sheet: opened headless through the installed module's
// DrvDocumentProperties until its Basic page is painted (the first moment its modal
// loop has nothing left to do), then closed; next to the floor, the same call
// without the sheet, which builds and destroys the printer context alone. Both with
// Quick Print Setup on (the demo model's default: the first context starts its
// companion, the later ones find it running) and off.
//
// usage: bench_sheet        Prints one JSON line per measurement and a summary line
//                           with the goals: the context with its companion within
//                           3 ms, the sheet within 1.5 times its context (or 3 ms,
//                           when that is more), and within 3 ms without the companion.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "platform/dialog.h"
#include "platform/machine.h"
#include "platform/modules.h"
#include "platform/printer_driver_ui.h"
#include "platform/propsheet.h"
#include "platform/spooler.h"
#include "platform/ui_driver.h"
#include "platform/window.h"
#include "settings/driver_devmode.h"

namespace {

using bench::Host;
using bench::LoadAverage;
using bench::Median;
using Clock = std::chrono::steady_clock;
using PropertiesFn = LONG (*)(HWND, HANDLE, LPWSTR, DEVMODEW*, DEVMODEW*, DWORD);

constexpr int kRounds = 41;
constexpr double kContextGoalMicros = 3000;
constexpr double kSheetGoalRatio = 1.5;
constexpr double kSheetAloneGoalMicros = 3000;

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

    // The settings handed in: none (the defaults, Quick Print Setup on), or the
    // defaults with Quick Print Setup off.
    settings::DriverDevmode withoutCompanion{};
    DEVMODEW* in = nullptr;
    auto floor = [&] {
        if (properties(nullptr, printer, name, &out.dm, in,
                       in ? DM_IN_BUFFER | DM_OUT_BUFFER : DM_OUT_BUFFER) != 1)
            std::abort();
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
        const DWORD mode = DM_IN_PROMPT | DM_OUT_BUFFER | (in ? DM_IN_BUFFER : 0);
        if (properties(nullptr, printer, name, &out.dm, in, mode) != 2) std::abort();
        ppdui::ui::SetIdleHandler(nullptr);
    };
    floor();  // writes the packed file beside the PPD
    sheet();
    withoutCompanion = out;
    if (!withoutCompanion.priv.quickPrintSetup) {
        std::fprintf(stderr, "bench_sheet: the demo model's Quick Print Setup is off\n");
        return 1;
    }
    withoutCompanion.priv.quickPrintSetup = 0;
    // Alternating rounds of the call and the sheet, so that a change of the machine's
    // load falls on both alike: first with the companion, then without it (the first
    // call with the feature off tells the companion to end).
    std::vector<double> floorTimes, sheetTimes, floorAloneTimes, sheetAloneTimes;
    auto time = [](auto&& work) {
        const auto start = Clock::now();
        work();
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    };
    for (int i = 0; i < kRounds; ++i) {
        floorTimes.push_back(time(floor));
        sheetTimes.push_back(time(sheet));
    }
    in = &withoutCompanion.dm;
    floor();
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (FindWindowW(u"ROZIZADO", nullptr) && Clock::now() < deadline)
        std::this_thread::yield();
    for (int i = 0; i < kRounds; ++i) {
        floorAloneTimes.push_back(time(floor));
        sheetAloneTimes.push_back(time(sheet));
    }
    const double floorMicros = Median(floorTimes), sheetMicros = Median(sheetTimes);
    const double floorAlone = Median(floorAloneTimes), sheetAlone = Median(sheetAloneTimes);
    Report("floor: printer context built and destroyed (DrvDocumentProperties, no sheet)",
           floorMicros);
    Report("document sheet opened headless until Basic is painted, then closed", sheetMicros);
    Report("without the companion: printer context built and destroyed", floorAlone);
    Report("without the companion: document sheet until Basic is painted", sheetAlone);
    // The sheet is held to 1.5 times its context, and to 3 ms where the context costs
    // less than that share of it (a context whose companion already runs starts no
    // process).
    const double ratio = sheetMicros / floorMicros;
    const double sheetGoal = std::max(kSheetGoalRatio * floorMicros, kSheetAloneGoalMicros);
    const bool met = floorMicros <= kContextGoalMicros && sheetMicros <= sheetGoal &&
                     sheetAlone <= kSheetAloneGoalMicros;
    std::printf(
        "{\"summary\":true,\"goal\":\"printer context and document sheet\",\"context_us\":%.0f,"
        "\"context_goal_us\":%.0f,\"sheet_us\":%.0f,\"sheet_over_context\":%.2f,"
        "\"ratio_goal\":%.1f,\"sheet_goal_us\":%.0f,\"sheet_without_companion_us\":%.0f,"
        "\"sheet_without_companion_goal_us\":%.0f,\"loadAverage\":%.2f,\"goalsMet\":%s}\n",
        floorMicros, kContextGoalMicros, sheetMicros, ratio, kSheetGoalRatio, sheetGoal, sheetAlone,
        kSheetAloneGoalMicros, LoadAverage(), met ? "true" : "false");
    FreeLibrary(module);
    ClosePrinter(printer);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return 0;
}
