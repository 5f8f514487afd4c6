#include "ui_script.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "command.h"
#include "input_file.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/display.h"
#include "platform/gdi.h"
#include "platform/propsheet.h"
#include "platform/text.h"
#include "platform/ui_driver.h"
#include "resource_ids.h"
#include "ui_layout_check.h"
#include "ui_paint_check.h"

namespace host {

namespace {

// The help around the verbs' lines.
constexpr const char* kScriptHelpHead =
    "A script has one command a line (a line starting with '#' is a comment). Lines act\n"
    "on the window in front: an open dialog or message box, else the sheet's current\n"
    "page. ID is a control's number or its name in the id table (kCopiesEdit).\n";
constexpr const char* kScriptHelpTail =
    "A failed line stops the script with exit code 1 and names the line; a sheet still\n"
    "open at the end is cancelled.\n";

struct Failed {
    std::string message;
};

// A window's text as a person sees it: a password box shows its mask character.
std::string Text(HWND h) {
    WCHAR buf[1024];
    int n = GetWindowTextW(h, buf, 1024);
    std::u16string text(buf, static_cast<std::size_t>(n > 0 ? n : 0));
    WCHAR cls[16] = {};
    GetClassNameW(h, cls, 16);
    if (std::u16string_view(cls) == u"Edit" && (GetWindowLongPtrW(h, GWL_STYLE) & ES_PASSWORD)) {
        const auto mask = static_cast<char16_t>(SendMessageW(h, EM_GETPASSWORDCHAR, 0, 0));
        if (mask) text.assign(text.size(), mask);
    }
    return ppdui::ToUtf8(text);
}

std::string ClassOf(HWND h) {
    WCHAR buf[64];
    int n = GetClassNameW(h, buf, 64);
    return ppdui::ToUtf8(std::u16string(buf, static_cast<std::size_t>(n > 0 ? n : 0)));
}

// The tab control of a property sheet, null for other windows.
HWND SheetTabs(HWND window) {
    HWND tabs = window ? GetDlgItem(window, IDC_TABCONTROL) : nullptr;
    return tabs && ClassOf(tabs) == "SysTabControl32" ? tabs : nullptr;
}

int KeyCode(const std::string& name) {
    static const std::pair<const char*, int> keys[] = {
        {"tab", VK_TAB},       {"enter", VK_RETURN}, {"escape", VK_ESCAPE}, {"space", VK_SPACE},
        {"up", VK_UP},         {"down", VK_DOWN},    {"left", VK_LEFT},     {"right", VK_RIGHT},
        {"home", VK_HOME},     {"end", VK_END},      {"f1", VK_F1},         {"f4", VK_F4},
        {"delete", VK_DELETE}, {"back", VK_BACK},    {"apps", VK_APPS},     {"pageup", VK_PRIOR},
        {"pagedown", VK_NEXT}};
    for (auto& [n, k] : keys)
        if (name == n) return k;
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return std::toupper(static_cast<unsigned char>(name[0]));
    throw Failed{"unknown key '" + name + "'"};
}

std::string Rest(std::istringstream& in) {
    std::string rest;
    std::getline(in >> std::ws, rest);
    return rest;
}

// An expected value as it stands, or, written in double quotes, with the escapes
// \t, \r, \n, \" and \\ (for texts of several lines).
std::string ExpectedValue(const std::string& value) {
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return value;
    std::string text;
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        if (value[i] != '\\' || i + 2 >= value.size()) {
            text += value[i];
            continue;
        }
        const char c = value[++i];
        text += c == 't' ? '\t' : c == 'r' ? '\r' : c == 'n' ? '\n' : c;
    }
    return text;
}

POINT Middle(HWND h) {
    RECT r;
    GetClientRect(h, &r);
    return POINT{r.right / 2, r.bottom / 2};
}

class Runner {
  public:
    Runner(std::vector<std::string> lines, const ScriptOptions& options)
        : lines_(std::move(lines)),
          options_(options),
          boxesBefore_(ppdui::ui::MessageBoxes().size()) {}

