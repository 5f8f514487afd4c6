// The rasters of top-level windows, the device contexts of windows on them, the
// display hooks of the window system, snapshots and the frontend on the display.
#include <algorithm>
#include <map>
#include <mutex>

#include "display/frontend_loader.h"
#include "gdi/surface.h"
#include "internal/window_hooks.h"
#include "paint/look.h"
#include "platform/display.h"
#include "platform/gdi.h"
#include "platform/ui_driver.h"
#include "platform/window.h"
#include "window/metrics.h"
#include "window/window_state.h"

namespace ppdui::display {

void PaintStandardControl(HWND hwnd, HDC dc, platform::window::ControlKind kind, HBRUSH background);
int EditPositionAt(HWND hwnd, POINT at);
void PaintWindowFrame(HWND hwnd);

namespace {

// Rasters() keeps one of these per top-level window. The raster is shared, so a ShownWindow that
// still holds the old one keeps valid pixels after RasterFor has put a new one in its place.
struct TopRaster {
    std::shared_ptr<gdi::Raster> raster;
    RECT rect{};
};

std::mutex& Mutex() {
    static auto* m = new std::mutex();
    return *m;
}
std::map<HWND, TopRaster>& Rasters() {
    static auto* rasters = new std::map<HWND, TopRaster>();
    return *rasters;
}
LoadedFrontend& Frontend() {
    static auto* f = new LoadedFrontend();
    return *f;
}

RECT ScreenRect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

// The raster of a top-level window, made or resized to its window rectangle.
std::shared_ptr<gdi::Raster> RasterFor(HWND top, const RECT& rect) {
    std::lock_guard lock(Mutex());
    TopRaster& t = Rasters()[top];
    // An empty or inverted rectangle still gets a raster of one pixel by one.
    int w = std::max<int>(1, rect.right - rect.left), h = std::max<int>(1, rect.bottom - rect.top);
    // Only a change of size makes a new raster, filled with the button face colour; the old pixels
    // are not carried over. A 300 by 200 window moved from (10,10) to (50,60) keeps its raster and
    // just has its rectangle updated.
    if (!t.raster || t.raster->width != w || t.raster->height != h) {
        auto r = std::make_shared<gdi::Raster>();
        r->Allocate(w, h, gdi::ToPixel(GetSysColor(COLOR_BTNFACE)));
        t.raster = r;
    }
    t.rect = rect;
    return t.raster;
}

// A window placed in its parent's client area (not a top-level window, owned or not).
bool PlacedInParent(HWND hwnd) {
    return (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) && GetParent(hwnd);
}

HDC WindowDc(HWND hwnd, bool whole) {
    if (!hwnd) {
        // The screen: a context that draws nowhere but makes colour bitmaps.
        auto r = std::make_shared<gdi::Raster>();
        r->Allocate(1, 1, 0);
        return gdi::CreateSurfaceDC(r, POINT{0, 0}, gdi::Region());
    }
    HWND top = GetAncestor(hwnd, GA_ROOT);
    if (!top) top = hwnd;
    RECT topRect = ScreenRect(top);
    RECT own = ScreenRect(hwnd);
    POINT origin{own.left, own.top};
    RECT area{0, 0, own.right - own.left, own.bottom - own.top};
    if (!whole) {
        origin = POINT{0, 0};
        ClientToScreen(hwnd, &origin);
        GetClientRect(hwnd, &area);
    }
    gdi::Region clip(area);
    // Ancestors' client areas limit what a child can draw on; an owned top-level
    // window (a dialog, a message box) is not limited by its owner.
    for (HWND w = hwnd, a = nullptr; PlacedInParent(w); w = a) {
        a = GetParent(w);
        RECT c{};
        GetClientRect(a, &c);
        POINT o{0, 0};
        ClientToScreen(a, &o);
        clip.IntersectRect(RECT{o.x - origin.x, o.y - origin.y, o.x - origin.x + c.right,
                                o.y - origin.y + c.bottom});
    }
    auto raster = RasterFor(top, topRect);
    return gdi::CreateSurfaceDC(raster, POINT{origin.x - topRect.left, origin.y - topRect.top},
                                clip);
}

void ReleaseWindowDc(HWND, HDC dc) {
    DeleteDC(dc);
}

// Without a brush the button face colour is used.
void EraseBackground(HWND hwnd, HDC dc, HBRUSH brush) {
    RECT r{};
    GetClientRect(hwnd, &r);
    FillRect(dc, &r, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
}

void WindowChanged(HWND hwnd) {
    if (!IsWindow(hwnd)) {
        std::lock_guard lock(Mutex());
        Rasters().erase(hwnd);
        return;
    }
    if (!PlacedInParent(hwnd)) RasterFor(hwnd, ScreenRect(hwnd));
}

// Children in painting order: from the bottom of the z-order up, as the paint cycle
// paints them.
std::vector<HWND> ChildrenInPaintOrder(HWND parent) {
    std::vector<HWND> kids;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        kids.push_back(c);
    std::reverse(kids.begin(), kids.end());
    return kids;
}

void RepaintTree(HWND hwnd) {
    if (!IsWindowVisible(hwnd)) return;
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    PaintWindowFrame(hwnd);
    for (HWND child : ChildrenInPaintOrder(hwnd))
        RepaintTree(child);
}

// Frames drawn on every visible window before it is shown.
void RefreshFrames(HWND hwnd) {
    if (!IsWindowVisible(hwnd)) return;
    PaintWindowFrame(hwnd);
    for (HWND child : ChildrenInPaintOrder(hwnd))
        RefreshFrames(child);
}

// Runs the paint cycle of the window's tree now, in its painting order.
void UpdateTree(HWND top) {
    for (HWND h : platform::window::PaintOrder(top))
        UpdateWindow(h);
}

// Leaves the image untouched and returns false when the window has no raster yet.
bool CopyRaster(HWND top, Image& image) {
    std::lock_guard lock(Mutex());
    auto it = Rasters().find(top);
    if (it == Rasters().end() || !it->second.raster) return false;
    const gdi::Raster& r = *it->second.raster;
    image.width = r.width;
    image.height = r.height;
    image.pixels.resize(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height));
    // Row() finds each source row, while the image is packed from the top down without padding:
    // row 2 of a 300 pixel wide raster starts at pixel 600.
    for (int y = 0; y < r.height; ++y)
        std::copy_n(r.Row(y), r.width,
                    image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * r.width);
    return true;
}

void Present() {
    std::vector<ShownWindow> shown;
    std::vector<HWND> tops = VisibleTopLevel();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        RefreshFrames(*it);
        ShownWindow s;
        s.key = reinterpret_cast<std::uintptr_t>(*it);
        HWND owner = GetWindow(*it, GW_OWNER);
        s.owner = reinterpret_cast<std::uintptr_t>(owner ? GetAncestor(owner, GA_ROOT) : nullptr);
        s.active = GetActiveWindow() == *it;
        s.noActivate = (GetWindowLongPtrW(*it, GWL_EXSTYLE) & WS_EX_NOACTIVATE) != 0;
        s.screen = ScreenRect(*it);
        WCHAR title[256] = {};
        GetWindowTextW(*it, title, 256);
        s.title = title;
        s.raster = RasterFor(*it, s.screen);
        shown.push_back(s);
    }
    // The platform's wait cursor shows as the display's own.
    const Pointer pointer = GetCursor() && GetCursor() == LoadCursorW(nullptr, IDC_WAIT)
                                ? Pointer::kWait
                                : Pointer::kArrow;
    Frontend().Present(shown, pointer);
}

// Goes through PumpDisplay, so whatever was drawn since the last wait is shown before this one
// begins.
bool WaitForInput(unsigned timeoutMs) {
    if (!Frontend().Running()) return false;
    return PumpDisplay(timeoutMs);
}

// The font of a dialog template and the base units it gives: the average width of
// the Latin letters and the character cell height.
HFONT DialogFont(const WCHAR* face, WORD points, WORD weight, BYTE italic, int* baseX, int* baseY) {
    LOGFONTW lf{};
    // A negative height asks for the character height without internal leading. Adding 36, half of
    // 72, rounds to the nearest pixel: at 96 pixels per inch, 8 points give (768 + 36) / 72 = 11.
    lf.lfHeight = -((points * gdi::kPixelsPerInch + 36) / 72);
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfCharSet = DEFAULT_CHARSET;
    // Stops one short of the array, whose zeroed last element then ends the name. A null face
    // leaves the name empty.
    for (int i = 0; face && face[i] && i < LF_FACESIZE - 1; ++i)
        lf.lfFaceName[i] = face[i];
    HFONT font = CreateFontIndirectW(&lf);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    static const char16_t kLetters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE size{};
    GetTextExtentPoint32W(dc, kLetters, 52, &size);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    // The 52 letters divided by 26 give twice the average width, and the last step halves that,
    // rounding up: a total of 338 gives 13, then 7.
    if (baseX) *baseX = (size.cx / 26 + 1) / 2;
    if (baseY) *baseY = tm.tmHeight;
    return font;
}

// The hooks; waiting for input exists only while windows are shown on a display,
// so that headless message boxes take their default answers.
platform::window::DisplayHooks MakeHooks(bool showing) {
    platform::window::DisplayHooks hooks;
    hooks.windowDc = WindowDc;
    hooks.releaseDc = ReleaseWindowDc;
    hooks.limitClip = [](HDC dc, const RECT& r) { gdi::LimitSurfaceClip(dc, r); };
    hooks.paintControl = PaintStandardControl;
    hooks.editPositionAt = EditPositionAt;
    hooks.eraseBackground = EraseBackground;
    hooks.dialogFont = DialogFont;
    hooks.waitForInput = showing ? WaitForInput : nullptr;
    hooks.windowChanged = WindowChanged;
    return hooks;
}

// Runs during static initialisation, so windows can be drawn and captured without StartShowing
// ever being called.
const bool kHooksInstalled = [] {
    platform::window::SetDisplayHooks(MakeHooks(false));
    return true;
}();

}  // namespace

