// The edit control: single-line fields (numbers only, passwords, a length limit),
// multi-line text, selection, the modification flag, one level of undo, the
// clipboard, and the change notifications.
#include <algorithm>

#include "controls/control_common.h"
#include "controls/control_state.h"
#include "internal/window_hooks.h"
#include "platform/dialog.h"
#include "platform/text.h"
#include "window/system_classes.h"

namespace platform::controls {
namespace {

// Without the drawing side a field's characters count as the dialog base units.
constexpr int kCharWidth = 6;
constexpr int kLineHeight = 13;

bool Multi(HWND hwnd) {
    return StyleOf(hwnd) & ES_MULTILINE;
}

int SelLow(const EditState& s) {
    return std::min(s.selStart, s.selEnd);
}
int SelHigh(const EditState& s) {
    return std::max(s.selStart, s.selEnd);
}

void Changed(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, TRUE);
    Notify(hwnd, EN_UPDATE);
    Notify(hwnd, EN_CHANGE);
}

void SaveUndo(EditState& s) {
    s.undoText = s.text;
    s.undoStart = s.selStart;
    s.undoEnd = s.selEnd;
    s.canUndo = true;
}

// Replaces the selection with `text`, keeping to the limit. Returns false when
// nothing could be inserted and the text would have grown past the limit.
bool Replace(HWND hwnd, std::u16string text, bool undoable, bool byUser) {
    EditState* s = ControlData<EditState>(hwnd);
    if (!s) return false;
    DWORD style = StyleOf(hwnd);
    if (!(style & ES_MULTILINE)) {
        auto eol = text.find_first_of(u"\r\n");
        if (eol != std::u16string::npos) text.resize(eol);
    }
    if (style & ES_UPPERCASE)
        for (auto& c : text)
            if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    if (style & ES_LOWERCASE)
        for (auto& c : text)
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    int lo = SelLow(*s), hi = SelHigh(*s);
    std::size_t remaining = s->text.size() - static_cast<std::size_t>(hi - lo);
    bool truncated = false;
    if (remaining + text.size() > s->limit) {
        std::size_t room = s->limit > remaining ? s->limit - remaining : 0;
        text.resize(room);
        truncated = true;
    }
    if (truncated) Notify(hwnd, EN_MAXTEXT);
    if (text.empty() && lo == hi) return !truncated;
    if (undoable) SaveUndo(*s);
    s->text.replace(static_cast<std::size_t>(lo), static_cast<std::size_t>(hi - lo), text);
    s->selStart = s->selEnd = lo + static_cast<int>(text.size());
    if (byUser) s->modified = true;
    Changed(hwnd);
    return true;
}

void Cut(HWND hwnd, bool keep) {
    EditState* s = ControlData<EditState>(hwnd);
    if (!s || SelLow(*s) == SelHigh(*s) || (StyleOf(hwnd) & ES_PASSWORD)) return;
    Clipboard() = s->text.substr(static_cast<std::size_t>(SelLow(*s)),
                                 static_cast<std::size_t>(SelHigh(*s) - SelLow(*s)));
    if (!keep && !(StyleOf(hwnd) & ES_READONLY)) Replace(hwnd, u"", true, true);
}

void Undo(HWND hwnd) {
    EditState* s = ControlData<EditState>(hwnd);
    if (!s || !s->canUndo) return;
    std::swap(s->text, s->undoText);
    std::swap(s->selStart, s->undoStart);
    std::swap(s->selEnd, s->undoEnd);
    s->selStart = s->selEnd = std::min<int>(SelHigh(*s), static_cast<int>(s->text.size()));
    s->modified = true;
    Changed(hwnd);
}

void MoveCaret(HWND hwnd, int to, bool extend) {
    EditState* s = ControlData<EditState>(hwnd);
    if (!s) return;
    to = std::clamp(to, 0, static_cast<int>(s->text.size()));
    s->selEnd = to;
    if (!extend) s->selStart = to;
    InvalidateRect(hwnd, nullptr, FALSE);
}

int LineStart(const std::u16string& t, int pos) {
    while (pos > 0 && t[static_cast<std::size_t>(pos - 1)] != u'\n')
        --pos;
    return pos;
}
int LineEnd(const std::u16string& t, int pos) {
    while (pos < static_cast<int>(t.size()) && t[static_cast<std::size_t>(pos)] != u'\r' &&
           t[static_cast<std::size_t>(pos)] != u'\n')
        ++pos;
    return pos;
}

std::vector<int> LineStarts(const std::u16string& t) {
    std::vector<int> starts{0};
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i] == u'\n') starts.push_back(static_cast<int>(i + 1));
    return starts;
}