    // Runs the next line; false when the script is done.
    bool Step() {
        CheckMessageBoxes();
        if (options_.checkPaint && next_ > 0)
            if (std::string fault = CheckPaint(); !fault.empty()) throw Failed{fault};
        while (next_ < lines_.size()) {
            std::string line = lines_[next_++];
            auto first = line.find_first_not_of(" \t");
            if (first == std::string::npos || line[first] == '#') continue;
            std::istringstream in(line);
            std::string verb;
            if (!(in >> verb)) continue;
            Run(verb, in);
            if (options_.checkLayout)
                if (std::string f = CheckLayout(); !f.empty()) throw Failed{"layout: " + f};
            return true;
        }
        return false;
    }
    std::size_t line() const { return next_; }

    // A message box that took no answer of the script fails it (unless a person is
    // there to answer).
    void CheckMessageBoxes() {
        if (options_.realTime) return;
        const auto boxes = ppdui::ui::MessageBoxes();
        const std::size_t shown = boxes.size() > boxesBefore_ ? boxes.size() - boxesBefore_ : 0;
        if (shown > answersQueued_) {
            const auto& box = boxes[boxesBefore_ + answersQueued_];
            answersQueued_ = shown;  // reported once
            throw Failed{"message box \"" + ppdui::ToUtf8(box.caption) +
                         "\" with no answer: " + ppdui::ToUtf8(box.text)};
        }
    }

  private:
    HWND Target() const { return ForegroundTarget(options_.home); }

    // A control of the window in front by its number or by its name in the id table.
    HWND Item(std::istringstream& in) {
        std::string word;
        if (!(in >> word)) throw Failed{"control id expected"};
        char* end = nullptr;
        const long number = std::strtol(word.c_str(), &end, 10);
        std::optional<int> id = ids::Lookup(word);
        if (!id && !word.empty() && !*end) id = static_cast<int>(number);
        if (!id) throw Failed{"unknown control name '" + word + "'"};
        HWND h = GetDlgItem(Target(), *id);
        if (!h) throw Failed{"no control " + word};
        return h;
    }

