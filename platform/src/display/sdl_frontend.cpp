#include "display/sdl_frontend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/text.h"

namespace ppdui::display {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// The few calls of the X library the frontend makes itself, found in the library the
// display already uses.
struct XCalls {
    using Handler = int (*)(Display*, XErrorEvent*);
    Handler (*setErrorHandler)(Handler) = nullptr;
    int (*putBackEvent)(Display*, XEvent*) = nullptr;
};

const XCalls& X() {
    static const XCalls calls = [] {
        XCalls c;
        // The library stays loaded with the display (SDL holds it too).
        if (void* x11 = SDL_LoadObject("libX11.so.6")) {
            c.setErrorHandler = reinterpret_cast<decltype(c.setErrorHandler)>(
                SDL_LoadFunction(x11, "XSetErrorHandler"));
            c.putBackEvent =
                reinterpret_cast<decltype(c.putBackEvent)>(SDL_LoadFunction(x11, "XPutBackEvent"));
        }
        return c;
    }();
    return calls;
}

// A window destroyed by another program makes the X server answer our next request
// on it with an error, which would end the process: such errors are ignored (the
// window's destruction is seen as its own event and closes the platform's window).
// The handler is installed before the display starts as well as after: the display
// puts back the handler it found when it stops, and closing its connections then
// reads the errors of requests made on a window already gone (the wake-up it sends
// to a window while it waits for events).
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

void IgnoreXErrors() {
    if (X().setErrorHandler) X().setErrorHandler(IgnoreXError);
}
#endif

struct XWindow {
    unsigned long window = 0;
    void* display = nullptr;
};

XWindow XWindowOf(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        return XWindow{static_cast<unsigned long>(info.info.x11.window), info.info.x11.display};
#else
    (void)window;
#endif
    return XWindow{};
}

// Before the display lets go of a window another program destroyed: hiding a window
// waits for the server to report it unmapped, which it never does for a window that
// no longer exists, so that report is put in the display's queue first (unused, it
// names a window the display no longer knows and is dropped).
void ReportUnmapped(const XWindow& gone) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (!gone.window || !gone.display || !X().putBackEvent) return;
    XEvent e{};
    e.xunmap.type = UnmapNotify;
    e.xunmap.display = static_cast<Display*>(gone.display);
    e.xunmap.event = gone.window;
    e.xunmap.window = gone.window;
    X().putBackEvent(static_cast<Display*>(gone.display), &e);
#else
    (void)gone;
#endif
}

}  // namespace

struct SdlFrontend::Shown {
    std::uintptr_t key = 0;
    std::uintptr_t owner = 0;
    XWindow x;          // the X window, when the display is an X server
    bool gone = false;  // destroyed by someone else: never drawn on again
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    RECT screen{};
    std::vector<std::uint32_t> presented;  // the pixels last presented
    std::vector<POINT> placed;             // positions asked of the display, not yet reported back
    std::u16string title;                  // the title last set
    bool exposed = true;                   // the display lost them: present again
    bool noActivate = false;               // gives the keyboard back when the display focuses it
    ~Shown() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (gone) ReportUnmapped(x);
        if (window) SDL_DestroyWindow(window);
    }
};

SdlFrontend::SdlFrontend() = default;

SdlFrontend::~SdlFrontend() {
    Stop();
}

bool SdlFrontend::Start(std::string* error) {
    if (started_) return true;
    // A click that gives a window the focus is a click too (SDL drops one that comes
    // within a few milliseconds of the focus otherwise, as on a slow or busy machine).
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SIGTERM and SIGINT keep their usual meaning: the program ends.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Without a display to talk to, say so at once rather than trying every video
    // driver (whose own complaints would mislead) or showing nowhere.
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool hasX11 = x11 && *x11;
    const bool hasWayland = wayland && *wayland;
    if (!(chosen && *chosen)) {
        if (!hasX11 && !hasWayland) {
            if (error) *error = "no display is available (DISPLAY is not set)";
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, hasX11 ? "x11" : "wayland");
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    if (hasX11 && !(chosen && *chosen && std::string(chosen) != "x11")) IgnoreXErrors();
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("no display is available (") + SDL_GetError() + ")";
        return false;
    }
    SDL_StartTextInput();
#if defined(SDL_VIDEO_DRIVER_X11)
    if (std::string(SDL_GetCurrentVideoDriver()) == "x11") {
        IgnoreXErrors();
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
        xButtons_ = true;
    }
#endif
    started_ = true;
    return true;
}

