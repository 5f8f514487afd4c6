#include "sheets/common/page_frame.h"

#include <string>

#include "platform/dialog.h"
#include "platform/propsheet.h"
#include "platform/shell.h"

using namespace core;

namespace sheets {
namespace {

constexpr char16_t kSuppressed[] = u"&&~";

bool TakesAccessKey(HWND control) {
    WCHAR name[16] = {};
    GetClassNameW(control, name, 16);
    const std::u16string_view cls(name);
    return cls == u"Button" || cls == u"Static";
}

// The position of the '&' that introduces the access key, npos when none.
std::size_t AccessKeyMarker(const std::u16string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return i;
    }
    return std::u16string::npos;
}

}  // namespace

UiContext* KeepPageContext(HWND page, LPARAM initParam) {
    const auto* sheetPage = reinterpret_cast<const PROPSHEETPAGEW*>(initParam);
    auto* context = sheetPage ? reinterpret_cast<UiContext*>(sheetPage->lParam) : nullptr;
    if (!IsValidUiContext(context)) context = nullptr;
    SetWindowLongPtrW(page, DWLP_USER, reinterpret_cast<LONG_PTR>(context));
    return context;
}

UiContext* PageContext(HWND page) {
    auto* context = reinterpret_cast<UiContext*>(GetWindowLongPtrW(page, DWLP_USER));
    return IsValidUiContext(context) ? context : nullptr;
}

void HideFrameButtons(HWND page, std::initializer_list<int> ids) {
    for (int id : ids) {
        if (HWND button = GetDlgItem(page, id)) {
            EnableWindow(button, FALSE);
            ShowWindow(button, SW_HIDE);
        }
    }
}

void MoveButtonTo(HWND page, int id, int place) {
    HWND button = GetDlgItem(page, id);
    HWND target = GetDlgItem(page, place);
    if (!button || !target) return;
    RECT to{}, own{};
    GetWindowRect(target, &to);
    GetWindowRect(button, &own);
    POINT corner{to.left, to.top};
    ScreenToClient(page, &corner);
    MoveWindow(button, corner.x, corner.y, own.right - own.left, own.bottom - own.top, TRUE);
}

void SuppressAccessKey(HWND control) {
    if (!control || !TakesAccessKey(control)) return;
    std::u16string text = WindowTextOf(control);
    if (text.find(u"&&&~") != std::u16string::npos) return;
    const std::size_t marker = AccessKeyMarker(text);
    if (marker == std::u16string::npos) return;
    text.insert(marker + 1, kSuppressed);
    SetWindowTextW(control, text.c_str());
}

void RestoreAccessKey(HWND control) {
    if (!control || !TakesAccessKey(control)) return;
    std::u16string text = WindowTextOf(control);
    const std::size_t at = text.find(u"&&&~");
    if (at == std::u16string::npos) return;
    text.erase(at + 1, 3);
    SetWindowTextW(control, text.c_str());
}

std::u16string TextWithoutAccessKeys(const std::u16string& caption) {
    std::u16string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (i + 1 < caption.size() && caption[i + 1] == u'&') text += u'&';
            ++i;
            if (i < caption.size() && caption[i] != u'&') text += caption[i];
            continue;
        }
        text += caption[i];
    }
    return text;
}

std::u16string ControlCaptionText(HWND control) {
    std::u16string text = WindowTextOf(control);
    if (const std::size_t at = text.find(u"&&&~"); at != std::u16string::npos)
        text.erase(at + 1, 3);
    return TextWithoutAccessKeys(text);
}

void ReportApplyOk(HWND page, const UiContext& context, DocumentPage which) {
    SetWindowLongPtrW(page, DWLP_MSGRESULT, PSNRET_NOERROR);
    if (!context.sheetCallback) return;
    context.sheetCallback(context.sheetHandle, CPSFUNC_SET_RESULT,
                          context.pageHandles[static_cast<int>(which)], CPSUI_OK);
}

UINT SheetNotification(UINT message, LPARAM lParam) {
    if (message != WM_NOTIFY || !lParam) return 0;
    return reinterpret_cast<const NMHDR*>(lParam)->code;
}

std::u16string WindowTextOf(HWND window) {
    const int length = window ? GetWindowTextLengthW(window) : 0;
    if (length <= 0) return {};
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    const int n = GetWindowTextW(window, text.data(), length + 1);
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return text;
}

std::u16string ItemTextOf(HWND dialog, int id) {
    return WindowTextOf(GetDlgItem(dialog, id));
}

}  // namespace sheets