int LineOf(const std::u16string& t, int pos) {
    auto starts = LineStarts(t);
    return static_cast<int>(std::upper_bound(starts.begin(), starts.end(), pos) - starts.begin()) -
           1;
}

void KeyDown(HWND hwnd, WPARAM key) {
    EditState* s = ControlData<EditState>(hwnd);
    bool shift = GetKeyState(VK_SHIFT) & 0x8000;
    bool control = GetKeyState(VK_CONTROL) & 0x8000;
    bool readOnly = StyleOf(hwnd) & ES_READONLY;
    const std::u16string& t = s->text;
    switch (key) {
        case VK_LEFT:
            MoveCaret(hwnd, (!shift && SelLow(*s) != SelHigh(*s)) ? SelLow(*s) : s->selEnd - 1,
                      shift);
            break;
        case VK_RIGHT:
            MoveCaret(hwnd, (!shift && SelLow(*s) != SelHigh(*s)) ? SelHigh(*s) : s->selEnd + 1,
                      shift);
            break;
        case VK_HOME:
            MoveCaret(hwnd, control ? 0 : LineStart(t, s->selEnd), shift);
            break;
        case VK_END:
            MoveCaret(hwnd, control ? static_cast<int>(t.size()) : LineEnd(t, s->selEnd), shift);
            break;
        case VK_UP:
        case VK_DOWN:
            if (Multi(hwnd)) {
                auto starts = LineStarts(t);
                int line = LineOf(t, s->selEnd);
                int col = s->selEnd - starts[static_cast<std::size_t>(line)];
                int next = line + (key == VK_DOWN ? 1 : -1);
                if (next >= 0 && next < static_cast<int>(starts.size())) {
                    int start = starts[static_cast<std::size_t>(next)];
                    MoveCaret(hwnd, std::min(start + col, LineEnd(t, start)), shift);
                }
            }
            break;
        case VK_DELETE:
            if (shift) {
                Cut(hwnd, false);
            } else if (!readOnly) {
                if (SelLow(*s) == SelHigh(*s)) {
                    if (s->selEnd >= static_cast<int>(t.size())) break;
                    s->selEnd = s->selEnd + ((t[static_cast<std::size_t>(s->selEnd)] == u'\r' &&
                                              s->selEnd + 1 < static_cast<int>(t.size()))
                                                 ? 2
                                                 : 1);
                }
                Replace(hwnd, u"", true, true);
            }
            break;
        case VK_INSERT:
            if (shift && !readOnly) SendMessageW(hwnd, WM_PASTE, 0, 0);
            if (control) Cut(hwnd, true);
            break;
        default:
            DefWindowProcW(hwnd, WM_KEYDOWN, key, 0);
            break;
    }
}

void Char(HWND hwnd, WCHAR c) {
    EditState* s = ControlData<EditState>(hwnd);
    DWORD style = StyleOf(hwnd);
    bool readOnly = style & ES_READONLY;
    switch (c) {
        case 0x03:
            Cut(hwnd, true);
            return;  // Ctrl+C
        case 0x18:
            Cut(hwnd, false);
            return;  // Ctrl+X
        case 0x16:
            SendMessageW(hwnd, WM_PASTE, 0, 0);
            return;  // Ctrl+V
        case 0x1A:
            SendMessageW(hwnd, EM_UNDO, 0, 0);
            return;  // Ctrl+Z
        case 0x01:
            SendMessageW(hwnd, EM_SETSEL, 0, -1);
            return;  // Ctrl+A
    }
    if (readOnly) {
        MessageBeep(0);
        return;
    }
    if (c == 8) {
        if (SelLow(*s) == SelHigh(*s)) {
            if (s->selEnd == 0) return;
            s->selStart = s->selEnd - 1;
            if (s->selStart > 0 && s->text[static_cast<std::size_t>(s->selStart)] == u'\n' &&
                s->text[static_cast<std::size_t>(s->selStart - 1)] == u'\r')
                --s->selStart;
        }
        Replace(hwnd, u"", true, true);
        return;
    }
    if (c == u'\r') {
        if ((style & ES_MULTILINE)) Replace(hwnd, u"\r\n", true, true);
        return;
    }
    if (c == u'\t' && !(style & ES_MULTILINE)) return;
    if (c < 0x20 && c != u'\t') return;
    if ((style & ES_NUMBER) && !(c >= u'0' && c <= u'9')) {
        MessageBeep(0);
        return;
    }
    if (!Replace(hwnd, std::u16string(1, c), true, true)) MessageBeep(0);
}

