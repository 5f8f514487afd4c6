// System metrics and parameters of the screen: 1024x768, or the display's own.
#include <cstring>
#include <mutex>

#include "internal/last_error.h"
#include "platform/error.h"
#include "window/metrics.h"
#include "window/window_state.h"

namespace platform::window {
namespace {

std::mutex& ScreenMutex() {
    static std::mutex m;
    return m;
}
Screen& TheScreen() {
    static Screen screen;
    return screen;
}

}  // namespace

Screen CurrentScreen() {
    std::lock_guard lock(ScreenMutex());
    return TheScreen();
}

void SetScreen(const Screen& screen) {
    std::lock_guard lock(ScreenMutex());
    TheScreen() = screen;
}

}  // namespace platform::window

using namespace platform::window;

extern "C" {

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN:
        case SM_CXFULLSCREEN:
        case SM_CXMAXIMIZED:
            return CurrentScreen().width;
        case SM_CYSCREEN:
            return CurrentScreen().height;
        case SM_CYFULLSCREEN:
            return CurrentScreen().work.bottom - CurrentScreen().work.top - kCaption;
        case SM_CYMAXIMIZED:
            return CurrentScreen().work.bottom - CurrentScreen().work.top;
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
        case SM_CYVSCROLL:
        case SM_CXHSCROLL:
        case SM_CYVTHUMB:
        case SM_CXHTHUMB:
            return kScrollBar;
        case SM_CYCAPTION:
            return kCaption + 1;
        case SM_CXBORDER:
        case SM_CYBORDER:
            return 1;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME:
            return 3;
        case SM_CXFRAME:
        case SM_CYFRAME:
            return 4;
        case SM_CXEDGE:
        case SM_CYEDGE:
            return 2;
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR:
            return 32;
        case SM_CXSMICON:
        case SM_CYSMICON:
            return 16;
        case SM_CYMENU:
            return 19;
        case SM_MOUSEPRESENT:
            return 1;
        case SM_SWAPBUTTON:
            return 0;
        case SM_CXMIN:
            return 112;
        case SM_CYMIN:
            return 27;
        case SM_CXSIZE:
        case SM_CYSIZE:
            return kCaption;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK:
            return 4;
    }
    return 0;
}

BOOL SystemParametersInfoW(UINT action, UINT, PVOID data, UINT) {
    if (action == SPI_GETWORKAREA && data) {
        RECT r = CurrentScreen().work;
        std::memcpy(data, &r, sizeof r);
        return TRUE;
    }
    return platform::FailWith(ERROR_INVALID_PARAMETER);
}

}  // extern "C"
