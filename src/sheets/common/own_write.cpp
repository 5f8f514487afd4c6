#include "sheets/common/own_write.h"

namespace sheets {

namespace {
constexpr const WCHAR* kMark = u"ppdui.OwnWrite";
}

OwnWrite::OwnWrite(HWND control) : control_(control) {
    if (control_) SetPropW(control_, kMark, reinterpret_cast<HANDLE>(1));
}

OwnWrite::~OwnWrite() {
    if (control_) RemovePropW(control_, kMark);
}

bool OwnWrite::Active(HWND control) {
    return control && GetPropW(control, kMark) != nullptr;
}

}  // namespace sheets
