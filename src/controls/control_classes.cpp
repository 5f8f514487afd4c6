/*
 * Registers the spin and panel window classes and pairs that with recording the standard window
 * procedures; unregistering undoes both and needs the same instance.
 */
#include "controls/control_classes.h"

#include "controls/control_touch.h"
#include "controls/panel_control.h"
#include "controls/spin_control.h"
#include "platform/gdi.h"
#include "platform/syscolors.h"

namespace controls {
namespace {

bool Register(HINSTANCE instance, const WCHAR* name, WNDPROC proc) {
    WNDCLASSW wc{};
    // The global style lets windows created with another module's instance find the class; without
    // CS_DBLCLKS they would get no double-click messages.
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = proc;
    // Room for the pointer to the control's state.
    wc.cbWndExtra = static_cast<int>(sizeof(void*));
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = name;
    return RegisterClassW(&wc) != 0;
}

}  // namespace

bool RegisterControlClasses(HINSTANCE instance) {
    const bool spin = Register(instance, kSpinClassName, SpinWindowProc);
    // Registered even when the spin class failed, and the procedures are recorded in either case;
    // only the result tells of the failure.
    const bool panel = Register(instance, kPanelClassName, PanelWindowProc);
    RecordStandardProcedures();
    return spin && panel;
}

void UnregisterControlClasses(HINSTANCE instance) {
    UnregisterClassW(kSpinClassName, instance);
    UnregisterClassW(kPanelClassName, instance);
    ForgetStandardProcedures();
}

}  // namespace controls