LRESULT OnNcCreate(HWND hwnd, LPARAM lParam) {
    EditState* s = CreateControlData<EditState>(hwnd);
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
    if (!s || !cs) return TRUE;
    if (cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) s->text = std::u16string(cs->lpszName);
    if ((cs->style & ES_PASSWORD) && !(cs->style & ES_MULTILINE)) s->passwordChar = u'*';
    if (cs->style & ES_MULTILINE) s->tabStops = {32};
    return TRUE;
}

// New text from the program: the caret to the start, the modification flag and
// the undo buffer cleared.
LRESULT OnSetText(HWND hwnd, EditState& s, LPARAM lParam) {
    s.text = std::u16string(ppdui::WideView(reinterpret_cast<LPCWSTR>(lParam)));
    if (!Multi(hwnd)) {
        auto eol = s.text.find_first_of(u"\r\n");
        if (eol != std::u16string::npos) s.text.resize(eol);
    }
    s.selStart = s.selEnd = 0;
    s.modified = false;
    s.canUndo = false;
    s.undoText.clear();
    Changed(hwnd);
    return TRUE;
}

// A multi-line edit wants every key except those that leave it in a dialog.
LRESULT DialogCode(HWND hwnd, LPARAM lParam) {
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (Multi(hwnd)) {
        auto* m = reinterpret_cast<MSG*>(lParam);
        bool passOn = m && m->message == WM_KEYDOWN &&
                      (m->wParam == VK_TAB || m->wParam == VK_ESCAPE ||
                       (m->wParam == VK_RETURN && !(StyleOf(hwnd) & ES_WANTRETURN)));
        if (!passOn) code |= DLGC_WANTALLKEYS;
    }
    return code;
}

// The character position under a point of the field, as its painter lays the text
// out with its font.
int PositionAt(HWND hwnd, const EditState& s, POINT at) {
    if (window::Hooks().editPositionAt) return window::Hooks().editPositionAt(hwnd, at);
    if (!Multi(hwnd)) return s.firstVisible + std::max(0, (at.x - 1 + kCharWidth / 2) / kCharWidth);
    auto starts = LineStarts(s.text);
    int line = std::clamp(at.y / kLineHeight, 0, static_cast<int>(starts.size()) - 1);
    int start = starts[static_cast<std::size_t>(line)];
    return std::min(start + std::max(0, (at.x + kCharWidth / 2) / kCharWidth),
                    LineEnd(s.text, start));
}

