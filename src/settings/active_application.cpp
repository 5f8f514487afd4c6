// The application in front: the class of the active window's top-level ancestor.
#include "platform/text.h"
#include "settings/adjust_settings.h"

using namespace basics;

namespace settings {

namespace {

// The buffer holds 64 characters and the terminator. A null window or a failed GetClassNameW
// counts as no match.
bool TopClassIs(HWND top, std::u16string_view name) {
    if (!top) {
        return false;
    }
    WCHAR cls[65] = {};
    const int n = GetClassNameW(top, cls, 65);
    return n > 0 &&
           ppdui::EqualsNoCase(std::u16string_view(cls, static_cast<std::size_t>(n)), name);
}

}  // namespace

ActiveApplication FindActiveApplication() {
    HWND window = GetActiveWindow();
    // GetParent also returns the owner of a popup, so a dialog leads up to its application's
    // frame. Without an active window in this thread, window stays null and both flags stay false.
    for (HWND parent = window ? GetParent(window) : nullptr; parent; parent = GetParent(window)) {
        window = parent;
    }
    ActiveApplication app;
    app.opusApp = TopClassIs(window, u"OpusApp");
    app.flwApp = TopClassIs(window, u"FLWApp");
    return app;
}

void AdjustSettings(DriverDevmode& current) {
    AdjustSettingsFor(current, FindActiveApplication());
}

}  // namespace settings