    void Select(HWND h, const std::string& what) {
        bool list = ClassOf(h) == "ListBox";
        int index;
        if (!what.empty() && what[0] == '#') {
            index = std::atoi(what.c_str() + 1);
        } else {
            std::u16string text = ppdui::ToUtf16(what);
            index = static_cast<int>(SendMessageW(h, list ? LB_FINDSTRINGEXACT : CB_FINDSTRINGEXACT,
                                                  static_cast<WPARAM>(-1),
                                                  reinterpret_cast<LPARAM>(text.c_str())));
        }
        if (index < 0 || index >= SendMessageW(h, list ? LB_GETCOUNT : CB_GETCOUNT, 0, 0))
            throw Failed{"no item '" + what + "'"};
        int height =
            static_cast<int>(SendMessageW(h, list ? LB_GETITEMHEIGHT : CB_GETITEMHEIGHT, 0, 0));
        if (list) {
            // Scrolled into view only when it is not in view already.
            RECT r;
            GetClientRect(h, &r);
            int rows = height > 0 ? std::max(1, static_cast<int>(r.bottom) / height) : 1;
            auto top = static_cast<int>(SendMessageW(h, LB_GETTOPINDEX, 0, 0));
            if (index < top || index >= top + rows) {
                SendMessageW(h, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
                top = static_cast<int>(SendMessageW(h, LB_GETTOPINDEX, 0, 0));
            }
            ppdui::ui::Click(h, POINT{3, (index - top) * height + height / 2});
        } else {
            RECT r;
            GetClientRect(h, &r);
            ppdui::ui::Click(h, POINT{r.right - 6, r.bottom / 2});  // the arrow drops the list
            ppdui::ui::PumpMessages();
            ppdui::ui::AdvanceClock(600);
            // The item scrolled into the open list's rows when it is not among them. The
            // list lies below the field, or above it where the screen ends.
            RECT both{};
            SendMessageW(h, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&both));
            POINT field{0, 0};
            ClientToScreen(h, &field);
            const bool above = both.top < field.y;
            const int listHeight = both.bottom - both.top - r.bottom - 2;
            const int listTop = above ? static_cast<int>(both.top - field.y) : r.bottom;
            const int rows = height > 0 ? std::max(1, listHeight / height) : 1;
            auto top = static_cast<int>(SendMessageW(h, CB_GETTOPINDEX, 0, 0));
            if (index < top || index >= top + rows) {
                SendMessageW(h, CB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
                top = static_cast<int>(SendMessageW(h, CB_GETTOPINDEX, 0, 0));
            }
            ppdui::ui::Click(h, POINT{3, listTop + 1 + (index - top) * height + height / 2});
        }
    }

    void Expect(HWND h, const std::string& what, const std::string& value) {
        const std::string want = ExpectedValue(value);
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
        } else if (what == "pixel") {
            // "X Y #RRGGBB": a point of the control as it was last painted, not painted
            // again for the question, so a wrong redraw order shows.
            std::istringstream words(value);
            int x = 0, y = 0;
            std::string colour;
            if (!(words >> x >> y >> colour)) throw Failed{"X Y #RRGGBB expected"};
            HDC dc = GetDC(h);
            const COLORREF c = GetPixel(dc, x, y);
            ReleaseDC(h, dc);
            char text[8];
            std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(c), GetGValue(c),
                          GetBValue(c));
            got = x < 0 || y < 0 || c == CLR_INVALID ? "outside" : text;
            std::string upper = colour;
            std::transform(upper.begin(), upper.end(), upper.begin(),
                           [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
            if (got == upper) return;
            throw Failed{"expected pixel " + std::to_string(x) + "," + std::to_string(y) + " '" +
                         colour + "', found '" + got + "'"};
        } else {
            throw Failed{"unknown property '" + what + "'"};
        }
        if (got != want) throw Failed{"expected " + what + " '" + want + "', found '" + got + "'"};
    }

    // Lets `ms` pass: real time on the display (which is pumped meanwhile), else the
    // virtual clock.
    void Pause(unsigned ms) {
        if (!options_.realTime) {
            ppdui::ui::AdvanceClock(ms);
            return;
        }
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        do {
            ppdui::display::PumpDisplay(10);
            ppdui::ui::PumpMessages();
        } while (std::chrono::steady_clock::now() < end);
    }

    // The tab of the sheet in front, by its text or its index, clicked.
    void Page(const std::string& which) {
        HWND sheet = GetActiveWindow();
        HWND tabs = SheetTabs(sheet);
        if (!tabs) throw Failed{"no property sheet in front"};
        const int count = static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
        int index = -1;
        for (int i = 0; i < count && index < 0; ++i) {
            WCHAR text[128] = {};
            TCITEMW item{TCIF_TEXT, 0, 0, text, 128, -1, 0};
            SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(&item));
            if (ppdui::ToUtf8(text) == which) index = i;
        }
        if (index < 0 && !which.empty() &&
            std::all_of(which.begin(), which.end(), [](char c) { return std::isdigit(c & 0xFF); }))
            index = std::atoi(which.c_str());
        if (index < 0 || index >= count) throw Failed{"no page '" + which + "'"};
        RECT r{};
        SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&r));
        ppdui::ui::AdvanceClock(600);
        ppdui::ui::Click(tabs, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }

    // OK, Cancel or Apply of the sheet or dialog in front, clicked as its button.
    void Button(const std::string& verb) {
        HWND window = GetActiveWindow();
        if (!window) window = options_.home;
        if (!window) throw Failed{"no window in front"};
        const int id = verb == "ok" ? IDOK : verb == "cancel" ? IDCANCEL : ID_APPLY_NOW;
        HWND button = GetDlgItem(window, id);
        ppdui::ui::AdvanceClock(600);
        if (button && IsWindowVisible(button) && IsWindowEnabled(button)) {
            ppdui::ui::Click(button, Middle(button));
        } else if (verb == "apply" && SheetTabs(window)) {
            // A sheet without an Apply button is applied as its pages would ask.
            SendMessageW(window, PSM_APPLY, 0, 0);
        } else if (verb != "apply") {
            PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        } else {
            throw Failed{"the window in front has no Apply button"};
        }
    }

  public:
    // The verbs of the script lines: their names, their lines of the help, and what
    // each does with the rest of its line.
    struct Verb {
        const char* names[3];
        const char* help;
        void (Runner::*run)(const std::string& verb, std::istringstream& in);
    };
    static const Verb kVerbs[];