bool SdlFrontend::Area(DisplayArea* area) const {
    if (!started_ || !area) return false;
    SDL_Rect bounds, usable;
    if (SDL_GetDisplayBounds(0, &bounds) != 0) return false;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = bounds;
    area->bounds = RECT{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
    area->usable = RECT{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
    return true;
}

SdlFrontend::Shown* SdlFrontend::Find(std::uint32_t windowId) const {
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    for (const auto& s : shown_)
        if (w && s->window == w) return s.get();
    return nullptr;
}

void SdlFrontend::Stop() {
    if (!started_) return;
    shown_.clear();
    SDL_StopTextInput();
    // The video subsystem only: SDL_Quit would unload the display's libraries.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    started_ = false;
    xButtons_ = false;
    held_ = 0;
}

void SdlFrontend::Present(const std::vector<ShownWindow>& windows) {
    if (!started_) return;
    // Close the windows that are no longer shown.
    std::erase_if(shown_, [&](const std::unique_ptr<Shown>& s) {
        return std::none_of(windows.begin(), windows.end(),
                            [&](const ShownWindow& w) { return w.key == s->key; });
    });
    for (const ShownWindow& w : windows) {
        if (!w.raster || w.raster->width <= 0 || w.raster->height <= 0) continue;
        auto it = std::find_if(shown_.begin(), shown_.end(),
                               [&](const std::unique_ptr<Shown>& s) { return s->key == w.key; });
        Shown* s = it == shown_.end() ? nullptr : it->get();
        if (s && s->gone) continue;
        if (!s) {
            auto made = std::make_unique<Shown>();
            made->key = w.key;
            made->noActivate = w.noActivate;
            // A window that is never active is a pop-up menu to the display: above the
            // others, and no window manager's to place or focus.
            made->window = SDL_CreateWindow(
                ToUtf8(w.title).c_str(), w.screen.left, w.screen.top, w.raster->width,
                w.raster->height,
                SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN |
                    (w.noActivate ? SDL_WINDOW_POPUP_MENU | SDL_WINDOW_ALWAYS_ON_TOP : 0));
            if (!made->window) continue;
            made->renderer = SDL_CreateRenderer(made->window, -1, SDL_RENDERER_SOFTWARE);
            if (!made->renderer) continue;
            made->x = XWindowOf(made->window);
            s = made.get();
            shown_.push_back(std::move(made));
        }
        if (s->width != w.raster->width || s->height != w.raster->height || !s->texture) {
            if (s->texture) SDL_DestroyTexture(s->texture);
            s->width = w.raster->width;
            s->height = w.raster->height;
            SDL_SetWindowSize(s->window, s->width, s->height);
            s->texture = SDL_CreateTexture(s->renderer, SDL_PIXELFORMAT_RGB888,
                                           SDL_TEXTUREACCESS_STREAMING, s->width, s->height);
        }
        if (s->screen.left != w.screen.left || s->screen.top != w.screen.top) {
            SDL_SetWindowPosition(s->window, w.screen.left, w.screen.top);
            s->placed.push_back(POINT{w.screen.left, w.screen.top});
            if (s->placed.size() > 64) s->placed.erase(s->placed.begin());
        }
        s->screen = w.screen;
        // Only a new title is set: each setting is a change the window manager hears.
        if (s->title != w.title) {
            SDL_SetWindowTitle(s->window, ToUtf8(w.title).c_str());
            s->title = w.title;
        }
        if (s->owner != w.owner) {
            // An owned window (a dialog) stays above its owner on the display.
            auto owner = std::find_if(shown_.begin(), shown_.end(),
                                      [&](const auto& o) { return o->key == w.owner && !o->gone; });
            if (owner != shown_.end()) SDL_SetWindowModalFor(s->window, (*owner)->window);
            s->owner = w.owner;
        }
        if (!s->texture) continue;
        // Presented again only when the pixels changed or the display lost them.
        bool same =
            !s->exposed && s->presented.size() == static_cast<std::size_t>(s->width) * s->height;
        for (int y = 0; same && y < s->height; ++y)
            same = std::equal(w.raster->Row(y), w.raster->Row(y) + s->width,
                              s->presented.begin() + static_cast<std::ptrdiff_t>(y) * s->width);
        if (same) continue;
        s->exposed = false;
        s->presented.resize(static_cast<std::size_t>(s->width) * s->height);
        for (int y = 0; y < s->height; ++y)
            std::copy_n(w.raster->Row(y), s->width,
                        s->presented.begin() + static_cast<std::ptrdiff_t>(y) * s->width);
        // Rows are copied one by one: the raster's stride may run backwards.
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(s->texture, nullptr, &pixels, &pitch) == 0) {
            for (int y = 0; y < s->height; ++y) {
                std::copy_n(
                    w.raster->Row(y), s->width,
                    reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * pitch));
            }
            SDL_UnlockTexture(s->texture);
        }
        SDL_RenderClear(s->renderer);
        SDL_RenderCopy(s->renderer, s->texture, nullptr, nullptr);
        SDL_RenderPresent(s->renderer);
    }
    // The active window comes to the front when it changes, and again when the
    // display gave another window the keyboard (a click on a modal dialog's owner).
    for (const ShownWindow& w : windows) {
        if (!w.active || (w.key == raised_ && !raiseAgain_)) continue;
        for (const auto& s : shown_)
            if (s->key == w.key && !s->gone) SDL_RaiseWindow(s->window);
        raised_ = w.key;
    }
    raiseAgain_ = false;
}

