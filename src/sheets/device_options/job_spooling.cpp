// The Job Spooling group: stored-job modes, the names sent with the job, the secure
// print password, the explanation of stored jobs and the name check on leaving.
#include <algorithm>
#include <iterator>
#include <string>

#include "basics/resource_texts.h"
#include "config/config_files.h"
#include "config/profile_text.h"
#include "platform/controls.h"
#include "platform/shell.h"
#include "platform/syscolors.h"
#include "resource_ids.h"
#include "sheets/common/page_help.h"
#include "sheets/device_options/device_options_parts.h"
#include "sheets/device_options/device_rules.h"
#include "sheets/device_options/job_spooling_rules.h"
#include "sheets/device_options/secure_password_dialog.h"
#include "sheets/drawing/module_bitmaps.h"

using namespace core;
using namespace settings;
using namespace sheets::spooling;

namespace sheets::device {
namespace {

constexpr WCHAR kOldProcedure[] = u"ppdui.spoolNameProc";
constexpr int kTypedNameChars = 124;
constexpr int kModeRadios = 4;
constexpr int kPictureGap = 5;
constexpr DWORD kStoredJobsHelp = 0x2510;
constexpr WPARAM kPasteKey = 0x16;  // Ctrl+V as a character

bool Checked(HWND page, int id) {
    return IsDlgButtonChecked(page, id) == BST_CHECKED;
}

bool ExplanationShown() {
    return config::ProfileInt(config::kSwitchFileName, u"SECURE", u"HELP", 0) != 0;
}

bool SecureAppOnly() {
    return config::ProfileInt(config::kSwitchFileName, config::kSwitchSection, u"SecureAppOnly",
                              1) != 0;
}

// Posts the explanation of stored jobs as a click on its picture would.
void PostExplanation(HWND page) {
    PostMessageW(page, WM_COMMAND, MAKEWPARAM(ids::kStoredJobsPicture, STN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(page, ids::kStoredJobsPicture)));
}

void ShowExplanation(HWND page, const UiContext& c) {
    config::WriteProfileText(config::kSwitchFileName, u"SECURE", u"HELP", u"1");
    OpenPagePopup(page, c, kStoredJobsHelp);
}

// A stored name as the box shows it: up to its end or kNameChars characters.
std::u16string StoredName(const WCHAR (&field)[128]) {
    std::u16string name;
    for (WCHAR ch : field) {
        if (!ch || name.size() == kNameChars) break;
        name += ch;
    }
    return name;
}

void CheckMode(HWND page, int mode) {
    for (int i = 0; i < kModeRadios; ++i)
        CheckDlgButton(page, ids::kLastJobRadio + i, i == mode ? BST_CHECKED : BST_UNCHECKED);
}

void ShowPassword(HWND page, SHORT password) {
    SetDlgItemTextW(page, ids::kPasswordEdit, PasswordText(password).c_str());
}

void TakeName(HWND page, int id, WCHAR (&field)[128]) {
    WCHAR text[kNameChars + 1] = {};
    GetDlgItemTextW(page, id, text, kNameChars + 1);
    std::fill(std::begin(field), std::end(field), WCHAR{0});
    std::copy(std::begin(text), std::end(text), field);
}

void ChooseSecurePrint(HWND page, UiContext& c) {
    PrivateDevmode& p = c.settings.priv;
    c.secureDialogOpen = 1;
    if (!ExplanationShown()) PostExplanation(page);
    const WORD old = p.jobSpooling;
    if (ShowSecurePasswordDialog(page, c) == IDOK) {
        p.jobSpooling =
            static_cast<WORD>((p.jobSpooling & ~kModeMask) | kSecurePrint | kUseReprint);
        ShowPassword(page, p.jobPassword);
        MarkChanged(page);
    } else {
        p.jobSpooling = old;
        CheckMode(page, ModeOf(old));
    }
    CheckDlgButton(page, ids::kUseReprintCheck,
                   (p.jobSpooling & kUseReprint) ? BST_CHECKED : BST_UNCHECKED);
    EnableJobSpooling(page, c);
    c.secureDialogOpen = 0;
}

LRESULT CALLBACK NameBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto old = reinterpret_cast<WNDPROC>(GetPropW(box, kOldProcedure));
    switch (message) {
        case WM_PASTE:
            return 0;
        case WM_CHAR:
            if (wParam == kPasteKey) return 0;
            if (wParam >= 0x20 && RefusedNameChar(static_cast<char16_t>(wParam))) {
                MessageBeep(MB_OK);
                return 0;
            }
            break;
        case WM_KEYDOWN:
            if (wParam == VK_INSERT && (GetKeyState(VK_SHIFT) & 0x8000)) return 0;
            break;
        case WM_NCDESTROY:
            RemovePropW(box, kOldProcedure);
            if (old) SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
            break;
        default:
            break;
    }
    return old ? CallWindowProcW(old, box, message, wParam, lParam)
               : DefWindowProcW(box, message, wParam, lParam);
}

// The stored-jobs picture owns the bitmap it is given and deletes it with itself.
LRESULT CALLBACK PictureProc(HWND picture, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto old = reinterpret_cast<WNDPROC>(GetPropW(picture, kOldProcedure));
    if (message == WM_NCDESTROY) {
        RemovePropW(picture, kOldProcedure);
        if (auto bitmap = reinterpret_cast<HGDIOBJ>(SendMessageW(picture, STM_GETIMAGE, 0, 0)))
            DeleteObject(bitmap);
        if (old) SetWindowLongPtrW(picture, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    }
    return old ? CallWindowProcW(old, picture, message, wParam, lParam)
               : DefWindowProcW(picture, message, wParam, lParam);
}

// The stored-jobs bitmap on the button face, its magenta pixels left out.
HBITMAP StoredJobsBitmap(HWND page) {
    HBITMAP source = LoadBitmapW(basics::ModuleHandle(), MAKEINTRESOURCEW(ids::IDB_STORED_JOBS));
    if (!source) return nullptr;
    BITMAP info{};
    const bool sized = GetObjectW(source, sizeof info, &info) != 0;
    DeleteObject(source);
    if (!sized) return nullptr;
    HDC screen = GetDC(page);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, info.bmWidth, info.bmHeight);
    if (memory && bitmap) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        const RECT all{0, 0, info.bmWidth, info.bmHeight};
        FillRect(memory, &all, GetSysColorBrush(COLOR_BTNFACE));
        DrawModuleBitmap(memory, ids::IDB_STORED_JOBS, 0, 0, nullptr);
        SelectObject(memory, old);
    }
    if (memory) DeleteDC(memory);
    ReleaseDC(page, screen);
    return bitmap;
}