  private:
    void Run(const std::string& verb, std::istringstream& in);

    void VerbClick(const std::string& verb, std::istringstream& in) {
        HWND h = Item(in);
        ppdui::ui::AdvanceClock(600);
        if (verb == "click")
            ppdui::ui::Click(h, Middle(h));
        else
            ppdui::ui::DoubleClick(h, Middle(h));
    }

    void VerbSelectItem(const std::string&, std::istringstream& in) {
        HWND h = Item(in);
        ppdui::ui::AdvanceClock(600);
        Select(h, Rest(in));
    }

    void VerbType(const std::string&, std::istringstream& in) {
        HWND h = Item(in);
        // A drop-down combo box is typed into through its edit.
        if (HWND inner = GetWindow(h, GW_CHILD)) h = inner;
        ppdui::ui::AdvanceClock(600);
        ppdui::ui::Click(h, POINT{2, 2});
        ppdui::ui::PumpMessages();
        SendMessageW(GetFocus(), EM_SETSEL, 0, -1);
        ppdui::ui::TypeText(ppdui::ToUtf16(Rest(in)));
    }

    void VerbKey(const std::string&, std::istringstream& in) {
        std::string name, mod;
        in >> name;
        bool shift = false, ctrl = false, alt = false;
        while (in >> mod) {
            shift |= mod == "shift";
            ctrl |= mod == "ctrl";
            alt |= mod == "alt";
        }
        ppdui::ui::PressKey(KeyCode(name), shift, ctrl, alt);
    }

    void VerbAccess(const std::string&, std::istringstream& in) {
        std::string letter;
        in >> letter;
        ppdui::ui::PressKey(KeyCode(letter), false, false, true);
    }

    void VerbMouse(const std::string&, std::istringstream& in) {
        std::string action;
        in >> action;
        HWND h = Item(in);
        POINT p{};
        if (!(in >> p.x >> p.y)) throw Failed{"point expected"};
        ClientToScreen(h, &p);
        if (action == "move") {
            ppdui::ui::MouseMove(p);
        } else if (action == "down" || action == "up") {
            ppdui::ui::MouseButton(0, action == "down", p);
        } else if (action == "wheel") {
            int notches = 0;
            if (!(in >> notches)) throw Failed{"notches expected"};
            ppdui::ui::MouseWheel(notches * WHEEL_DELTA, p);
        } else {
            throw Failed{"unknown mouse action '" + action + "'"};
        }
    }

    void VerbWait(const std::string&, std::istringstream& in) {
        unsigned ms = 0;
        in >> ms;
        Pause(ms);
    }

    void VerbAnswer(const std::string&, std::istringstream& in) {
        std::string b;
        in >> b;
        static const std::pair<const char*, int> ids[] = {
            {"ok", IDOK},       {"cancel", IDCANCEL},
            {"yes", IDYES},     {"no", IDNO},
            {"retry", IDRETRY}, {"ignore", IDIGNORE},
            {"abort", IDABORT}, {"wait", ppdui::ui::kHoldMessageBox}};
        int id = 0;
        for (auto& [n, v] : ids)
            if (b == n) id = v;
        if (!id) throw Failed{"unknown button '" + b + "'"};
        ppdui::ui::QueueMessageBoxAnswer(id);
        ++answersQueued_;
    }

    void VerbPageTab(const std::string&, std::istringstream& in) { Page(Rest(in)); }

    void VerbSheetButton(const std::string& verb, std::istringstream&) { Button(verb); }

    void VerbUntil(const std::string&, std::istringstream& in) {
        unsigned ms = 0;
        if (!(in >> ms)) throw Failed{"time expected"};
        // The control is looked for again each time: it may be on a page that is
        // yet to come to the front.
        const std::string id = Rest(in);
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (unsigned waited = 0;; waited += 10) {
            Pause(10);
            try {
                std::istringstream words(id);
                HWND h = Item(words);
                std::string what;
                words >> what;
                Expect(h, what, Rest(words));
                break;
            } catch (const Failed&) {
                bool over =
                    options_.realTime ? std::chrono::steady_clock::now() >= end : waited >= ms;
                if (over) throw;
            }
        }
    }