// The callback captures nothing, since EnumWindows takes a plain function pointer; the vector
// travels through the LPARAM.
std::vector<HWND> VisibleTopLevel() {
    std::vector<HWND> tops;  // first is on top
    EnumWindows(
        [](HWND h, LPARAM p) {
            if (IsWindowVisible(h)) reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&tops));
    return tops;
}

bool WindowImage(HWND top, Image& image) {
    if (!IsWindow(top)) return false;
    RasterFor(top, ScreenRect(top));
    RepaintTree(top);
    // What painting asked to be painted again (a picture redrawing another on top).
    UpdateTree(top);
    return CopyRaster(top, image);
}

bool PaintedImage(HWND top, Image& image) {
    if (!IsWindow(top)) return false;
    RasterFor(top, ScreenRect(top));
    RefreshFrames(top);
    return CopyRaster(top, image);
}

bool ScreenImage(Image& image) {
    std::vector<HWND> tops = VisibleTopLevel();
    if (tops.empty()) return false;
    RECT bounds = ScreenRect(tops.front());
    for (HWND h : tops)
        UnionRect(&bounds, &bounds, std::array<RECT, 1>{ScreenRect(h)}.data());
    image.width = bounds.right - bounds.left;
    image.height = bounds.bottom - bounds.top;
    image.pixels.assign(
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height),
        gdi::ToPixel(GetSysColor(COLOR_DESKTOP)));
    // Copying from the lowest window up lets the upper ones overwrite what they cover. With
    // bounds.left at -20 and a window at 30, its column 5 goes to image column 55. The range tests
    // drop pixels outside the bounds, as when an empty window still has a raster of one pixel.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        Image one;
        if (!WindowImage(*it, one)) continue;
        RECT r = ScreenRect(*it);
        for (int y = 0; y < one.height; ++y) {
            int ty = r.top - bounds.top + y;
            if (ty < 0 || ty >= image.height) continue;
            for (int x = 0; x < one.width; ++x) {
                int tx = r.left - bounds.left + x;
                if (tx < 0 || tx >= image.width) continue;
                image.pixels[static_cast<std::size_t>(ty) * image.width + tx] =
                    one.pixels[static_cast<std::size_t>(y) * one.width + x];
            }
        }
    }
    return true;
}

