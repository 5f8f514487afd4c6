// Writing a dialog description as an extended binary template.
#include "platform/dialog.h"
#include "platform/dialog_source.h"
#include "platform/text.h"

namespace ppdui::ui {
namespace {

void PutWord(std::vector<BYTE>& out, WORD v) {
    out.push_back(static_cast<BYTE>(v & 0xff));
    out.push_back(static_cast<BYTE>(v >> 8));
}

void PutString(std::vector<BYTE>& out, const std::u16string& s) {
    for (char16_t c : s)
        PutWord(out, c);
    PutWord(out, 0);
}

void Align(std::vector<BYTE>& out) {
    while (out.size() % 4)
        out.push_back(0);
}

template <class T>
void PutRecord(std::vector<BYTE>& out, const T& record) {
    const auto* p = reinterpret_cast<const BYTE*>(&record);
    out.insert(out.end(), p, p + sizeof record);
}

// Predefined control classes are stored by their atom.
WORD ClassAtom(const std::u16string& name) {
    static const std::pair<const char16_t*, WORD> atoms[] = {
        {u"Button", 0x80},  {u"Edit", 0x81},      {u"Static", 0x82},
        {u"ListBox", 0x83}, {u"ScrollBar", 0x84}, {u"ComboBox", 0x85}};
    for (auto& [n, a] : atoms)
        if (EqualsNoCase(name, n)) return a;
    return 0;
}

}  // namespace

std::vector<BYTE> BuildDialogTemplate(const DialogSource& src) {
    std::vector<BYTE> out;
    DWORD style = src.style;
    if (!src.fontFace.empty()) style |= DS_SETFONT;
    DLGTEMPLATEEX_HEADER h{
        1,     0xFFFF, src.helpId, src.exStyle, style, static_cast<WORD>(src.items.size()),
        src.x, src.y,  src.cx,     src.cy};
    PutRecord(out, h);
    PutWord(out, 0);  // no menu
    PutString(out, src.className);
    PutString(out, src.caption);
    if (style & DS_SETFONT) {
        PutWord(out, src.fontSize);
        PutWord(out, src.fontWeight);
        out.push_back(src.fontItalic);
        out.push_back(src.fontCharset);
        PutString(out, src.fontFace);
    }
    for (const DialogItemSource& item : src.items) {
        Align(out);
        DLGITEMTEMPLATEEX_HEADER ih{
            item.helpId, item.exStyle, item.style, item.x,
            item.y,      item.cx,      item.cy,    static_cast<DWORD>(item.id)};
        PutRecord(out, ih);
        if (WORD atom = ClassAtom(item.className)) {
            PutWord(out, 0xFFFF);
            PutWord(out, atom);
        } else {
            PutString(out, item.className);
        }
        if (item.textOrdinal) {
            PutWord(out, 0xFFFF);
            PutWord(out, item.textOrdinal);
        } else {
            PutString(out, item.text);
        }
        PutWord(out, 0);  // no creation data
    }
    return out;
}

}  // namespace ppdui::ui