void SetStoredJobsPicture(HWND page) {
    HWND picture = GetDlgItem(page, ids::kStoredJobsPicture);
    if (!picture || GetPropW(picture, kOldProcedure)) return;
    HBITMAP bitmap = StoredJobsBitmap(page);
    if (!bitmap) return;
    const LONG_PTR old =
        SetWindowLongPtrW(picture, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PictureProc));
    SetPropW(picture, kOldProcedure, reinterpret_cast<HANDLE>(old));
    if (auto previous = reinterpret_cast<HGDIOBJ>(
            SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap))))
        DeleteObject(previous);
}

bool StoredJobsActive(const UiContext& c) {
    const WORD s = c.settings.priv.jobSpooling;
    const int mode = ModeOf(s);
    return c.shownDeviceItem == kJobSpoolingItem && !c.secureDialogOpen && (s & kUseReprint) &&
           mode >= kSecurePrint && mode <= kProof;
}

}  // namespace

void SubclassNameBoxes(HWND page) {
    for (int id : {ids::kUserNameEdit, ids::kJobNameEdit}) {
        HWND box = GetDlgItem(page, id);
        if (!box || GetPropW(box, kOldProcedure)) continue;
        const LONG_PTR old =
            SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NameBoxProc));
        SetPropW(box, kOldProcedure, reinterpret_cast<HANDLE>(old));
    }
}

