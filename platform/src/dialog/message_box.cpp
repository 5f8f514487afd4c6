// Message boxes: a modal dialog with the text, an icon and the buttons of the type.
// Every box shown is recorded; a queued answer (or, without a display, the default
// button) is clicked as a person would click it.
#include <algorithm>
#include <deque>
#include <mutex>

#include "dialog/dialog_state.h"
#include "internal/window_hooks.h"
#include "platform/dialog_source.h"
#include "platform/gdi.h"
#include "platform/text.h"
#include "platform/ui_driver.h"

namespace platform::dialog {
namespace {

struct Button {
    int id;
    const char16_t* text;
};

std::vector<Button> ButtonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {{IDOK, u"OK"}, {IDCANCEL, u"Cancel"}};
        case MB_ABORTRETRYIGNORE:
            return {{IDABORT, u"&Abort"}, {IDRETRY, u"&Retry"}, {IDIGNORE, u"&Ignore"}};
        case MB_YESNOCANCEL:
            return {{IDYES, u"&Yes"}, {IDNO, u"&No"}, {IDCANCEL, u"Cancel"}};
        case MB_YESNO:
            return {{IDYES, u"&Yes"}, {IDNO, u"&No"}};
        case MB_RETRYCANCEL:
            return {{IDRETRY, u"&Retry"}, {IDCANCEL, u"Cancel"}};
        case MB_CANCELTRYCONTINUE:
            return {{IDCANCEL, u"Cancel"}, {IDTRYAGAIN, u"&Try Again"}, {IDCONTINUE, u"&Continue"}};
    }
    return {{IDOK, u"OK"}};
}

struct Shown {
    std::mutex mutex;
    std::deque<int> answers;
    std::vector<ppdui::ui::MessageBoxRecord> records;
    bool waitUnanswered = false;  // a box without an answer stays up
};

Shown& Boxes() {
    static Shown s;
    return s;
}

// The text field's identifier (the icon has the usual static one).
constexpr int kTextId = 0xFFFE;

struct BoxData {
    UINT type;
    int defaultId;
    std::size_t record;
};

// Moves a child by (dx, dy) in its parent's client area.
void Shift(HWND box, HWND child, int dx, int dy) {
    RECT r{};
    GetWindowRect(child, &r);
    POINT at{r.left, r.top};
    ScreenToClient(box, &at);
    SetWindowPos(child, nullptr, at.x + dx, at.y + dy, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool IsButton(HWND h) {
    WCHAR cls[8] = {};
    GetClassNameW(h, cls, 8);
    return std::u16string_view(cls) == u"Button";
}

// The text measured in its font, wrapped at three quarters of the screen's width:
// the text field takes the size it needs and the box grows to hold it, the buttons
// kept centred below it (the template's sizes are an estimate from the number of
// characters). Without a drawing side nothing is measured and the estimate stays.
void FitText(HWND box, HWND text) {
    HDC dc = GetDC(text);
    if (!dc) return;
    WCHAR body[4096] = {};
    const int length = GetWindowTextW(text, body, 4096);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)));
    RECT need{0, 0, GetSystemMetrics(SM_CXSCREEN) * 3 / 4, 0};
    DrawTextW(dc, body, length, &need, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, old);
    ReleaseDC(text, dc);
    RECT field{}, client{}, frame{};
    GetWindowRect(text, &field);
    POINT at{field.left, field.top};
    ScreenToClient(box, &at);
    GetClientRect(box, &client);
    GetWindowRect(box, &frame);
    const int margin = static_cast<int>(client.right) - (at.x + (field.right - field.left));
    const int width = std::max<int>(need.right + 2, field.right - field.left);
    const int height = std::max<int>(need.bottom, field.bottom - field.top);
    const int grow = std::max<int>(0, at.x + width + margin - client.right);
    const int down = height - (field.bottom - field.top);
    SetWindowPos(text, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (grow == 0 && down == 0) return;
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (IsButton(c)) Shift(box, c, grow / 2, down);
    SetWindowPos(box, nullptr, frame.left - grow / 2, frame.top - down / 2,
                 frame.right - frame.left + grow, frame.bottom - frame.top + down,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK BoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG: {
            auto* data = reinterpret_cast<BoxData*>(lParam);
            SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
            if (HWND text = GetDlgItem(hwnd, kTextId)) FitText(hwnd, text);
            int answer = 0;
            bool wait = false;
            {
                std::lock_guard lock(Boxes().mutex);
                if (!Boxes().answers.empty()) {
                    answer = Boxes().answers.front();
                    Boxes().answers.pop_front();
                }
                wait = Boxes().waitUnanswered;
            }
            // A held box stays up for what comes after (a script's later lines).
            if (answer == ppdui::ui::kHoldMessageBox) {
                answer = 0;
                wait = true;
            }
            if (!answer && !wait && !window::Hooks().waitForInput) answer = data->defaultId;
            if (answer) {
                HWND button = GetDlgItem(hwnd, answer);
                if (!button) button = GetDlgItem(hwnd, data->defaultId);
                PostMessageW(button, BM_CLICK, 0, 0);
            }
            SetDialogFocus(hwnd, GetDlgItem(hwnd, data->defaultId));
            return FALSE;
        }
        case WM_COMMAND: {
            int id = LOWORD(wParam);
            auto* data = reinterpret_cast<BoxData*>(GetWindowLongPtrW(hwnd, DWLP_USER));
            bool hasCancel = GetDlgItem(hwnd, IDCANCEL) != nullptr;
            // Escape and closing end the box only when it has a Cancel button (or is
            // a plain OK box).
            if (id == IDCANCEL && !hasCancel) {
                if ((data->type & MB_TYPEMASK) != MB_OK) return TRUE;
                id = IDOK;
            }
            if (id == IDHELP) {
                HELPINFO info{sizeof(HELPINFO), HELPINFO_WINDOW, IDHELP, hwnd, 0, {0, 0}};
                if (HWND owner = GetWindow(hwnd, GW_OWNER))
                    SendMessageW(owner, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
                return TRUE;
            }
            if (!GetDlgItem(hwnd, id)) return TRUE;
            EndDialog(hwnd, id);
            return TRUE;
        }
    }
    return FALSE;
}

}  // namespace
}  // namespace platform::dialog

