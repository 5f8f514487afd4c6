#include "ui_layout_check.h"

#include <vector>

#include "platform/dialog.h"
#include "platform/display.h"
#include "platform/text.h"
#include "platform/window.h"

namespace host {
namespace {

std::string Describe(HWND h) {
    WCHAR cls[64] = {}, text[128] = {};
    GetClassNameW(h, cls, 64);
    GetWindowTextW(h, text, 128);
    std::string what = ppdui::ToUtf8(cls);
    if (GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD) what += " " + std::to_string(GetDlgCtrlID(h));
    if (text[0]) what += " \"" + ppdui::ToUtf8(text) + "\"";
    return what;
}

std::string Rect(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

bool Inside(const RECT& r, const RECT& area) {
    return r.left >= area.left && r.top >= area.top && r.right <= area.right &&
           r.bottom <= area.bottom;
}

// The visible children of `parent`, checked against its client area, and theirs.
void CheckChildren(HWND parent, std::string& found) {
    RECT client{};
    GetClientRect(parent, &client);
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!IsWindowVisible(c)) continue;
        RECT r{};
        GetWindowRect(c, &r);
        POINT a{r.left, r.top}, b{r.right, r.bottom};
        ScreenToClient(parent, &a);
        ScreenToClient(parent, &b);
        const RECT inParent{a.x, a.y, b.x, b.y};
        if (!Inside(inParent, client))
            found += Describe(c) + " at " + Rect(inParent) + " outside " + Describe(parent) + " " +
                     Rect(client) + "\n";
        CheckChildren(c, found);
    }
}

}  // namespace

std::string CheckLayout() {
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    std::string found;
    for (HWND top : ppdui::display::VisibleTopLevel()) {
        RECT r{};
        GetWindowRect(top, &r);
        if (!Inside(r, screen))
            found += Describe(top) + " at " + Rect(r) + " off the screen " + Rect(screen) + "\n";
        CheckChildren(top, found);
    }
    if (!found.empty()) found.pop_back();
    return found;
}

}  // namespace host