// A press places the caret (and holds the mouse to select); a double click selects
// the word under the pointer.
LRESULT OnButtonDown(HWND hwnd, bool doubleClick, LPARAM lParam) {
    SetFocus(hwnd);
    EditState* s = ControlData<EditState>(hwnd);
    if (!s) return 0;
    int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    int pos = std::min(PositionAt(hwnd, *s, POINT{x, y}), static_cast<int>(s->text.size()));
    if (doubleClick) {
        int a = pos, b = pos;
        while (a > 0 && s->text[static_cast<std::size_t>(a - 1)] != u' ')
            --a;
        while (b < static_cast<int>(s->text.size()) && s->text[static_cast<std::size_t>(b)] != u' ')
            ++b;
        s->selStart = a;
        s->selEnd = b;
    } else {
        MoveCaret(hwnd, pos, GetKeyState(VK_SHIFT) & 0x8000);
        SetCapture(hwnd);
        s->captured = true;
    }
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT OnFocus(HWND hwnd, EditState& s, bool gained) {
    s.focused = gained;
    InvalidateRect(hwnd, nullptr, FALSE);
    Notify(hwnd, gained ? EN_SETFOCUS : EN_KILLFOCUS);
    return 0;
}

// The selection as two 16-bit positions, and its setting (-1 removes it).
LRESULT OnSelection(HWND hwnd, EditState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == EM_GETSEL) {
        DWORD lo = static_cast<DWORD>(SelLow(s)), hi = static_cast<DWORD>(SelHigh(s));
        if (wParam) *reinterpret_cast<DWORD*>(wParam) = lo;
        if (lParam) *reinterpret_cast<DWORD*>(lParam) = hi;
        return (lo > 0xFFFF || hi > 0xFFFF)
                   ? -1
                   : static_cast<LRESULT>(MAKELONG(static_cast<WORD>(lo), static_cast<WORD>(hi)));
    }
    int len = static_cast<int>(s.text.size());
    int start = static_cast<int>(static_cast<LONG>(wParam));
    int end = static_cast<int>(static_cast<LONG>(lParam));
    if (start == -1) {
        s.selStart = s.selEnd;  // removes the selection, the caret stays
    } else {
        if (end < 0 || end > len) end = len;
        start = std::clamp(start, 0, len);
        s.selStart = start;
        s.selEnd = end;
    }
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

// Replacing the selection, the modification flag, the limit and undo.
LRESULT OnEditing(HWND hwnd, EditState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case EM_REPLACESEL:
            Replace(hwnd, std::u16string(ppdui::WideView(reinterpret_cast<LPCWSTR>(lParam))),
                    wParam != 0, true);
            return 0;
        case EM_GETMODIFY:
            return s.modified ? TRUE : FALSE;
        case EM_SETMODIFY:
            s.modified = wParam != 0;
            return 0;
        case EM_LIMITTEXT:
            s.limit = wParam ? static_cast<UINT>(wParam) : 0x7FFFFFFE;
            return 0;
        case EM_GETLIMITTEXT:
            return s.limit;
        case EM_CANUNDO:
            return s.canUndo ? TRUE : FALSE;
        case EM_EMPTYUNDOBUFFER:
            s.canUndo = false;
            s.undoText.clear();
            return 0;
        default:  // EM_UNDO, WM_UNDO
            if (!s.canUndo) return FALSE;
            Undo(hwnd);
            return TRUE;
    }
}

// Turns a style bit on or off and redraws.
void SetStyleBit(HWND hwnd, DWORD bit, bool on) {
    DWORD style = StyleOf(hwnd);
    SetWindowLongPtrW(hwnd, GWL_STYLE, static_cast<LONG>(on ? style | bit : style & ~bit));
    InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT SetTabStops(HWND hwnd, EditState& s, WPARAM count, LPARAM lParam) {
    if (!Multi(hwnd)) return FALSE;
    const int* stops = reinterpret_cast<const int*>(lParam);
    if (count == 0)
        s.tabStops = {32};
    else if (count == 1 && stops)
        s.tabStops = {stops[0]};
    else if (stops)
        s.tabStops.assign(stops, stops + count);
    return TRUE;
}

// The lines of the text: their count, starts, lengths and contents.
LRESULT OnLines(HWND hwnd, const EditState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case EM_GETLINECOUNT:
            return Multi(hwnd) ? static_cast<LRESULT>(LineStarts(s.text).size()) : 1;
        case EM_LINEINDEX: {
            auto starts = LineStarts(s.text);
            int line = static_cast<int>(static_cast<LONG>(wParam));
            if (line == -1) line = LineOf(s.text, s.selEnd);
            if (line < 0 || line >= static_cast<int>(starts.size())) return -1;
            return starts[static_cast<std::size_t>(line)];
        }
        case EM_LINEFROMCHAR: {
            int pos = static_cast<int>(static_cast<LONG>(wParam));
            if (pos < 0) pos = SelLow(s);
            return LineOf(s.text, std::min(pos, static_cast<int>(s.text.size())));
        }
        case EM_LINELENGTH: {
            int pos = static_cast<int>(static_cast<LONG>(wParam));
            if (pos < 0) return 0;
            pos = std::min(pos, static_cast<int>(s.text.size()));
            int start = LineStart(s.text, pos);
            return LineEnd(s.text, start) - start;
        }
        default: {  // EM_GETLINE
            auto starts = LineStarts(s.text);
            if (wParam >= starts.size() || !lParam) return 0;
            auto* buf = reinterpret_cast<WCHAR*>(lParam);
            WORD room = *reinterpret_cast<WORD*>(buf);
            int start = starts[wParam];
            int len = std::min<int>(LineEnd(s.text, start) - start, room);
            std::copy_n(s.text.data() + start, len, buf);
            return len;  // the copied line is not terminated
        }
    }
}

