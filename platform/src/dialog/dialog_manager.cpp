// The dialog manager: creating dialogs from templates, the default dialog
// procedure, modal loops and EndDialog.
#include <algorithm>
#include <cstring>
#include <map>

#include "dialog/dialog_state.h"
#include "dialog/dialog_template.h"
#include "internal/last_error.h"
#include "internal/window_hooks.h"
#include "platform/error.h"
#include "platform/text.h"
#include "window/colors.h"
#include "window/system_classes.h"

extern "C" {
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) __attribute__((weak));
HGLOBAL LoadResource(HMODULE module, HRSRC resource) __attribute__((weak));
LPVOID LockResource(HGLOBAL data) __attribute__((weak));
DWORD SizeofResource(HMODULE module, HRSRC resource) __attribute__((weak));
}

namespace platform::dialog {
namespace {

using window::Window;

thread_local std::shared_ptr<DialogState> pendingState;

bool IsSpecialResult(UINT msg) {
    return (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) || msg == WM_COMPAREITEM ||
           msg == WM_VKEYTOITEM || msg == WM_CHARTOITEM || msg == WM_QUERYDRAGICON ||
           msg == WM_INITDIALOG;
}

// Templates given to the platform by programs without a resource module of their own.
std::map<std::pair<HINSTANCE, std::u16string>, std::vector<BYTE>>& Registered() {
    static std::map<std::pair<HINSTANCE, std::u16string>, std::vector<BYTE>> t;
    return t;
}

// Finds a dialog template: the module's resources first, then registered templates.
std::optional<ppdui::ui::DialogSource> FindTemplate(HINSTANCE instance, LPCWSTR name) {
    if (FindResourceW && LoadResource && LockResource && SizeofResource) {
        if (HRSRC res = FindResourceW(instance, name, RT_DIALOG)) {
            HGLOBAL data = LoadResource(instance, res);
            const void* bytes = data ? LockResource(data) : nullptr;
            if (bytes) return ReadTemplate(bytes, SizeofResource(instance, res));
        }
    }
    auto it = Registered().find({instance, window::NameKey(name)});
    if (it == Registered().end()) return std::nullopt;
    return ReadTemplate(it->second.data(), it->second.size());
}

RECT MapRect(const DialogState& s, short x, short y, short cx, short cy) {
    return RECT{x * s.baseX / 4, y * s.baseY / 8, (x + cx) * s.baseX / 4, (y + cy) * s.baseY / 8};
}

HWND Create(HINSTANCE instance, const ppdui::ui::DialogSource& d, HWND owner, DLGPROC proc,
            LPARAM param, bool modal) {
    auto state = std::make_shared<DialogState>();
    state->proc = proc;
    state->modal = modal;
    if (window::Hooks().dialogFont && !d.fontFace.empty())
        state->font = window::Hooks().dialogFont(d.fontFace.c_str(), d.fontSize, d.fontWeight,
                                                 d.fontItalic, &state->baseX, &state->baseY);
    for (const auto& item : d.items)
        if ((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON &&
            ppdui::EqualsNoCase(item.className, u"Button")) {
            state->defaultId = item.id;
            break;
        }

    DWORD style = d.style & ~WS_VISIBLE;
    bool child = style & WS_CHILD;
    RECT client = MapRect(*state, 0, 0, d.cx, d.cy);
    RECT in =
        window::FrameInsets(style | ((d.style & DS_MODALFRAME) ? WS_DLGFRAME : 0),
                            d.exStyle | ((d.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0));
    int width = client.right + in.left + in.right;
    int height = client.bottom + in.top + in.bottom;
    RECT pos = MapRect(*state, d.x, d.y, 0, 0);
    int x = pos.left, y = pos.top;
    if (!child && owner && !(d.style & DS_ABSALIGN)) {
        POINT o = window::ClientOrigin(owner);
        x += o.x;
        y += o.y;
    }
    if (d.style & DS_CENTER) {
        RECT work;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        x = work.left + (work.right - work.left - width) / 2;
        y = work.top + (work.bottom - work.top - height) / 2;
    }
    DWORD exStyle = d.exStyle | ((d.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0) |
                    ((d.style & DS_CONTROL) ? WS_EX_CONTROLPARENT : 0);
    LPCWSTR cls = d.className.empty() ? WC_DIALOG : d.className.c_str();
    pendingState = state;
    HWND hwnd = CreateWindowExW(exStyle, d.className.empty() ? u"#32770" : cls, d.caption.c_str(),
                                style, x, y, width, height, owner, nullptr, instance, nullptr);
    pendingState.reset();
    if (!hwnd) return nullptr;
    if (!StateOf(hwnd)) {
        // A dialog of a class of its own: its procedure must pass messages to DefDlgProcW.
        std::lock_guard lock(window::Lock());
        if (Window* w = window::Find(hwnd)) w->dialogData = state;
    }
    SetWindowLongPtrW(hwnd, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    if (state->font) SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), FALSE);

    for (const auto& item : d.items) {
        RECT r = MapRect(*state, item.x, item.y, item.cx, item.cy);
        LPCWSTR text = item.textOrdinal ? MAKEINTRESOURCEW(item.textOrdinal) : item.text.c_str();
        HWND c = CreateWindowExW(
            item.exStyle | WS_EX_NOPARENTNOTIFY, item.className.c_str(), text,
            item.style | WS_CHILD, r.left, r.top, r.right - r.left, r.bottom - r.top, hwnd,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), instance, nullptr);
        if (!IsWindow(hwnd)) return nullptr;
        if (!c) {
            if (d.style & DS_NOFAILCREATE) continue;
            DestroyWindow(hwnd);
            return platform::FailWith(ERROR_CANNOT_FIND_WND_CLASS, nullptr);
        }
        if (state->font) SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), FALSE);
    }

