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
#include "input_file.h"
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

const char kUsage[] =
    "usage: ppdui ui run SCRIPT [--json]\n"
    "       ppdui ui show [SCRIPT]\n\n"
    "run opens the sample dialog headless and runs SCRIPT; show opens it in a real window on\n"
    "the display ($DISPLAY) with its mouse and keyboard, runs SCRIPT when given, and ends when\n"
    "the dialog is closed.\n\n";

const std::string kHelp = std::string(kUsage) + kScriptLinesHelp;

INT_PTR CALLBACK SampleProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG:
            for (const char16_t* s : {u"Letter", u"A4", u"Legal"})
                SendDlgItemMessageW(hwnd, ids::kSamplePaperCombo, CB_ADDSTRING, 0,
                                    reinterpret_cast<LPARAM>(s));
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
            SetScrollRange(GetDlgItem(hwnd, ids::kSampleDensityBar), SB_CTL, -2, 2, FALSE);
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
                BYTE level = static_cast<BYTE>(i * 255 / 7);
                HBRUSH b = CreateSolidBrush(RGB(level, level, level));
                RECT band{r.left + width * i / 8, r.top, r.left + width * (i + 1) / 8, r.bottom};
                FillRect(item->hDC, &band, b);
                DeleteObject(b);
            }
            FrameRect(item->hDC, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            return TRUE;
        }
        case WM_DESTROY:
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
                    pos = static_cast<SHORT>(HIWORD(wParam));
                    break;
                default:
                    return TRUE;
            }
            SetScrollPos(bar, SB_CTL, pos, TRUE);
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
        while (step())
            ppdui::ui::PumpMessages();
<<<<<<< HEAD
=======
            ppdui::ui::AdvanceClock(600);
            ppdui::ui::Click(h, POINT{3, r.bottom + index * height + height / 2});
        }
    }

    void Expect(HWND h, const std::string& what, const std::string& want) {
        std::string got;
        if (what == "text") {
            got = Text(h);
        } else if (what == "checked") {
            got = std::to_string(SendMessageW(h, BM_GETCHECK, 0, 0));
        } else if (what == "enabled") {
            got = IsWindowEnabled(h) ? "1" : "0";
        } else if (what == "visible") {
            got = IsWindowVisible(h) ? "1" : "0";
        } else if (what == "selection") {
            std::string cls = ClassOf(h);
            bool list = cls == "ListBox";
            LRESULT sel = SendMessageW(h, list ? LB_GETCURSEL : CB_GETCURSEL, 0, 0);
            if (sel < 0) {
                got = "";
            } else {
                WCHAR buf[256] = {};
                SendMessageW(h, list ? LB_GETTEXT : CB_GETLBTEXT, static_cast<WPARAM>(sel),
                             reinterpret_cast<LPARAM>(buf));
                got = ppdui::ToUtf8(buf);
                if (!want.empty() && want[0] == '#') got = "#" + std::to_string(sel);
            }
        } else {
            throw Failed{"unknown property '" + what + "'"};
        }
        if (got != want) throw Failed{"expected " + what + " '" + want + "', found '" + got + "'"};
    }

    // Lets `ms` pass: real time on the display (which is pumped meanwhile), else the
    // virtual clock.
    void Pause(unsigned ms) {
        if (!realTime_) {
            ppdui::ui::AdvanceClock(ms);
            return;
        }
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        do {
            ppdui::display::PumpDisplay(10);
            ppdui::ui::PumpMessages();
        } while (std::chrono::steady_clock::now() < end);
    }

    void Run(const std::string& verb, std::istringstream& in) {
        if (verb == "click" || verb == "dblclick") {
            HWND h = Item(in);
            ppdui::ui::AdvanceClock(600);
            if (verb == "click")
                ppdui::ui::Click(h, Middle(h));
            else
                ppdui::ui::DoubleClick(h, Middle(h));
        } else if (verb == "select") {
            HWND h = Item(in);
            ppdui::ui::AdvanceClock(600);
            Select(h, Rest(in));
        } else if (verb == "type") {
            HWND h = Item(in);
            // A drop-down combo box is typed into through its edit.
            if (HWND inner = GetWindow(h, GW_CHILD)) h = inner;
            ppdui::ui::AdvanceClock(600);
            ppdui::ui::Click(h, POINT{2, 2});
            ppdui::ui::PumpMessages();
            SendMessageW(GetFocus(), EM_SETSEL, 0, -1);
            ppdui::ui::TypeText(ppdui::ToUtf16(Rest(in)));
        } else if (verb == "key") {
            std::string name, mod;
            in >> name;
            bool shift = false, ctrl = false, alt = false;
            while (in >> mod) {
                shift |= mod == "shift";
                ctrl |= mod == "ctrl";
                alt |= mod == "alt";
            }
            ppdui::ui::PressKey(KeyCode(name), shift, ctrl, alt);
        } else if (verb == "access") {
            std::string letter;
            in >> letter;
            ppdui::ui::PressKey(KeyCode(letter), false, false, true);
        } else if (verb == "mouse") {
            std::string action;
            in >> action;
            HWND h = Item(in);
            POINT p{};
            if (!(in >> p.x >> p.y)) throw Failed{"point expected"};
            ClientToScreen(h, &p);
            if (action == "move")
                ppdui::ui::MouseMove(p);
            else if (action == "down" || action == "up")
                ppdui::ui::MouseButton(0, action == "down", p);
            else
                throw Failed{"unknown mouse action '" + action + "'"};
        } else if (verb == "wait") {
            unsigned ms = 0;
            in >> ms;
            Pause(ms);
        } else if (verb == "answer") {
            std::string b;
            in >> b;
            static const std::pair<const char*, int> ids[] = {
                {"ok", IDOK},       {"cancel", IDCANCEL}, {"yes", IDYES},    {"no", IDNO},
                {"retry", IDRETRY}, {"ignore", IDIGNORE}, {"abort", IDABORT}};
            int id = 0;
            for (auto& [n, v] : ids)
                if (b == n) id = v;
            if (!id) throw Failed{"unknown button '" + b + "'"};
            ppdui::ui::QueueMessageBoxAnswer(id);
        } else if (verb == "until") {
            unsigned ms = 0;
            if (!(in >> ms)) throw Failed{"time expected"};
            HWND h = Item(in);
            std::string what;
            in >> what;
            std::string want = Rest(in);
            auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
            for (unsigned waited = 0;; waited += 10) {
                Pause(10);
                try {
                    Expect(h, what, want);
                    break;
                } catch (const Failed&) {
                    bool over = realTime_ ? std::chrono::steady_clock::now() >= end : waited >= ms;
                    if (over) throw;
                }
            }
        } else if (verb == "expect") {
            ppdui::ui::PumpMessages();
            HWND h = Item(in);
            std::string what;
            in >> what;
            Expect(h, what, Rest(in));
        } else if (verb == "dump") {
            ppdui::ui::PumpMessages();
            auto d = Dump(dialog_);
            if (json_) {
                std::printf("%s\n", d.dump(2).c_str());
            } else {
                for (const auto& c : d["controls"])
                    std::printf("%5d %-10s %s\n", c["id"].get<int>(),
                                c["class"].get<std::string>().c_str(),
                                c["text"].get<std::string>().c_str());
            }
            std::fflush(stdout);  // a program reading the pipe sees each dump as it comes
        } else if (verb == "snapshot") {
            ppdui::ui::PumpMessages();
            std::string file, what;
            if (!(in >> file)) throw Failed{"file name expected"};
            in >> what;
            if (!what.empty() && what != "screen") throw Failed{"unknown snapshot '" + what + "'"};
            HWND active = GetActiveWindow();
            HWND window = what == "screen" ? nullptr : active ? active : dialog_;
            std::string error;
            if (!ppdui::display::Snapshot(window, file, &error)) throw Failed{error};
        } else {
            throw Failed{"unknown command '" + verb + "'"};
        }
    }

    HWND dialog_;
    std::vector<std::string> lines_;
    bool json_;
    bool realTime_;  // on the display: waits take real time
    std::size_t next_ = 0;
};

