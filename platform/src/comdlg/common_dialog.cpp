// The common dialogs' shared pieces, and their exports under "comdlg32.dll".
#include "comdlg/common_dialog.h"

#include "platform/builtin_libraries.h"
#include "platform/dialog_source.h"
#include "platform/error.h"
#include "platform/window.h"

namespace platform::comdlg {
namespace {

// Builds and runs the modal dialogs from their text form. RunDialog parses the text, builds a
// binary template in memory and blocks until the dialog ends; the dialog procedure saves its state
// pointer with KeepState, and StateOf reads it back on later messages. The extended error is kept
// per thread, so a failure on one thread does not show in another's CommDlgExtendedError.
thread_local DWORD lastError = 0;

}  // namespace

void SetExtendedError(DWORD code) {
    lastError = code;
}

INT_PTR RunDialog(const char* source, HWND owner, DLGPROC proc, void* state) {
    std::string error;
    auto parsed = ppdui::ui::ParseDialogSource(source, &error);
    if (!parsed) {
        // The -1 cannot be taken for IDOK, so a caller testing for IDOK sees a failure.
        SetExtendedError(CDERR_INITIALIZATION);
        return -1;
    }
    // A local buffer is enough, because the modal call below returns only after the dialog has
    // ended.
    std::vector<BYTE> bytes = ppdui::ui::BuildDialogTemplate(*parsed);
    return DialogBoxIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), owner,
                                   proc, reinterpret_cast<LPARAM>(state));
}

void KeepState(HWND dialog, void* state) {
    SetPropW(dialog, u"ppdui.comdlg", state);
}

std::u16string ItemText(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    int n = item ? GetWindowTextLengthW(item) : 0;
    // The extra element holds the NUL that GetWindowTextW writes, and the resize drops it. A
    // missing item gives an empty string.
    std::u16string text(static_cast<std::size_t>(n) + 1, u'\0');
    if (item) GetWindowTextW(item, text.data(), n + 1);
    text.resize(static_cast<std::size_t>(n));
    return text;
}

}  // namespace platform::comdlg

extern "C" DWORD CommDlgExtendedError() {
    return platform::comdlg::lastError;
}

namespace {

const ppdui::RegisterBuiltinExport kExports[] = {
    {u"comdlg32.dll", "GetOpenFileNameW", reinterpret_cast<void*>(&GetOpenFileNameW)},
    {u"comdlg32.dll", "ChooseFontW", reinterpret_cast<void*>(&ChooseFontW)},
    {u"comdlg32.dll", "ChooseColorW", reinterpret_cast<void*>(&ChooseColorW)},
    {u"comdlg32.dll", "CommDlgExtendedError", reinterpret_cast<void*>(&CommDlgExtendedError)},
};

}  // namespace
