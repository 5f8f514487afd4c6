#include "sheets/common/module_dialog.h"

#include "basics/resource_texts.h"

namespace sheets {

HINSTANCE DialogResources(const core::UiContext& context) {
    return context.stringInstance ? context.stringInstance : basics::ResourceModule();
}

INT_PTR ShowModuleDialog(HWND owner, const core::UiContext& context, int dialog, DLGPROC proc,
                         LPARAM param) {
    return DialogBoxParamW(DialogResources(context), MAKEINTRESOURCEW(dialog), owner, proc, param);
}

}  // namespace sheets