// SDL numbers letters, digits and F1 to F12 consecutively, so an offset is enough: SDLK_c gives
// 'A' + 2, which is 'C', and SDLK_F5 gives 0x74. Left and right modifiers share one code, as do
// the two Enter keys.
int VirtualKeyOf(std::int32_t k) {
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return 0x70 + (k - SDLK_F1);
    switch (k) {
        case SDLK_BACKSPACE:
            return 0x08;
        case SDLK_TAB:
            return 0x09;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return 0x0D;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return 0x10;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return 0x11;
        case SDLK_LALT:
        case SDLK_RALT:
            return 0x12;
        case SDLK_ESCAPE:
            return 0x1B;
        case SDLK_SPACE:
            return 0x20;
        case SDLK_PAGEUP:
            return 0x21;
        case SDLK_PAGEDOWN:
            return 0x22;
        case SDLK_END:
            return 0x23;
        case SDLK_HOME:
            return 0x24;
        case SDLK_LEFT:
            return 0x25;
        case SDLK_UP:
            return 0x26;
        case SDLK_RIGHT:
            return 0x27;
        case SDLK_DOWN:
            return 0x28;
        case SDLK_INSERT:
            return 0x2D;
        case SDLK_DELETE:
            return 0x2E;
        default:
            return 0;
    }
}