std::vector<std::string> ReadScript(const std::string& path) {
    const std::vector<std::uint8_t> bytes = ReadInputFile(path, "the script");
    std::istringstream file(std::string(bytes.begin(), bytes.end()));
    std::vector<std::string> lines;
    for (std::string l; std::getline(file, l);)
        lines.push_back(l);
    return lines;
}

// Runs the script's lines whenever the window system goes idle (so also inside modal
// loops) until they are done; `wait` pumps the display while it waits when showing.
std::string RunScript(HWND dialog, std::vector<std::string> lines, bool json, bool showing) {
    Runner runner(dialog, std::move(lines), json, showing);
    std::string failure;
    auto step = [&] {
        if (!failure.empty()) return false;
        try {
            return runner.Step();
        } catch (const Failed& f) {
            failure = "line " + std::to_string(runner.line()) + ": " + f.message;
            return false;
        }
    };
    ppdui::ui::SetIdleHandler([&] {
        if (step()) return true;
        // A modal dialog still open at the end of the script (or after a failure) is
        // cancelled, unless a person is there to close it.
        if (HWND active = GetActiveWindow(); !showing && active && active != dialog) {
            PostMessageW(active, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return true;
        }
        return false;
    });
    while (step())
>>>>>>> main
        ppdui::ui::PumpMessages();
    });
}

HWND OpenSample() {
    HWND dialog = CreateDialogParamW(GetModuleHandleW(nullptr), u"SAMPLE", nullptr, SampleProc, 0);
    if (!dialog) throw Failure{"the sample dialog cannot be created"};
    ShowWindow(dialog, SW_SHOW);
    ppdui::ui::PumpMessages();
    return dialog;
}

int RunHeadless(const std::string& script, bool json) {
    std::vector<std::string> lines = ReadScript(script);
    ppdui::ui::UseVirtualClock(true);
    HWND dialog = OpenSample();
    std::string failure = RunOnSample(dialog, std::move(lines), json, false);
    DestroyWindow(dialog);
    if (!failure.empty()) throw Failure{failure};
    return 0;
}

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
    ppdui::display::PumpDisplay(0);
    ppdui::display::StopShowing();
    if (!failure.empty()) throw Failure{failure};
    return 0;
}

int Run(Args& args) {
    bool json = args.flag("json");
    args.noMoreOptions();
    const auto& rest = args.rest();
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