    void VerbExpectLine(const std::string&, std::istringstream& in) {
        ppdui::ui::PumpMessages();
        std::streampos start = in.tellg();
        std::string word;
        in >> word;
        if (word == "window") {
            HWND window = GetActiveWindow() ? GetActiveWindow() : options_.home;
            const std::string want = Rest(in), got = Text(window);
            if (got != want) throw Failed{"expected window '" + want + "', found '" + got + "'"};
        } else if (word == "message") {
            const auto boxes = ppdui::ui::MessageBoxes();
            const std::string want = Rest(in);
            const std::string got = boxes.size() > boxesBefore_ ? ppdui::ToUtf8(boxes.back().text)
                                                                : std::string("(no message box)");
            if (got != want) throw Failed{"expected message '" + want + "', found '" + got + "'"};
        } else if (word == "cursor") {
            const std::string want = Rest(in);
            if (want != "wait" && want != "arrow") throw Failed{"cursor wait|arrow expected"};
            const HCURSOR cursor = GetCursor();
            const std::string got = cursor == LoadCursorW(nullptr, IDC_WAIT)    ? "wait"
                                    : cursor == LoadCursorW(nullptr, IDC_ARROW) ? "arrow"
                                                                                : "other";
            if (got != want) throw Failed{"expected cursor '" + want + "', found '" + got + "'"};
        } else {
            in.clear();
            in.seekg(start);
            HWND h = Item(in);
            std::string what;
            in >> what;
            Expect(h, what, Rest(in));
        }
    }

    void VerbDump(const std::string&, std::istringstream&) {
        ppdui::ui::PumpMessages();
        auto d = DumpWindow(Target());
        if (options_.onDump) {
            options_.onDump(d);
        } else if (options_.json) {
            std::printf("%s\n", d.dump(2).c_str());
        } else {
            for (const auto& c : d["controls"])
                std::printf("%5d %-10s %s\n", c["id"].get<int>(),
                            c["class"].get<std::string>().c_str(),
                            c["text"].get<std::string>().c_str());
        }
        std::fflush(stdout);  // a program reading the pipe sees each dump as it comes
    }

    void VerbSnapshot(const std::string&, std::istringstream& in) {
        ppdui::ui::PumpMessages();
        std::string file, what;
        if (!(in >> file)) throw Failed{"file name expected"};
        in >> what;
        if (!what.empty() && what != "screen") throw Failed{"unknown snapshot '" + what + "'"};
        HWND active = GetActiveWindow();
        HWND window = what == "screen" ? nullptr : active ? active : options_.home;
        std::string error;
        if (!ppdui::display::Snapshot(window, file, &error)) throw Failed{error};
    }

    std::vector<std::string> lines_;
    ScriptOptions options_;
    std::size_t next_ = 0;
    std::size_t boxesBefore_;
    std::size_t answersQueued_ = 0;
};