// A null window asks for all visible top-level windows in one picture.
bool Snapshot(HWND hwnd, const std::string& path, std::string* error) {
    Image image;
    bool ok = hwnd ? WindowImage(hwnd, image) : ScreenImage(image);
    if (!ok) {
        if (error) *error = hwnd ? "no such window" : "no window is shown";
        return false;
    }
    return WritePng(path, image, error);
}

bool StartShowing(std::string* error) {
    if (!Frontend().Start(error)) return false;
    // Windows are placed (centred) on the display's own screen.
    if (DisplayArea area; Frontend().Area(&area)) {
        platform::window::Screen screen;
        screen.width = area.bounds.right - area.bounds.left;
        screen.height = area.bounds.bottom - area.bounds.top;
        screen.work = area.usable;
        platform::window::SetScreen(screen);
    }
    platform::window::SetDisplayHooks(MakeHooks(true));
    for (HWND h : VisibleTopLevel())
        RepaintTree(h);
    Present();
    return true;
}

void StopShowing() {
    // The waiting hook is withdrawn before the frontend it relies on stops.
    platform::window::SetDisplayHooks(MakeHooks(false));
    Frontend().Stop();
}

bool Showing() {
    return Frontend().Running();
}

bool PumpDisplay(unsigned timeoutMs) {
    if (!Frontend().Running()) return false;
    Present();
    InputSink sink;
    sink.move = [](POINT p) { ui::MouseMove(p); };
    sink.button = [](int b, bool down, POINT p) { ui::MouseButton(b, down, p); };
    sink.wheel = [](int delta, POINT p) { ui::MouseWheel(delta, p); };
    sink.key = [](int vk, bool down) { ui::Key(vk, down); };
    sink.character = [](char16_t c) { ui::TypeChar(c); };
    sink.close = [](std::uintptr_t key) {
        HWND h = reinterpret_cast<HWND>(key);
        if (h && IsWindow(h)) PostMessageW(h, WM_CLOSE, 0, 0);
    };
    sink.moved = [](std::uintptr_t key, POINT at) {
        HWND h = reinterpret_cast<HWND>(key);
        if (h && IsWindow(h))
            SetWindowPos(h, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    // The display gave a window the keyboard: it becomes active, or, while a modal
    // dialog keeps it disabled, the dialog does.
    sink.focused = [](std::uintptr_t key) {
        HWND h = reinterpret_cast<HWND>(key);
        if (!h || !IsWindow(h)) return;
        HWND popup = IsWindowEnabled(h) ? nullptr : platform::window::EnabledOwnedPopup(h);
        HWND activate = popup ? popup : IsWindowEnabled(h) ? h : nullptr;
        if (activate && GetActiveWindow() != activate) {
            SetWindowPos(activate, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            SetActiveWindow(activate);
        }
    };
    return Frontend().Pump(timeoutMs, sink);
}

}  // namespace ppdui::display
