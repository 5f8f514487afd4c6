// ppdui sheet NAME: the printer's property sheets as an application or the printer
// folder opens them, through the installed module's exports.
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "command.h"
#include "default_printer.h"
#include "module_library.h"
#include "platform/devmode.h"
#include "platform/display.h"
#include "platform/spooler.h"
#include "platform/text.h"
#include "platform/ui_driver.h"
#include "printer_defaults.h"
#include "settings_file.h"
#include "spooler_util.h"
#include "ui_script.h"

namespace host {
namespace {

// Opens a driver's document or printer sheet through the module's exports, while a script or a
// person at the display works it. The options choose the printer access, the starting record and
// the mode bits; the driver call then runs inside RunScript and leaves its result and output
// record in locals of Run. Only after the script has ended and the display is shut are failures
// thrown, settings written or stored, and the outcome printed.
const char kUsage[] =
    "usage: ppdui sheet [NAME] [--in FILE] [--out FILE] [--script FILE] [--json] [--show]\n"
    "                        [--read-only]\n"
    "       ppdui sheet NAME --defaults [--script FILE] [--json] [--show]\n"
    "       ppdui sheet NAME --printer [--script FILE] [--json] [--show]\n"
    "       (any of them with --check-layout, --check-paint)\n\n"
    "Opens a sheet of the printer's driver as an application or the printer folder does:\n"
    "the document settings (the application's printing preferences, merged with the record\n"
    "of --in when the printer keeps default settings); with --defaults the printer's default\n"
    "document settings, which OK stores in the spooler; with --printer the printer sheet.\n"
    "Headless the script drives it (a sheet still open at its end is cancelled); with --show\n"
    "it is a real window on the display ($DISPLAY) until it is closed. The result (OK or\n"
    "Cancel) is printed; --out receives the settings only when the sheet ends with OK.\n"
    "With --read-only the application lets the user look at the settings but not change\n"
    "them (the sheet is asked without permission to change).\n"
    "With --json: the result, every message box shown and each dump.\n"
    "With --check-layout a script line fails when, after it, a visible control lies outside\n"
    "its parent's client area or a window outside the screen.\n"
    "With --check-paint each script line fails when a window as painted differs from a\n"
    "full repaint of it (a change that left something unpainted).\n\n";

// This must stay above kRegister, which takes a pointer into the string: objects in one file are
// initialised from top to bottom.
const std::string kHelp = std::string(kUsage) + ScriptLinesHelp();

using DocumentPropertiesFn = LONG (*)(HWND, HANDLE, LPWSTR, DEVMODEW*, DEVMODEW*, DWORD);
using PrinterPropertiesFn = BOOL (*)(HWND, HANDLE);

// An 8-byte aligned record buffer of `size` bytes.
struct Record {
    // One word more than size / 8 covers the remainder and keeps the buffer non-empty: size 0
    // gives 1 word, size 220 gives 28.
    explicit Record(std::size_t size) : words(size / 8 + 1) {}
    DEVMODEW* get() { return reinterpret_cast<DEVMODEW*>(words.data()); }
    std::vector<std::uint64_t> words;
};

int Run(Args& args) {
    const bool json = args.flag("json");
    const bool show = args.flag("show");
    const bool defaults = args.flag("defaults");
    const bool printerSheet = args.flag("printer");
    const bool readOnly = args.flag("read-only");
    const bool checkLayout = args.flag("check-layout");
    const bool checkPaint = args.flag("check-paint");
    const std::optional<std::string> in = args.option("in");
    const std::optional<std::string> out = args.option("out");
    const std::optional<std::string> script = args.option("script");
    args.noMoreOptions();
    args.expect(0, 1, "ppdui sheet [NAME] [--in FILE] [--out FILE] [--script FILE] [--json]");
    if (defaults && printerSheet) throw UsageError{"--defaults and --printer exclude each other"};
    if (printerSheet && (in || out))
        throw UsageError{"the printer sheet takes no settings (--in, --out)"};
    const std::string name = PrinterNameOrDefault(args.rest(), 0);

    // Script and settings are read before the printer is opened, so an unreadable file stops the
    // command before any sheet appears.
    std::vector<std::string> lines;
    if (script) lines = ReadScript(*script);
    std::vector<std::uint8_t> inputBytes;
    if (in) inputBytes = ReadSettingsFile(*in);

    // Storing new defaults changes the printer, which needs full access; the other sheets need
    // only the right to use it.
    Printer printer(name, defaults ? PRINTER_ALL_ACCESS : PRINTER_ACCESS_USE);
    ModuleLibrary module(printer.get());
    // The stored defaults are the starting point unless --in replaces them. When there are none
    // the buffer stays empty, and the driver is later called without an input record.
    if (defaults && !in) inputBytes = StoredPrinterDefaults(printer.get());
    Record input(inputBytes.size());
    if (!inputBytes.empty()) std::memcpy(input.get(), inputBytes.data(), inputBytes.size());

    // The display or the virtual clock must be chosen before the sheet opens; realTime below
    // follows the same choice.
    if (show) {
        std::string error;
        if (!ppdui::display::StartShowing(&error)) throw Failure{"cannot show: " + error};
    } else {
        ppdui::ui::UseVirtualClock(true);
    }
    nlohmann::ordered_json dumps = nlohmann::ordered_json::array();
    ScriptOptions options;
    options.json = json;
    options.realTime = show;
    options.checkLayout = checkLayout;
    options.checkPaint = checkPaint;
    // On the display each dump is printed at once (a program may be reading them to
    // find the controls); headless they are part of the JSON summary.
    if (json && !show)
        options.onDump = [&](const nlohmann::ordered_json& d) { dumps.push_back(d); };
    // The list of message boxes may already hold entries, so its length is kept and only later
    // ones are reported: with 2 before and 5 after, indexes 2 to 4.
    const std::size_t boxesBefore = ppdui::ui::MessageBoxes().size();

    std::u16string device = ppdui::ToUtf16(name);
    LONG result = 0;
    std::unique_ptr<Record> output;
    // The step function goes unused here, because the driver call does not return until its sheet
    // has ended.
    std::string failure = RunScript(std::move(lines), options, [&](const std::function<bool()>&) {
        if (printerSheet) {
            auto properties = module.entry<PrinterPropertiesFn>("PrinterProperties");
            // The BOOL is mapped to 1 or -1 so that the failure test after the script can treat
            // both kinds of sheet alike.
            result = properties(nullptr, printer.get()) ? 1 : -1;
            return;
        }
        auto properties = module.entry<DocumentPropertiesFn>("DrvDocumentProperties");
        const LONG size = properties(nullptr, printer.get(), device.data(), nullptr, nullptr, 0);
        // Leaving here keeps result at 0 and output null, which is reported below as a sheet that
        // could not be shown.
        if (size <= 0) return;
        output = std::make_unique<Record>(static_cast<std::size_t>(size));
        // The prompt bit opens the sheet and the output bit has the driver fill the record. The
        // input bit is added only when there are input bytes, in step with the null pointer passed
        // below.
        DWORD mode = DM_IN_PROMPT | DM_OUT_BUFFER;
        if (!inputBytes.empty()) mode |= DM_IN_BUFFER;
        if (defaults) mode |= DM_USER_DEFAULT;
        if (readOnly) mode |= DM_NOPERMISSION;
        result = properties(nullptr, printer.get(), device.data(), output->get(),
                            inputBytes.empty() ? nullptr : input.get(), mode);
    });
    if (show) {
        // The display is shut before any failure is thrown, so an error does not leave it running.
        ppdui::display::PumpDisplay(0);
        ppdui::display::StopShowing();
    }
    if (!failure.empty()) throw Failure{failure};
    // A document sheet returns 1 for OK and 2 for Cancel, so Cancel passes this test and is a
    // normal outcome.
    if (result < 0 || (result == 0 && !printerSheet))
        throw Failure{"the driver could not show the sheet (result " + std::to_string(result) +
                      ")"};

    const bool ok = printerSheet ? true : result == 1;
    // After Cancel neither the file nor the stored defaults are touched, even though an output
    // record exists.
    if (ok && output) {
        if (out) WriteSettingsFile(*out, *output->get());
        if (defaults) {
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(output->get());
            // Only the record itself is stored, without the buffer's padding: a dmSize of 220 with
            // 1000 extra bytes gives 1220.
            StorePrinterDefaults(
                printer.get(), name,
                {bytes, bytes + output->get()->dmSize + output->get()->dmDriverExtra});
        }
    }
    const char* outcome = printerSheet ? "closed" : ok ? "OK" : "Cancel";
    if (json) {
        nlohmann::ordered_json boxes = nlohmann::ordered_json::array();
        const auto shown = ppdui::ui::MessageBoxes();
        for (std::size_t i = boxesBefore; i < shown.size(); ++i)
            boxes.push_back({{"caption", ppdui::ToUtf8(shown[i].caption)},
                             {"text", ppdui::ToUtf8(shown[i].text)},
                             {"answer", shown[i].answer}});
        // With --show the dumps array stays empty, since no onDump handler was set.
        nlohmann::ordered_json j{{"result", outcome}, {"messageBoxes", boxes}, {"dumps", dumps}};
        std::printf("%s\n", j.dump(2).c_str());
    } else {
        std::printf("%s\n", outcome);
    }
    return 0;
}

const RegisterCommand kRegister{
    {"sheet", "open the printer's document or printer sheet, headless or on the display",
     kHelp.c_str(), Run}};

}  // namespace
}  // namespace host