const Runner::Verb Runner::kVerbs[] = {
    {{"click", "dblclick"},
     "  click ID | dblclick ID          click a control in its middle\n",
     &Runner::VerbClick},
    {{"select"},
     "  select ID TEXT | select ID #N   pick a list or combo box item by text or index\n",
     &Runner::VerbSelectItem},
    {{"type"},
     "  type ID TEXT                    click into a control and type\n",
     &Runner::VerbType},
    {{"key"},
     "  key NAME [shift] [ctrl] [alt]   tab, enter, escape, space, up, down, left, right,\n"
     "                                  home, end, pageup, pagedown, f1, f4, delete, back,\n"
     "                                  or a letter\n",
     &Runner::VerbKey},
    {{"access"},
     "  access LETTER                   Alt and the letter (an access key)\n",
     &Runner::VerbAccess},
    {{"mouse"},
     "  mouse move|down|up ID X Y       the mouse at a point of a control\n"
     "  mouse wheel ID X Y N            the wheel turned N notches there (up: N > 0)\n",
     &Runner::VerbMouse},
    {{"wait"},
     "  wait MS                         advance the clock (on the display: wait that long)\n",
     &Runner::VerbWait},
    {{"answer"},
     "  answer ok|cancel|yes|no|retry|ignore|abort   the next message box's button; a\n"
     "                                  message box with no answer queued fails the script\n"
     "  answer wait                     the next message box stays up for the lines after\n"
     "                                  it (they act on it: ok, cancel, click, snapshot)\n",
     &Runner::VerbAnswer},
    {{"page"},
     "  page NAME|N                     click the sheet's tab of that text or index (from 0)\n",
     &Runner::VerbPageTab},
    {{"ok", "cancel", "apply"},
     "  ok | cancel | apply             the sheet's (or the dialog's) button\n",
     &Runner::VerbSheetButton},
    {{"expect"},
     "  expect ID text|checked|enabled|visible|selection VALUE\n"
     "                                  (VALUE in double quotes takes \\t \\r \\n \\\" \\\\)\n"
     "  expect ID pixel X Y #RRGGBB     a point of the control as it was last painted\n"
     "  expect window TEXT              the caption of the window in front\n"
     "  expect message TEXT             the text of the last message box shown\n"
     "  expect cursor wait|arrow        the mouse cursor shown\n",
     &Runner::VerbExpectLine},
    {{"until"},
     "  until MS ID text|checked|enabled|visible|selection VALUE\n"
     "                                  wait up to MS for it to hold, else fail as expect\n",
     &Runner::VerbUntil},
    {{"dump"},
     "  dump                            every control of the window in front, hidden ones\n"
     "                                  included (JSON with --json)\n",
     &Runner::VerbDump},
    {{"snapshot"},
     "  snapshot FILE.png [screen]      the active window (or every window, composed as on a\n"
     "                                  screen) as a PNG picture\n",
     &Runner::VerbSnapshot},
};

void Runner::Run(const std::string& verb, std::istringstream& in) {
    for (const Verb& v : kVerbs)
        for (const char* name : v.names)
            if (name && verb == name) return (this->*v.run)(verb, in);
    throw Failed{"unknown command '" + verb + "'"};
}

}  // namespace

std::string ScriptLinesHelp() {
    std::string help = kScriptHelpHead;
    for (const Runner::Verb& v : Runner::kVerbs)
        help += v.help;
    return help + kScriptHelpTail;
}

HWND ForegroundTarget(HWND home) {
    HWND window = GetActiveWindow();
    if (!window) window = home;
    if (SheetTabs(window)) {
        auto page = reinterpret_cast<HWND>(SendMessageW(window, PSM_GETCURRENTPAGEHWND, 0, 0));
        if (page && IsChild(window, page)) return page;
    }
    return window;
}

