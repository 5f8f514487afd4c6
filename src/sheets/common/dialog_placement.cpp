#include "sheets/common/dialog_placement.h"

#include <algorithm>

namespace sheets {
namespace {

constexpr int kMaxAncestors = 31;

LONG WidthOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r.right - r.left;
}

}  // namespace

HWND WidestAncestor(HWND owner) {
    if (!owner) return nullptr;
    HWND widest = owner;
    int levels = 0;
    for (HWND w = GetParent(owner); w; w = GetParent(w)) {
        if (++levels >= kMaxAncestors) return GetParent(owner);
        if (WidthOf(w) > WidthOf(widest)) widest = w;
    }
    return widest;
}

void PlaceDialogOver(HWND dialog, HWND over) {
    RECT own{};
    GetWindowRect(dialog, &own);
    const LONG width = own.right - own.left;
    const LONG height = own.bottom - own.top;
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT base = area;
    if (over) GetWindowRect(over, &base);
    LONG x = base.left + (base.right - base.left - width) / 2;
    LONG y = base.top + (base.bottom - base.top - height) * 2 / 5;
    x = std::max(area.left, std::min(x, area.right - width));
    y = std::max(area.top, std::min(y, area.bottom - height));
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace sheets