// Cut, copy, clear and paste through the clipboard.
LRESULT OnClipboard(HWND hwnd, UINT msg) {
    bool readOnly = StyleOf(hwnd) & ES_READONLY;
    switch (msg) {
        case WM_CUT:
            Cut(hwnd, false);
            break;
        case WM_COPY:
            Cut(hwnd, true);
            break;
        case WM_CLEAR:
            if (!readOnly) Replace(hwnd, u"", true, true);
            break;
        default:  // WM_PASTE
            if (!readOnly && !Clipboard().empty()) Replace(hwnd, Clipboard(), true, true);
            break;
    }
    return 0;
}

ControlPaint Paint(HWND hwnd) {
    bool inactive = (StyleOf(hwnd) & ES_READONLY) || !IsWindowEnabled(hwnd);
    return {window::ControlKind::Edit, inactive ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT};
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    EditState* s = ControlData<EditState>(hwnd);
    if (!s)
        return msg == WM_NCCREATE ? OnNcCreate(hwnd, lParam)
                                  : DefWindowProcW(hwnd, msg, wParam, lParam);
    switch (msg) {
        case WM_SETTEXT:
            return OnSetText(hwnd, *s, lParam);
        case WM_GETTEXT:
            return window::CopyText(s->text, wParam, lParam);
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(s->text.size());
        case WM_GETDLGCODE:
            return DialogCode(hwnd, lParam);
        case WM_CHAR:
            Char(hwnd, static_cast<WCHAR>(wParam));
            return 0;
        case WM_KEYDOWN:
            KeyDown(hwnd, wParam);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            return OnButtonDown(hwnd, msg == WM_LBUTTONDBLCLK, lParam);
        case WM_MOUSEMOVE:
            if (s->captured && !Multi(hwnd))
                MoveCaret(hwnd,
                          PositionAt(hwnd, *s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}),
                          true);
            return 0;
        case WM_LBUTTONUP:
            if (s->captured) {
                s->captured = false;
                ReleaseCapture();
            }
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            return OnFocus(hwnd, *s, msg == WM_SETFOCUS);
        case EM_GETSEL:
        case EM_SETSEL:
            return OnSelection(hwnd, *s, msg, wParam, lParam);
        case EM_REPLACESEL:
        case EM_GETMODIFY:
        case EM_SETMODIFY:
        case EM_LIMITTEXT:
        case EM_GETLIMITTEXT:
        case EM_CANUNDO:
        case EM_UNDO:
        case WM_UNDO:
        case EM_EMPTYUNDOBUFFER:
            return OnEditing(hwnd, *s, msg, wParam, lParam);
        case EM_SETPASSWORDCHAR:
            if (Multi(hwnd)) return 0;
            s->passwordChar = static_cast<WCHAR>(wParam);
            SetStyleBit(hwnd, ES_PASSWORD, wParam != 0);
            return 0;
        case EM_GETPASSWORDCHAR:
            return s->passwordChar;
        case EM_SETREADONLY:
            SetStyleBit(hwnd, ES_READONLY, wParam != 0);
            return TRUE;
        case EM_SETTABSTOPS:
            return SetTabStops(hwnd, *s, wParam, lParam);
        case EM_GETLINECOUNT:
        case EM_LINEINDEX:
        case EM_LINEFROMCHAR:
        case EM_LINELENGTH:
        case EM_GETLINE:
            return OnLines(hwnd, *s, msg, wParam, lParam);
        case EM_SCROLLCARET:
            return TRUE;
        case WM_CUT:
        case WM_COPY:
        case WM_CLEAR:
        case WM_PASTE:
            return OnClipboard(hwnd, msg);
        case WM_SETCURSOR:
            if (LOWORD(static_cast<ULONG_PTR>(lParam)) == HTCLIENT) {
                SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
                return TRUE;
            }
            break;
    }
    return ControlTail(hwnd, msg, wParam, lParam, &s->font, Paint);
}

const window::RegisterSystemClass kClass{
    {u"Edit", EditProc, CS_DBLCLKS | CS_PARENTDC, 0, IDC_IBEAM, nullptr}};

}  // namespace
}  // namespace platform::controls