    std::vector<HWND> controls = DialogControls(hwnd);
    HWND firstTab = nullptr;
    for (HWND c : controls)
        if ((GetWindowLongPtrW(c, GWL_STYLE) & (WS_TABSTOP | WS_VISIBLE | WS_DISABLED)) ==
            (WS_TABSTOP | WS_VISIBLE)) {
            firstTab = c;
            break;
        }
    if (SendMessageW(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTab), param) &&
        IsWindow(hwnd)) {
        HWND first = nullptr;
        for (HWND c : DialogControls(hwnd))
            if ((GetWindowLongPtrW(c, GWL_STYLE) & (WS_TABSTOP | WS_VISIBLE | WS_DISABLED)) ==
                (WS_TABSTOP | WS_VISIBLE)) {
                first = c;
                break;
            }
        if (first) SetDialogFocus(hwnd, first);
    }
    if (!IsWindow(hwnd)) return nullptr;
    if (d.style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOWNORMAL);
    return hwnd;
}

INT_PTR RunModal(HWND dialog, HWND owner) {
    DialogState* s = StateOf(dialog);
    if (s && !s->ended) ShowWindow(dialog, SW_SHOWNORMAL);
    MSG msg;
    while ((s = StateOf(dialog)) && !s->ended) {
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!IsDialogMessageW(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    INT_PTR result = (s = StateOf(dialog)) ? s->result : -1;
    if (owner) EnableWindow(owner, TRUE);
    if (IsWindow(dialog)) DestroyWindow(dialog);
    return result;
}

LRESULT CALLBACK DialogClassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefDlgProcW(hwnd, msg, wParam, lParam);
}

const window::RegisterSystemClass kClass{
    {u"#32770", DialogClassProc, CS_DBLCLKS | CS_SAVEBITS, DLGWINDOWEXTRA, nullptr,
     reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(window::kColorBtnFace + 1))}};

}  // namespace

DialogState* StateOf(HWND dialog) {
    std::lock_guard lock(window::Lock());
    Window* w = window::Find(dialog);
    return w ? static_cast<DialogState*>(w->dialogData.get()) : nullptr;
}

std::optional<ppdui::ui::DialogSource> LoadTemplate(HINSTANCE instance, LPCWSTR name) {
    return FindTemplate(instance, name);
}

HWND CreateFromSource(HINSTANCE instance, const ppdui::ui::DialogSource& source, HWND owner,
                      DLGPROC proc, LPARAM param) {
    return Create(instance, source, owner, proc, param, false);
}

bool IsDialog(HWND hwnd) {
    return StateOf(hwnd) != nullptr;
}

}  // namespace platform::dialog

namespace ppdui::ui {
void RegisterDialogTemplate(HINSTANCE instance, LPCWSTR name, std::vector<BYTE> bytes) {
    platform::dialog::Registered()[{instance, platform::window::NameKey(name)}] = std::move(bytes);
}
}  // namespace ppdui::ui

using namespace platform::dialog;