void FillJobSpooling(HWND page, UiContext& c) {
    PrivateDevmode& p = c.settings.priv;
    p.jobSpooling = NormalizedJobSpooling(p.jobSpooling);
    SendDlgItemMessageW(page, ids::kUserNameEdit, EM_LIMITTEXT, kTypedNameChars, 0);
    SendDlgItemMessageW(page, ids::kJobNameEdit, EM_LIMITTEXT, kTypedNameChars, 0);
    SetDlgItemTextW(page, ids::kUserNameEdit, StoredName(p.jobUserName).c_str());
    SetDlgItemTextW(page, ids::kJobNameEdit, StoredName(p.jobName).c_str());
    ShowPassword(page, p.jobPassword);
    CheckDlgButton(page, ids::kUseReprintCheck,
                   (p.jobSpooling & kUseReprint) ? BST_CHECKED : BST_UNCHECKED);
    CheckMode(page, ModeOf(p.jobSpooling));
    if (NamesAlwaysTyped(p.languageCode)) p.jobSpooling |= kOwnNames;
    CheckDlgButton(page, ids::kSystemNameCheck,
                   (p.jobSpooling & kOwnNames) ? BST_UNCHECKED : BST_CHECKED);
    SubclassNameBoxes(page);
    SetStoredJobsPicture(page);
}

void EnableJobSpooling(HWND page, const UiContext& c) {
    const PrivateDevmode& p = c.settings.priv;
    const bool blocked = c.userDefault && SecureAppOnly();
    const SpoolingControls s =
        SpoolingControlsFor(p.jobSpooling, settings::ModelFamily(p), c.editable != 0, blocked);
    const bool groupShown = c.shownDeviceItem == kJobSpoolingItem;
    EnableWindow(GetDlgItem(page, ids::kUseReprintCheck), s.reprint);
    for (int i = 0; i < kModeRadios; ++i) {
        HWND radio = GetDlgItem(page, ids::kLastJobRadio + i);
        EnableWindow(radio, s.mode[i] && s.modeShown[i]);
        if (groupShown) ShowWindow(radio, s.modeShown[i] ? SW_SHOW : SW_HIDE);
    }
    EnableWindow(GetDlgItem(page, ids::kSystemNameCheck), s.systemName);
    for (int id : {ids::kUserNameLabel, ids::kUserNameEdit, ids::kJobNameLabel, ids::kJobNameEdit})
        EnableWindow(GetDlgItem(page, id), s.names);
    EnableWindow(GetDlgItem(page, ids::kPasswordEdit), FALSE);
    HWND picture = GetDlgItem(page, ids::kStoredJobsPicture);
    EnableWindow(picture, FALSE);
    if (!groupShown || !s.picture) {
        ShowWindow(picture, SW_HIDE);
        return;
    }
    RECT radio{}, own{};
    GetWindowRect(GetDlgItem(page, ids::kLastJobRadio + ModeOf(p.jobSpooling)), &radio);
    GetWindowRect(picture, &own);
    const LONG width = own.right - own.left;
    const LONG height = own.bottom - own.top;
    POINT at{radio.left - kPictureGap - width, radio.top + (radio.bottom - radio.top - height) / 2};
    ScreenToClient(page, &at);
    MoveWindow(picture, at.x, at.y, width, height, TRUE);
    ShowWindow(picture, SW_SHOW);
}