bool SdlFrontend::Pump(unsigned timeoutMs, const InputSink& sink) {
    if (!started_) return false;
    SDL_Event e;
    bool any = false;
    // While a button is held the pointer is looked at often: its release may reach no
    // window of ours (below).
    if (held_) timeoutMs = std::min(timeoutMs, kHeldPollMs);
    const bool waited = SDL_WaitEventTimeout(&e, static_cast<int>(timeoutMs)) != 0;
    // A button, key or character passed on ends the round: the window system routes
    // input as it comes, and what follows may go elsewhere once it is handled (a
    // press on a caption captures the mouse, a key moves the focus).
    bool routed = false;
    while (waited) {
        any = true;
        const bool passedOn = std::exchange(passedOn_, false);
        // Where the real window lies now (a window manager may have placed it).
        auto origin = [&](std::uint32_t windowId) {
            Shown* s = Find(windowId);
            if (!s) return POINT{0, 0};
            int x = 0, y = 0;
            SDL_GetWindowPosition(s->window, &x, &y);
            return POINT{x, y};
        };
        switch (e.type) {
            case SDL_MOUSEMOTION: {
                if (passedOn) break;
                POINT p{};
                if (e.motion.state & SDL_BUTTON_LMASK) {
                    // Held (a window dragged by its caption moves under the pointer
                    // meanwhile): where the pointer is on the screen.
                    int x = 0, y = 0;
                    SDL_GetGlobalMouseState(&x, &y);
                    p = POINT{x, y};
                } else {
                    POINT o = origin(e.motion.windowID);
                    p = POINT{o.x + e.motion.x, o.y + e.motion.y};
                }
                Move(sink, p);
                break;
            }
            case SDL_MOUSEWHEEL: {
                // A notch away from the user is 120 (the display's own unit is a notch).
                int x = 0, y = 0;
                SDL_GetGlobalMouseState(&x, &y);
                const int notches =
                    e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
                if (sink.wheel && notches) sink.wheel(notches * 120, POINT{x, y});
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // On an X server the buttons come from the server's own events.
                if (xButtons_) break;
                POINT o = origin(e.button.windowID);
                int b = e.button.button == SDL_BUTTON_LEFT    ? 0
                        : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                              : 2;
                POINT p{o.x + e.button.x, o.y + e.button.y};
                if (e.type == SDL_MOUSEBUTTONUP) {
                    // Released where the pointer is, whatever moved under it.
                    int x = 0, y = 0;
                    SDL_GetGlobalMouseState(&x, &y);
                    p = POINT{x, y};
                }
                routed = Button(sink, b, e.type == SDL_MOUSEBUTTONDOWN, p);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Characters arrive as text; these are the keys that type nothing.
                std::int32_t k = e.key.keysym.sym;
                bool printable = (k >= SDLK_SPACE && k < SDLK_DELETE);
                bool withModifier = (e.key.keysym.mod & (KMOD_ALT | KMOD_CTRL)) != 0;
                int vk = VirtualKeyOf(k);
                if (vk && sink.key && (!printable || withModifier)) {
                    sink.key(vk, e.type == SDL_KEYDOWN);
                    routed = true;
                }
                break;
            }
            case SDL_TEXTINPUT: {
                if (SDL_GetModState() & (KMOD_ALT | KMOD_CTRL)) break;  // sent as keys above
                std::u16string text = ToUtf16(e.text.text);
                for (char16_t c : text) {
                    if (sink.character) sink.character(c);
                    routed = true;
                }
                break;
            }
            case SDL_WINDOWEVENT: {
                Shown* s = Find(e.window.windowID);
                if (!s || s->gone) break;
                if (e.window.event == SDL_WINDOWEVENT_CLOSE && sink.close) sink.close(s->key);
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED)
                    s->exposed = true;
                // A position the display reports that was asked of it (maybe an older
                // one, while a drag goes on) is no move of the display's own.
                const auto asked = std::find_if(
                    s->placed.begin(), s->placed.end(),
                    [&](const POINT& p) { return p.x == e.window.data1 && p.y == e.window.data2; });
                if (e.window.event == SDL_WINDOWEVENT_MOVED && asked != s->placed.end()) {
                    s->placed.erase(s->placed.begin(), asked + 1);
                } else if (e.window.event == SDL_WINDOWEVENT_MOVED && sink.moved &&
                           (e.window.data1 != s->screen.left || e.window.data2 != s->screen.top)) {
                    s->screen = RECT{e.window.data1, e.window.data2, e.window.data1 + s->width,
                                     e.window.data2 + s->height};
                    sink.moved(s->key, POINT{e.window.data1, e.window.data2});
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && s->noActivate) {
                    // Shown, it took the keyboard (without a window manager the
                    // display library focuses every window it maps): back to the
                    // active window, which stays in front.
                    for (const auto& a : shown_)
                        if (a->key == raised_ && !a->gone) SDL_SetWindowInputFocus(a->window);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && s->key != raised_) {
                    raiseAgain_ = true;
                    if (sink.focused) sink.focused(s->key);
                }
                break;
            }
#if defined(SDL_VIDEO_DRIVER_X11)
            case SDL_SYSWMEVENT: {
                if (!e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) break;
                const XEvent& x = e.syswm.msg->msg.x11.event;
                if (x.type == DestroyNotify) {
                    for (const auto& s : shown_) {
                        if (s->x.window != x.xdestroywindow.window || s->gone) continue;
                        s->gone = true;
                        if (sink.close) sink.close(s->key);
                    }
                } else if (x.type == MotionNotify) {
                    // Each motion where it was on the screen when it happened. SDL
                    // passes on only those that moved within the window, and a window
                    // dragged by its caption moves along with the pointer.
                    Move(sink, POINT{x.xmotion.x_root, x.xmotion.y_root});
                    passedOn_ = true;
                } else if ((x.type == ButtonPress || x.type == ButtonRelease) &&
                           x.xbutton.button >= Button1 && x.xbutton.button <= Button3) {
                    // Where the button went, when it went, whatever moved since. SDL's
                    // own button events are not used: after a release that reached no
                    // window of ours it takes the next press for a repeat and drops it.
                    const int b = x.xbutton.button == Button1   ? 0
                                  : x.xbutton.button == Button3 ? 1
                                                                : 2;
                    routed = Button(sink, b, x.type == ButtonPress,
                                    POINT{x.xbutton.x_root, x.xbutton.y_root});
                }
                break;
            }
#endif
            case SDL_QUIT:
                if (sink.close) sink.close(0);
                break;
            default:
                break;
        }
        if (routed || !SDL_PollEvent(&e)) break;
    }
    if (held_ && !routed) any |= FollowHeldPointer(sink);
    return any;
}