extern "C" {

LRESULT DefDlgProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE && pendingState) {
        std::lock_guard lock(platform::window::Lock());
        if (auto* w = platform::window::Find(hwnd)) w->dialogData = pendingState;
        pendingState.reset();
    }
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(hwnd, DWLP_DLGPROC));
    if (proc) {
        SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, 0);
        INT_PTR r = proc(hwnd, msg, wParam, lParam);
        if (!IsWindow(hwnd)) return r;
        if (r) return IsSpecialResult(msg) ? r : GetWindowLongPtrW(hwnd, DWLP_MSGRESULT);
    }
    DialogState* s = StateOf(hwnd);
    switch (msg) {
        case WM_ERASEBKGND: {
            auto brush = reinterpret_cast<HBRUSH>(
                SendMessageW(hwnd, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hwnd)));
            if (platform::window::Hooks().eraseBackground)
                platform::window::Hooks().eraseBackground(hwnd, reinterpret_cast<HDC>(wParam),
                                                          brush);
            return 1;
        }
        case WM_SHOWWINDOW:
            if (!wParam && s) {
                HWND f = GetFocus();
                if (f && IsChild(hwnd, f)) s->focusSave = f;
            }
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        case WM_ACTIVATE:
            if (!s) break;
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND f = GetFocus();
                if (f && IsChild(hwnd, f)) s->focusSave = f;
                return 0;
            }
            [[fallthrough]];
        case WM_SETFOCUS: {
            if (!s) break;
            HWND target = s->focusSave && IsWindow(s->focusSave) && IsChild(hwnd, s->focusSave)
                              ? s->focusSave
                              : nullptr;
            if (!target) target = GetNextDlgTabItem(hwnd, nullptr, FALSE);
            HWND f = GetFocus();
            if (target && (!f || (f != target && !IsChild(hwnd, f)))) SetDialogFocus(hwnd, target);
            return 0;
        }
        case WM_CLOSE: {
            HWND cancel = GetDlgItem(hwnd, IDCANCEL);
            if (cancel && !IsWindowEnabled(cancel)) {
                MessageBeep(0);
                return 0;
            }
            PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(cancel));
            return 0;
        }
        case DM_GETDEFID:
            if (s && s->defaultId) return MAKELONG(static_cast<WORD>(s->defaultId), DC_HASDEFID);
            return 0;
        case DM_SETDEFID: {
            if (!s) return FALSE;
            HWND old = s->defaultId ? GetDlgItem(hwnd, s->defaultId) : nullptr;
            s->defaultId = static_cast<int>(wParam);
            if (old && (SendMessageW(old, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
                SendMessageW(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
            HWND now = GetDlgItem(hwnd, static_cast<int>(wParam));
            if (now && (SendMessageW(now, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
                SendMessageW(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
            return TRUE;
        }
        case WM_NEXTDLGCTL: {
            HWND target;
            if (LOWORD(lParam))
                target = reinterpret_cast<HWND>(wParam);
            else
                target = GetNextDlgTabItem(hwnd, GetFocus(), wParam != 0);
            if (target) SetDialogFocus(hwnd, target);
            return 0;
        }
        case WM_SETFONT:
            if (s) s->font = reinterpret_cast<HFONT>(wParam);
            return 0;
        case WM_GETFONT:
            return s ? reinterpret_cast<LRESULT>(s->font) : 0;
        case WM_NCDESTROY:
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        case WM_PAINT:
            if (platform::window::Hooks().paintControl) {
                PAINTSTRUCT ps;
                HDC dc = BeginPaint(hwnd, &ps);
                if (dc)
                    platform::window::Hooks().paintControl(
                        hwnd, dc, platform::window::ControlKind::Dialog, nullptr);
                EndPaint(hwnd, &ps);
                return 0;
            }
            break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner,
                                DLGPROC proc, LPARAM param) {
    auto d = ReadTemplate(dialogTemplate, 0x10000);
    if (!d) {
        return platform::FailWith(ERROR_INVALID_DATA, nullptr);
    }
    return Create(instance, *d, owner, proc, param, false);
}

HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR name, HWND owner, DLGPROC proc, LPARAM param) {
    auto d = FindTemplate(instance, name);
    if (!d) {
        return platform::FailWith(ERROR_RESOURCE_NAME_NOT_FOUND, nullptr);
    }
    return Create(instance, *d, owner, proc, param, false);
}

namespace {
INT_PTR Modal(HINSTANCE instance, const std::optional<ppdui::ui::DialogSource>& d, HWND owner,
              DLGPROC proc, LPARAM param) {
    if (!d) {
        return platform::FailWith(ERROR_RESOURCE_NAME_NOT_FOUND, -1);
    }
    if (owner && !IsWindow(owner)) {
        return platform::FailWith(ERROR_INVALID_WINDOW_HANDLE, -1);
    }
    HWND root = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    bool disable = root && IsWindowEnabled(root);
    auto source = *d;
    source.style &= ~WS_VISIBLE;
    HWND dialog = Create(instance, source, owner, proc, param, true);
    if (!dialog) return -1;
    if (disable) EnableWindow(root, FALSE);
    return RunModal(dialog, disable ? root : nullptr);
}
}  // namespace

INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR name, HWND owner, DLGPROC proc, LPARAM param) {
    return Modal(instance, FindTemplate(instance, name), owner, proc, param);
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner,
                                DLGPROC proc, LPARAM param) {
    return Modal(instance, ReadTemplate(dialogTemplate, 0x10000), owner, proc, param);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    DialogState* s = StateOf(dialog);
    if (!s) {
        return platform::FailWith(ERROR_INVALID_WINDOW_HANDLE);
    }
    s->ended = true;
    s->result = result;
    // The modal loop notices at its next message.
    PostMessageW(dialog, WM_NULL, 0, 0);
    if (!s->modal) ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
    DialogState* s = StateOf(dialog);
    if (!s || !rect) {
        return platform::FailWith(ERROR_INVALID_WINDOW_HANDLE);
    }
    rect->left = rect->left * s->baseX / 4;
    rect->right = rect->right * s->baseX / 4;
    rect->top = rect->top * s->baseY / 8;
    rect->bottom = rect->bottom * s->baseY / 8;
    return TRUE;
}

LONG GetDialogBaseUnits() {
    // The base units of the system font.
    return static_cast<LONG>(MAKELONG(8, 16));
}

}  // extern "C"
