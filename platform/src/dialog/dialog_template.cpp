#include "dialog/dialog_template.h"

#include <cstring>

#include "platform/dialog.h"

namespace platform::dialog {
namespace {

class Cursor {
  public:
    Cursor(const BYTE* base, std::size_t size) : base_(base), size_(size) {}
    bool ok() const { return ok_; }
    std::size_t offset() const { return pos_; }

    template <class T>
    T record() {
        T v{};
        if (!need(sizeof(T))) return v;
        std::memcpy(&v, base_ + pos_, sizeof(T));
        pos_ += sizeof(T);
        return v;
    }
    WORD word() { return record<WORD>(); }
    BYTE byte() { return record<BYTE>(); }
    std::u16string string() {
        std::u16string s;
        for (;;) {
            WORD c = word();
            if (!ok_ || c == 0) return s;
            s.push_back(static_cast<char16_t>(c));
        }
    }
    // A name or ordinal: 0x0000 none, 0xFFFF then a number, or a string.
    std::u16string nameOrOrdinal(WORD* ordinal) {
        *ordinal = 0;
        if (!need(2)) return {};
        WORD first;
        std::memcpy(&first, base_ + pos_, 2);
        if (first == 0) {
            pos_ += 2;
            return {};
        }
        if (first == 0xFFFF) {
            pos_ += 2;
            *ordinal = word();
            return {};
        }
        return string();
    }
    void align() { pos_ = (pos_ + 3) & ~static_cast<std::size_t>(3); }
    void skip(std::size_t n) {
        if (need(n)) pos_ += n;
    }

  private:
    bool need(std::size_t n) {
        if (!ok_ || pos_ > size_ || size_ - pos_ < n) ok_ = false;
        return ok_;
    }
    const BYTE* base_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

std::u16string AtomClass(WORD atom) {
    switch (atom) {
        case 0x80:
            return u"Button";
        case 0x81:
            return u"Edit";
        case 0x82:
            return u"Static";
        case 0x83:
            return u"ListBox";
        case 0x84:
            return u"ScrollBar";
        case 0x85:
            return u"ComboBox";
    }
    return u"#" + std::u16string(1, static_cast<char16_t>(atom));
}

}  // namespace

std::optional<ppdui::ui::DialogSource> ReadTemplate(const void* data, std::size_t size) {
    if (!data || size < sizeof(DLGTEMPLATE)) return std::nullopt;
    Cursor c(static_cast<const BYTE*>(data), size);
    ppdui::ui::DialogSource d;
    WORD first[2];
    std::memcpy(first, data, sizeof first);
    bool extended = first[0] == 1 && first[1] == 0xFFFF;
    WORD count;
    if (extended) {
        auto h = c.record<DLGTEMPLATEEX_HEADER>();
        d.helpId = h.helpID;
        d.exStyle = h.exStyle;
        d.style = h.style;
        count = h.cDlgItems;
        d.x = h.x, d.y = h.y, d.cx = h.cx, d.cy = h.cy;
    } else {
        auto h = c.record<DLGTEMPLATE>();
        d.style = h.style;
        d.exStyle = h.dwExtendedStyle;
        count = h.cdit;
        d.x = h.x, d.y = h.y, d.cx = h.cx, d.cy = h.cy;
    }
    WORD ordinal;
    c.nameOrOrdinal(&ordinal);  // menu: dialogs of this platform have none
    d.className = c.nameOrOrdinal(&ordinal);
    d.caption = c.string();
    d.fontFace.clear();
    if (d.style & DS_SETFONT) {
        d.fontSize = c.word();
        if (extended) {
            d.fontWeight = c.word();
            d.fontItalic = c.byte();
            d.fontCharset = c.byte();
        }
        d.fontFace = c.string();
    }
    for (WORD i = 0; i < count && c.ok(); ++i) {
        c.align();
        ppdui::ui::DialogItemSource item;
        if (extended) {
            auto h = c.record<DLGITEMTEMPLATEEX_HEADER>();
            item.helpId = h.helpID;
            item.exStyle = h.exStyle;
            item.style = h.style;
            item.x = h.x, item.y = h.y, item.cx = h.cx, item.cy = h.cy;
            item.id = static_cast<int>(h.id);
        } else {
            auto h = c.record<DLGITEMTEMPLATE>();
            item.style = h.style;
            item.exStyle = h.dwExtendedStyle;
            item.x = h.x, item.y = h.y, item.cx = h.cx, item.cy = h.cy;
            item.id = static_cast<short>(h.id);
        }
        WORD atom;
        std::u16string cls = c.nameOrOrdinal(&atom);
        item.className = atom ? AtomClass(atom) : cls;
        item.text = c.nameOrOrdinal(&item.textOrdinal);
        WORD extra = c.word();
        c.skip(extra);
        d.items.push_back(std::move(item));
    }
    if (!c.ok()) return std::nullopt;
    return d;
}

}  // namespace platform::dialog
