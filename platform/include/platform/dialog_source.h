// Dialog templates as data: a description of a dialog and its controls, its
// binary extended template form, and a text form ("DIALOGEX x, y, cx, cy" with
// STYLE, EXSTYLE, CAPTION, FONT and a BEGIN ... END block of control statements)
// that resource sources use. Helpers of this platform for the resource compiler,
// the host and the tests.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace ppdui::ui {

struct DialogItemSource {
    std::u16string className;  // "Button", "Edit", ... or a registered class
    std::u16string text;
    WORD textOrdinal = 0;  // a picture's resource number instead of a text
    int id = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    DWORD helpId = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogSource {
    DWORD style = 0;
    DWORD exStyle = 0;
    DWORD helpId = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::u16string caption;
    std::u16string className;
    WORD fontSize = 8;
    WORD fontWeight = 400;
    BYTE fontItalic = 0;
    BYTE fontCharset = 1;
    std::u16string fontFace = u"MS Sans Serif";
    std::vector<DialogItemSource> items;
};

// The extended binary template (DLGTEMPLATEEX); DS_SETFONT is added when a face is given.
std::vector<BYTE> BuildDialogTemplate(const DialogSource& source);

// Gives the number a name of the program's own stands for, or nothing.
using DialogNameLookup = std::function<std::optional<long long>(std::string_view)>;

// Reads one dialog in the text form; on failure returns nothing and sets `error`
// to "line N: what". Style names are the platform's (WS_, DS_, BS_, SS_, ES_,
// CBS_, LBS_, SBS_), combined with "|" and "NOT"; any other word is looked up in
// `names` and read as its number. A CONTROL's text may be a number (a picture's
// resource number) in place of a quoted text.
std::optional<DialogSource> ParseDialogSource(std::string_view text, std::string* error,
                                              const DialogNameLookup& names = {});

// Makes a template available to CreateDialogParamW and DialogBoxParamW for a
// module and name, for programs whose module carries no resources of that kind.
void RegisterDialogTemplate(HINSTANCE instance, LPCWSTR name, std::vector<BYTE> bytes);

}  // namespace ppdui::ui
