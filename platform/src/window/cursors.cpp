// Cursors: the system's cursors by number, a module's cursor resources, and the
// cursor the window system shows.
#include <map>
#include <mutex>
#include <span>

#include "internal/last_error.h"
#include "platform/error.h"
#include "platform/image.h"
#include "platform/resources.h"
#include "window/input_state.h"

namespace {

constexpr std::uintptr_t kSystemCursorBase = 0x30000;

}  // namespace

using namespace platform::window;

extern "C" {

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
    if (!name) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, nullptr);
    }
    if (!instance) {
        if (!IS_INTRESOURCE(name)) {
            return platform::FailWith(ERROR_RESOURCE_NAME_NOT_FOUND, nullptr);
        }
        auto id = reinterpret_cast<std::uintptr_t>(name);
        if (id < 32512 || id > 32651) {
            return platform::FailWith(ERROR_RESOURCE_NAME_NOT_FOUND, nullptr);
        }
        return reinterpret_cast<HCURSOR>(kSystemCursorBase + id);
    }
    // A module's cursor resource: the hot spot (two 16-bit numbers), then a packed DIB.
    HRSRC info = FindResourceW(instance, name, RT_CURSOR);
    if (!info) {
        return platform::FailWith(ERROR_RESOURCE_NAME_NOT_FOUND, nullptr);
    }
    HGLOBAL data = LoadResource(instance, info);
    auto* bytes = static_cast<const std::uint8_t*>(data ? LockResource(data) : nullptr);
    DWORD size = SizeofResource(instance, info);
    ppdui::Image picture;
    if (!bytes || size < 4 || !ppdui::UnpackDib(std::span(bytes + 4, size - 4), picture)) {
        return platform::FailWith(ERROR_BAD_FORMAT, nullptr);
    }
    // One handle per module and name for the life of the process.
    static std::mutex m;
    static std::map<std::pair<HINSTANCE, HRSRC>, HCURSOR> cursors;
    // (The resource found names it, whatever the case of the name asked for.)
    std::lock_guard lock(m);
    auto& h = cursors[{instance, info}];
    if (!h) h = reinterpret_cast<HCURSOR>(0x40000 + cursors.size() * 4);
    return h;
}

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
    return LoadCursorW(instance, name);
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR old = Input().cursor;
    Input().cursor = cursor;
    return old;
}

HCURSOR GetCursor() {
    return Input().cursor;
}

}  // extern "C"