nlohmann::ordered_json DumpWindow(HWND dialog) {
    nlohmann::ordered_json controls = nlohmann::ordered_json::array();
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        nlohmann::ordered_json j;
        std::string cls = ClassOf(c);
        DWORD style = static_cast<DWORD>(GetWindowLongPtrW(c, GWL_STYLE));
        j["id"] = GetDlgCtrlID(c);
        j["class"] = cls;
        j["text"] = Text(c);
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08X", style);
        j["style"] = hex;
        RECT r;
        GetWindowRect(c, &r);
        j["rect"] = {r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
        j["enabled"] = IsWindowEnabled(c) != 0;
        j["visible"] = IsWindowVisible(c) != 0;
        if (cls == "Button") {
            DWORD type = style & BS_TYPEMASK;
            if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON && type != BS_GROUPBOX &&
                type != BS_OWNERDRAW)
                j["checked"] = SendMessageW(c, BM_GETCHECK, 0, 0);
            // Drawn last by its owner for a focus or selection change, it may show
            // otherwise than a full repaint draws it.
            if (type == BS_OWNERDRAW) j["drawnForChange"] = ppdui::ui::OwnerDrawnForChange(c);
        }
        bool list = cls == "ListBox", combo = cls == "ComboBox";
        if (list || combo) {
            j["selection"] = SendMessageW(c, list ? LB_GETCURSEL : CB_GETCURSEL, 0, 0);
            nlohmann::ordered_json items = nlohmann::ordered_json::array();
            LRESULT n = SendMessageW(c, list ? LB_GETCOUNT : CB_GETCOUNT, 0, 0);
            for (LRESULT i = 0; i < n; ++i) {
                WCHAR buf[256] = {};
                if (SendMessageW(c, list ? LB_GETTEXTLEN : CB_GETLBTEXTLEN, static_cast<WPARAM>(i),
                                 0) < 255)
                    SendMessageW(c, list ? LB_GETTEXT : CB_GETLBTEXT, static_cast<WPARAM>(i),
                                 reinterpret_cast<LPARAM>(buf));
                items.push_back(ppdui::ToUtf8(buf));
            }
            j["items"] = items;
        }
        if (cls == "Edit") {
            DWORD a = 0, b = 0;
            SendMessageW(c, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
            j["selection"] = {a, b};
        }
        if (cls == "ScrollBar") j["position"] = GetScrollPos(c, SB_CTL);
        controls.push_back(j);
    }
    nlohmann::ordered_json d;
    d["caption"] = Text(dialog);
    d["origin"] = {origin.x, origin.y};  // of the client area on the screen
    d["controls"] = controls;
    // A sheet's page also tells where the sheet's tabs are, in the same coordinates.
    HWND sheet = GetParent(dialog);
    if (HWND tabs = SheetTabs(sheet)) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        POINT tabOrigin{0, 0};
        ClientToScreen(tabs, &tabOrigin);
        const int count = static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            WCHAR text[128] = {};
            TCITEMW item{TCIF_TEXT, 0, 0, text, 128, -1, 0};
            SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(&item));
            RECT r{};
            SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(&r));
            const int dx = tabOrigin.x - origin.x, dy = tabOrigin.y - origin.y;
            list.push_back({{"text", ppdui::ToUtf8(text)},
                            {"rect", {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}}});
        }
        d["sheet"] = {{"caption", Text(sheet)}, {"tabs", list}};
    }
    return d;
}

std::vector<std::string> ReadScript(const std::string& path) {
    const std::vector<std::uint8_t> bytes = ReadInputFile(path, "the script");
    std::istringstream file(std::string(bytes.begin(), bytes.end()));
    std::vector<std::string> lines;
    for (std::string l; std::getline(file, l);)
        lines.push_back(l);
    return lines;
}

std::string RunScript(std::vector<std::string> lines, const ScriptOptions& options,
                      const std::function<void(const std::function<bool()>& step)>& body) {
    Runner runner(std::move(lines), options);
    // A box the script gave no answer fails the script while it is still up; the
    // failure then cancels it, so its default button is never taken.
    struct UnansweredBoxesWait {
        explicit UnansweredBoxesWait(bool on) : on_(on) {
            if (on_) ppdui::ui::SetUnansweredMessageBoxesWait(true);
        }
        ~UnansweredBoxesWait() {
            if (on_) ppdui::ui::SetUnansweredMessageBoxesWait(false);
        }
        bool on_;
    } boxesWait(!options.realTime);
    std::string failure;
    bool done = false;
    std::function<bool()> step = [&] {
        if (!failure.empty() || done) return false;
        try {
            if (runner.Step()) return true;
            done = true;
            return false;
        } catch (const Failed& f) {
            failure = "line " + std::to_string(runner.line()) + ": " + f.message;
            return false;
        }
    };
    HWND cancelled = nullptr;
    ppdui::ui::SetIdleHandler([&] {
        if (step()) return true;
        // A window still open in front of the home window at the end of the script
        // (or after a failure) is cancelled, unless a person is there to close it. A
        // window that stays after its Cancel (a Yes/No message box has none) is ended
        // as a dialog with IDCANCEL.
        if (HWND active = GetActiveWindow();
            !options.realTime && active && active != options.home) {
            if (active == cancelled) {
                EndDialog(active, IDCANCEL);
                cancelled = nullptr;
            } else {
                PostMessageW(active, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                cancelled = active;
            }
            return true;
        }
        return false;
    });
    body(step);
    ppdui::ui::SetIdleHandler(nullptr);
    if (failure.empty()) {
        // A message box shown after the last line still needed its answer.
        try {
            runner.CheckMessageBoxes();
        } catch (const Failed& f) {
            failure = "after the last line: " + f.message;
        }
    }
    return failure;
}

}  // namespace host
