// ppdui ui run SCRIPT [--json]: opens the sample dialog and drives it from a script
// as a person would, checking what it expects and dumping the controls.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "command.h"
#include "platform/dialog.h"
#include "platform/display.h"
#include "platform/gdi.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "platform/ui_driver.h"
#include "resource_ids.h"
#include "ui_script.h"

namespace host {
namespace {

// Runs a sample dialog that exercises common controls, either headless from a script or in a real
// window. Both ways create the same modeless dialog, run the script one step at a time with
// message pumping in between, and destroy the dialog before reporting a failure. The dialog
// procedure fills the controls and reacts to scrolling, drawing and buttons. Closing the dialog
// merely hides it, which is what the waiting loop of the display mode looks for.
const char kUsage[] =
    "usage: ppdui ui run SCRIPT [--json]\n"
    "       ppdui ui show [SCRIPT]\n\n"
    "run opens the sample dialog headless and runs SCRIPT; show opens it in a real window on\n"
    "the display ($DISPLAY) with its mouse and keyboard, runs SCRIPT when given, and ends when\n"
    "the dialog is closed.\n\n";

const std::string kHelp = std::string(kUsage) + ScriptLinesHelp();

INT_PTR CALLBACK SampleProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG:
            for (const char16_t* s : {u"Letter", u"A4", u"Legal"})
                SendDlgItemMessageW(hwnd, ids::kSamplePaperCombo, CB_ADDSTRING, 0,
                                    reinterpret_cast<LPARAM>(s));
            // Selects the first entry, Letter. The media combo gets no such call and starts
            // without a selection.
            SendDlgItemMessageW(hwnd, ids::kSamplePaperCombo, CB_SETCURSEL, 0, 0);
            for (const char16_t* s : {u"Plain", u"Thick", u"Transparency"})
                SendDlgItemMessageW(hwnd, ids::kSampleMediaCombo, CB_ADDSTRING, 0,
                                    reinterpret_cast<LPARAM>(s));
            for (const char16_t* s : {u"Tray 1", u"Tray 2", u"Manual Feed"})
                SendDlgItemMessageW(hwnd, ids::kSampleSourcesList, LB_ADDSTRING, 0,
                                    reinterpret_cast<LPARAM>(s));
            SendDlgItemMessageW(hwnd, ids::kSampleCopiesEdit, EM_LIMITTEXT, 3, 0);
            CheckRadioButton(hwnd, ids::kSamplePortraitRadio, ids::kSampleLandscapeRadio,
                             ids::kSamplePortraitRadio);
            // The bar has five positions, -2 to 2, so the code that reads it must cope with
            // negative values.
            SetScrollRange(GetDlgItem(hwnd, ids::kSampleDensityBar), SB_CTL, -2, 2, FALSE);
            // The loaded bitmap belongs to this dialog, not to the static control, and is released
            // in WM_DESTROY.
            SendDlgItemMessageW(
                hwnd, ids::kSamplePicture, STM_SETIMAGE, IMAGE_BITMAP,
                reinterpret_cast<LPARAM>(LoadBitmapW(GetModuleHandleW(nullptr), u"PRINTER")));
            return TRUE;
        case WM_DRAWITEM: {
            // The owner-drawn static: a grey ramp in a black frame.
            auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (!item || item->CtlID != ids::kSampleSwatch) return FALSE;
            RECT r = item->rcItem;
            int width = r.right - r.left;
            for (int i = 0; i < 8; ++i) {
                // Eight bands run from black to white: i = 0 gives 0, i = 3 gives 109 and i = 7
                // gives 255.
                BYTE level = static_cast<BYTE>(i * 255 / 7);
                HBRUSH b = CreateSolidBrush(RGB(level, level, level));
                // Both edges are computed from the full width, so neighbouring bands share an edge
                // and rounding leaves no gap: a width of 100 gives edges at 0, 12, 25, 37, 50, 62,
                // 75, 87 and 100.
                RECT band{r.left + width * i / 8, r.top, r.left + width * (i + 1) / 8, r.bottom};
                FillRect(item->hDC, &band, b);
                // Each band's brush is freed once used; the stock brush for the frame needs no
                // such call.
                DeleteObject(b);
            }
            FrameRect(item->hDC, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            return TRUE;
        }
        case WM_DESTROY:
            // Fetches the bitmap set in WM_INITDIALOG while the control still exists; child
            // windows are destroyed after their parent gets this message.
            if (auto old = reinterpret_cast<HGDIOBJ>(
                    SendDlgItemMessageW(hwnd, ids::kSamplePicture, STM_GETIMAGE, IMAGE_BITMAP, 0)))
                DeleteObject(old);
            return FALSE;
        case WM_HSCROLL: {
            HWND bar = reinterpret_cast<HWND>(lParam);
            int pos = GetScrollPos(bar, SB_CTL);
            switch (LOWORD(wParam)) {
                case SB_LINELEFT:
                case SB_PAGELEFT:
                    --pos;
                    break;
                case SB_LINERIGHT:
                case SB_PAGERIGHT:
                    ++pos;
                    break;
                case SB_THUMBPOSITION:
                case SB_THUMBTRACK:
                    // The thumb position arrives as 16 unsigned bits, so the cast restores the
                    // sign: 65534 becomes -2.
                    pos = static_cast<SHORT>(HIWORD(wParam));
                    break;
                default:
                    // Other codes, such as the end of a scroll, leave position and text as they
                    // are.
                    return TRUE;
            }
            // The position may be one step out of range here; the bar clamps it. At 2, a step
            // right asks for 3 and the bar stays at 2.
            SetScrollPos(bar, SB_CTL, pos, TRUE);
            // The position is read back so that the text shows the clamped value. The final TRUE
            // prints it as signed, so -1 does not appear as a huge number.
            SetDlgItemInt(hwnd, ids::kSampleDensityValue,
                          static_cast<UINT>(GetScrollPos(bar, SB_CTL)), TRUE);
            return TRUE;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == ids::kSampleAskButton) {
                int answer = MessageBoxW(hwnd, u"Keep these settings?", u"Sample",
                                         MB_YESNO | MB_ICONQUESTION);
                SetDlgItemTextW(hwnd, ids::kSampleAnswerText, answer == IDYES ? u"Yes" : u"No");
                return TRUE;
            }
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                // On a modeless dialog this hides the window without destroying it; RunHeadless
                // and Show call DestroyWindow themselves.
                EndDialog(hwnd, LOWORD(wParam));
                return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

// Runs the script on the modeless sample dialog, one line whenever it is idle.
std::string RunOnSample(HWND dialog, std::vector<std::string> lines, bool json, bool showing) {
    ScriptOptions options;
    options.home = dialog;
    options.json = json;
    options.realTime = showing;
    return RunScript(std::move(lines), options, [](const std::function<bool()>& step) {
        // Messages caused by one script step are handled before the next begins. The pump after
        // the loop serves the last step, whose false result skips the loop body.
        while (step())
            ppdui::ui::PumpMessages();
        ppdui::ui::PumpMessages();
    });
}

HWND OpenSample() {
    // Returns as soon as the dialog is created, with WM_INITDIALOG already handled, so the script
    // finds filled controls.
    HWND dialog = CreateDialogParamW(GetModuleHandleW(nullptr), u"SAMPLE", nullptr, SampleProc, 0);
    if (!dialog) throw Failure{"the sample dialog cannot be created"};
    ShowWindow(dialog, SW_SHOW);
    // Lets the first paint and other pending messages finish before the script starts.
    ppdui::ui::PumpMessages();
    return dialog;
}

int RunHeadless(const std::string& script, bool json) {
    // The script is read first, so a bad path fails before a window exists.
    std::vector<std::string> lines = ReadScript(script);
    ppdui::ui::UseVirtualClock(true);
    HWND dialog = OpenSample();
    std::string failure = RunOnSample(dialog, std::move(lines), json, false);
    DestroyWindow(dialog);
    if (!failure.empty()) throw Failure{failure};
    return 0;
}

// A null script means no lines: the dialog then simply stays open for the user.
int Show(const std::string* script, bool json) {
    std::vector<std::string> lines;
    if (script) lines = ReadScript(*script);
    std::string error;
    if (!ppdui::display::StartShowing(&error)) throw Failure{"cannot show: " + error};
    HWND dialog = OpenSample();
    std::string failure = RunOnSample(dialog, std::move(lines), json, true);
    // Until the dialog is closed (OK, Cancel, Escape or its close box).
    while (failure.empty() && IsWindow(dialog) && IsWindowVisible(dialog)) {
        ppdui::display::PumpDisplay(20);
        ppdui::ui::PumpMessages();
    }
    DestroyWindow(dialog);
    // One more pump lets the display take in the destroyed window before it is shut.
    ppdui::display::PumpDisplay(0);
    ppdui::display::StopShowing();
    if (!failure.empty()) throw Failure{failure};
    return 0;
}

int Run(Args& args) {
    bool json = args.flag("json");
    args.noMoreOptions();
    const auto& rest = args.rest();
    // Here run needs exactly one script, while show takes one or none; any other form ends in the
    // usage error.
    if (rest.size() == 2 && rest[0] == "run") return RunHeadless(rest[1], json);
    if (rest.size() >= 1 && rest.size() <= 2 && rest[0] == "show")
        return Show(rest.size() == 2 ? &rest[1] : nullptr, json);
    throw UsageError{"usage: ppdui ui run SCRIPT [--json] | ppdui ui show [SCRIPT]"};
}

const RegisterCommand kRegister{
    {"ui", "drive the sample dialog from a script, headless or on the display", kHelp.c_str(),
     Run}};

}  // namespace
}  // namespace host