bool JobSpoolingCommand(HWND page, UiContext& c, WORD id, WORD code) {
    PrivateDevmode& p = c.settings.priv;
    const bool clicked = code == BN_CLICKED;
    switch (id) {
        case ids::kUseReprintCheck:
            if (!clicked) return true;
            if (Checked(page, id))
                p.jobSpooling |= kUseReprint;
            else
                p.jobSpooling &= static_cast<WORD>(~kUseReprint);
            break;
        case ids::kLastJobRadio:
            if (!clicked || ModeOf(p.jobSpooling) == kLastJob) return true;
            p.jobSpooling = static_cast<WORD>(p.jobSpooling & ~kModeMask);
            break;
        case ids::kSecurePrintRadio:
            if (clicked && !c.secureDialogOpen) ChooseSecurePrint(page, c);
            return true;
        case ids::kPublicRadio:
        case ids::kProofRadio: {
            const int mode = id == ids::kPublicRadio ? kPublic : kProof;
            if (!clicked || ModeOf(p.jobSpooling) == mode) return true;
            if (!ExplanationShown()) PostExplanation(page);
            p.jobSpooling = static_cast<WORD>((p.jobSpooling & ~kModeMask) | mode);
            break;
        }
        case ids::kUserNameEdit:
        case ids::kJobNameEdit:
        case ids::kPasswordEdit:
            // The names are taken when a box loses the focus, and also as they are typed
            // so that a sheet closed from the keyboard does not lose them.
            if (code == EN_KILLFOCUS) {
                TakeName(page, ids::kUserNameEdit, p.jobUserName);
                TakeName(page, ids::kJobNameEdit, p.jobName);
            } else if (code == EN_CHANGE && id != ids::kPasswordEdit &&
                       SendDlgItemMessageW(page, id, EM_GETMODIFY, 0, 0)) {
                TakeName(page, ids::kUserNameEdit, p.jobUserName);
                TakeName(page, ids::kJobNameEdit, p.jobName);
                MarkChanged(page);
            }
            return true;
        case ids::kSystemNameCheck:
            if (!clicked) return true;
            if (Checked(page, id))
                p.jobSpooling &= static_cast<WORD>(~kOwnNames);
            else
                p.jobSpooling |= kOwnNames;
            break;
        case ids::kStoredJobsPicture:
            if (code == STN_CLICKED) ShowExplanation(page, c);
            return true;
        default:
            return false;
    }
    EnableJobSpooling(page, c);
    MarkChanged(page);
    return true;
}

bool StoredJobsMouse(HWND page, UiContext& c, UINT message, POINT at) {
    HWND picture = GetDlgItem(page, ids::kStoredJobsPicture);
    RECT r{};
    GetWindowRect(picture, &r);
    POINT corner{r.left, r.top};
    ScreenToClient(page, &corner);
    const RECT area{corner.x, corner.y, corner.x + (r.right - r.left),
                    corner.y + (r.bottom - r.top)};
    const bool over = StoredJobsActive(c) && IsWindowVisible(picture) && PtInRect(&area, at);
    if (message == WM_MOUSEMOVE) {
        if (over) {
            SetCursor(
                LoadCursorW(basics::ResourceModule(), MAKEINTRESOURCEW(ids::IDC_HAND_POINTER)));
            if (GetCapture() != page) SetCapture(page);
            c.storedJobsCaptured = 1;
            return true;
        }
        if (c.storedJobsCaptured) {
            c.storedJobsCaptured = 0;
            if (GetCapture() == page) ReleaseCapture();
            return true;
        }
        return false;
    }
    if (message == WM_LBUTTONDOWN && over) {
        ShowExplanation(page, c);
        return true;
    }
    return false;
}

bool CheckSpoolNames(HWND page, const UiContext& c) {
    if (!NamesDemanded(c.settings.priv)) return true;
    UINT missing = 0;
    if (GetWindowTextLengthW(GetDlgItem(page, ids::kUserNameEdit)) == 0)
        missing = ids::IDS_SPOOL_USER_NAME_MISSING;
    else if (GetWindowTextLengthW(GetDlgItem(page, ids::kJobNameEdit)) == 0)
        missing = ids::IDS_SPOOL_JOB_NAME_MISSING;
    if (!missing) return true;
    const std::u16string text = basics::LoadResourceText(missing);
    const std::u16string caption = basics::LoadResourceText(ids::IDS_ERROR);
    MessageBoxW(page, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
    return false;
}

}  // namespace sheets::device