using namespace platform::dialog;

extern "C" int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    std::u16string body(ppdui::WideView(text));
    std::u16string title = caption ? std::u16string(ppdui::WideView(caption)) : u"Error";
    std::vector<Button> buttons = ButtonsOf(type);
    if (type & MB_HELP) buttons.push_back({IDHELP, u"Help"});
    std::size_t defIndex = std::min<std::size_t>((type & MB_DEFMASK) >> 8, buttons.size() - 1);

    // Layout in dialog units: the text's lines, the icon at the left, buttons below.
    std::size_t lines = 1, longest = 0, current = 0;
    for (char16_t c : body) {
        if (c == u'\n') {
            ++lines;
            current = 0;
        } else {
            longest = std::max(longest, ++current);
        }
    }
    bool icon = type & MB_ICONMASK;
    short textX = icon ? 40 : 10;
    short textW = static_cast<short>(std::clamp<std::size_t>(longest * 4 + 8, 40, 400));
    short textH = static_cast<short>(lines * 8 + 2);
    short buttonsW = static_cast<short>(buttons.size() * 55 - 5);
    short width = static_cast<short>(std::max<int>(textX + textW + 10, buttonsW + 20));
    short buttonY = static_cast<short>(std::max<int>(textH, icon ? 24 : 0) + 18);

    ppdui::ui::DialogSource d;
    d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | WS_VISIBLE;
    d.caption = title;
    d.cx = width;
    d.cy = static_cast<short>(buttonY + 14 + 7);
    if (icon)
        d.items.push_back({u"Static", u"", static_cast<WORD>(32512 + ((type & MB_ICONMASK) >> 4)),
                           IDC_STATIC, WS_CHILD | WS_VISIBLE | SS_ICON, 0, 0, 10, 10, 21, 20});
    d.items.push_back({u"Static", body, 0, kTextId, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                       0, 0, textX, 10, textW, textH});
    short x = static_cast<short>((width - buttonsW) / 2);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        DWORD style =
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == defIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        if (i == 0) style |= WS_GROUP;
        d.items.push_back({u"Button", buttons[i].text, 0, buttons[i].id, style, 0, 0,
                           static_cast<short>(x + i * 55), buttonY, 50, 14});
    }
    std::vector<BYTE> bytes = ppdui::ui::BuildDialogTemplate(d);

    std::size_t record;
    {
        std::lock_guard lock(Boxes().mutex);
        record = Boxes().records.size();
        Boxes().records.push_back({title, body, type, 0});
    }
    BoxData data{type, buttons[defIndex].id, record};
    INT_PTR result =
        DialogBoxIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), owner,
                                BoxProc, reinterpret_cast<LPARAM>(&data));
    {
        std::lock_guard lock(Boxes().mutex);
        if (record < Boxes().records.size())
            Boxes().records[record].answer = static_cast<int>(result);
    }
    return result > 0 ? static_cast<int>(result) : 0;
}

namespace ppdui::ui {

void QueueMessageBoxAnswer(int buttonId) {
    std::lock_guard lock(Boxes().mutex);
    Boxes().answers.push_back(buttonId);
}

std::vector<MessageBoxRecord> MessageBoxes() {
    std::lock_guard lock(Boxes().mutex);
    return Boxes().records;
}

void SetUnansweredMessageBoxesWait(bool wait) {
    std::lock_guard lock(Boxes().mutex);
    Boxes().waitUnanswered = wait;
}

void ClearMessageBoxes() {
    std::lock_guard lock(Boxes().mutex);
    Boxes().records.clear();
    Boxes().answers.clear();
}

}  // namespace ppdui::ui