void SdlFrontend::Move(const InputSink& sink, POINT at) {
    pointer_ = at;
    if (sink.move) sink.move(at);
}

bool SdlFrontend::Button(const InputSink& sink, int button, bool down, POINT at) {
    const unsigned bit = 1u << button;
    // A release of a button never pressed in our windows is none of ours.
    if (!down && !(held_ & bit)) return false;
    held_ = down ? held_ | bit : held_ & ~bit;
    Move(sink, at);
    if (sink.button) sink.button(button, down, at);
    return true;
}

// A button held down in one of our windows keeps the pointer's events there until it
// is released; but SDL lets go of the pointer when it comes back over a window (on an
// X server it ungrabs it), and from then on the motion and the release go to whatever
// lies under the pointer. So while a button is held the pointer itself is followed,
// and a release seen only in the pointer's state is passed on where the pointer is.
bool SdlFrontend::FollowHeldPointer(const InputSink& sink) {
    int x = 0, y = 0;
    const Uint32 buttons = SDL_GetGlobalMouseState(&x, &y);
    const POINT at{x, y};
    bool any = false;
    if (at.x != pointer_.x || at.y != pointer_.y) {
        Move(sink, at);
        any = true;
    }
    static constexpr Uint32 kMasks[] = {SDL_BUTTON_LMASK, SDL_BUTTON_RMASK, SDL_BUTTON_MMASK};
    for (int b = 0; b < 3; ++b) {
        if (!(held_ & (1u << b)) || (buttons & kMasks[b])) continue;
        Button(sink, b, false, at);
        return true;
    }
    return any;
}

}  // namespace ppdui::display
