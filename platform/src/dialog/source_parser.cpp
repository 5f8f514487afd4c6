// Reading a dialog description in its text form: tokens, style names, the
// DIALOGEX header statements and the control statements.
#include "platform/dialog_source.h"

#include <cctype>
#include <map>

#include "platform/dialog.h"
#include "platform/text.h"

namespace ppdui::ui {
namespace {

const std::map<std::string, DWORD>& StyleNames() {
    static const std::map<std::string, DWORD> names = {
        {"WS_OVERLAPPED", WS_OVERLAPPED},
        {"WS_POPUP", WS_POPUP},
        {"WS_CHILD", WS_CHILD},
        {"WS_VISIBLE", WS_VISIBLE},
        {"WS_DISABLED", WS_DISABLED},
        {"WS_CLIPSIBLINGS", WS_CLIPSIBLINGS},
        {"WS_CLIPCHILDREN", WS_CLIPCHILDREN},
        {"WS_CAPTION", WS_CAPTION},
        {"WS_BORDER", WS_BORDER},
        {"WS_DLGFRAME", WS_DLGFRAME},
        {"WS_VSCROLL", WS_VSCROLL},
        {"WS_HSCROLL", WS_HSCROLL},
        {"WS_SYSMENU", WS_SYSMENU},
        {"WS_THICKFRAME", WS_THICKFRAME},
        {"WS_GROUP", WS_GROUP},
        {"WS_TABSTOP", WS_TABSTOP},
        {"WS_EX_CLIENTEDGE", WS_EX_CLIENTEDGE},
        {"WS_EX_STATICEDGE", WS_EX_STATICEDGE},
        {"WS_EX_CONTEXTHELP", WS_EX_CONTEXTHELP},
        {"WS_EX_CONTROLPARENT", WS_EX_CONTROLPARENT},
        {"WS_EX_DLGMODALFRAME", WS_EX_DLGMODALFRAME},
        {"WS_EX_TRANSPARENT", WS_EX_TRANSPARENT},
        {"WS_EX_NOPARENTNOTIFY", WS_EX_NOPARENTNOTIFY},
        {"DS_ABSALIGN", DS_ABSALIGN},
        {"DS_SYSMODAL", DS_SYSMODAL},
        {"DS_SETFONT", DS_SETFONT},
        {"DS_MODALFRAME", DS_MODALFRAME},
        {"DS_3DLOOK", DS_3DLOOK},
        {"DS_FIXEDSYS", DS_FIXEDSYS},
        {"DS_NOFAILCREATE", DS_NOFAILCREATE},
        {"DS_CONTROL", DS_CONTROL},
        {"DS_CENTER", DS_CENTER},
        {"DS_CENTERMOUSE", DS_CENTERMOUSE},
        {"DS_CONTEXTHELP", DS_CONTEXTHELP},
        {"DS_SHELLFONT", DS_SHELLFONT},
        {"DS_SETFOREGROUND", DS_SETFOREGROUND},
        {"BS_PUSHBUTTON", BS_PUSHBUTTON},
        {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON},
        {"BS_CHECKBOX", BS_CHECKBOX},
        {"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX},
        {"BS_RADIOBUTTON", BS_RADIOBUTTON},
        {"BS_3STATE", BS_3STATE},
        {"BS_AUTO3STATE", BS_AUTO3STATE},
        {"BS_GROUPBOX", BS_GROUPBOX},
        {"BS_AUTORADIOBUTTON", BS_AUTORADIOBUTTON},
        {"BS_OWNERDRAW", BS_OWNERDRAW},
        {"BS_LEFTTEXT", BS_LEFTTEXT},
        {"BS_BITMAP", BS_BITMAP},
        {"BS_LEFT", BS_LEFT},
        {"BS_RIGHT", BS_RIGHT},
        {"BS_CENTER", BS_CENTER},
        {"BS_PUSHLIKE", BS_PUSHLIKE},
        {"BS_MULTILINE", BS_MULTILINE},
        {"BS_NOTIFY", BS_NOTIFY},
        {"BS_FLAT", BS_FLAT},
        {"SS_LEFT", SS_LEFT},
        {"SS_CENTER", SS_CENTER},
        {"SS_RIGHT", SS_RIGHT},
        {"SS_ICON", SS_ICON},
        {"SS_BLACKRECT", SS_BLACKRECT},
        {"SS_GRAYRECT", SS_GRAYRECT},
        {"SS_WHITERECT", SS_WHITERECT},
        {"SS_BLACKFRAME", SS_BLACKFRAME},
        {"SS_GRAYFRAME", SS_GRAYFRAME},
        {"SS_WHITEFRAME", SS_WHITEFRAME},
        {"SS_SIMPLE", SS_SIMPLE},
        {"SS_LEFTNOWORDWRAP", SS_LEFTNOWORDWRAP},
        {"SS_OWNERDRAW", SS_OWNERDRAW},
        {"SS_BITMAP", SS_BITMAP},
        {"SS_ETCHEDHORZ", SS_ETCHEDHORZ},
        {"SS_ETCHEDVERT", SS_ETCHEDVERT},
        {"SS_ETCHEDFRAME", SS_ETCHEDFRAME},
        {"SS_NOPREFIX", SS_NOPREFIX},
        {"SS_NOTIFY", SS_NOTIFY},
        {"SS_CENTERIMAGE", SS_CENTERIMAGE},
        {"SS_SUNKEN", SS_SUNKEN},
        {"ES_LEFT", ES_LEFT},
        {"ES_CENTER", ES_CENTER},
        {"ES_RIGHT", ES_RIGHT},
        {"ES_MULTILINE", ES_MULTILINE},
        {"ES_UPPERCASE", ES_UPPERCASE},
        {"ES_LOWERCASE", ES_LOWERCASE},
        {"ES_PASSWORD", ES_PASSWORD},
        {"ES_AUTOVSCROLL", ES_AUTOVSCROLL},
        {"ES_AUTOHSCROLL", ES_AUTOHSCROLL},
        {"ES_NOHIDESEL", ES_NOHIDESEL},
        {"ES_READONLY", ES_READONLY},
        {"ES_WANTRETURN", ES_WANTRETURN},
        {"ES_NUMBER", ES_NUMBER},
        {"CBS_SIMPLE", CBS_SIMPLE},
        {"CBS_DROPDOWN", CBS_DROPDOWN},
        {"CBS_DROPDOWNLIST", CBS_DROPDOWNLIST},
        {"CBS_OWNERDRAWFIXED", CBS_OWNERDRAWFIXED},
        {"CBS_OWNERDRAWVARIABLE", CBS_OWNERDRAWVARIABLE},
        {"CBS_AUTOHSCROLL", CBS_AUTOHSCROLL},
        {"CBS_SORT", CBS_SORT},
        {"CBS_HASSTRINGS", CBS_HASSTRINGS},
        {"CBS_NOINTEGRALHEIGHT", CBS_NOINTEGRALHEIGHT},
        {"CBS_DISABLENOSCROLL", CBS_DISABLENOSCROLL},
        {"LBS_NOTIFY", LBS_NOTIFY},
        {"LBS_SORT", LBS_SORT},
        {"LBS_NOREDRAW", LBS_NOREDRAW},
        {"LBS_MULTIPLESEL", LBS_MULTIPLESEL},
        {"LBS_OWNERDRAWFIXED", LBS_OWNERDRAWFIXED},
        {"LBS_OWNERDRAWVARIABLE", LBS_OWNERDRAWVARIABLE},
        {"LBS_HASSTRINGS", LBS_HASSTRINGS},
        {"LBS_USETABSTOPS", LBS_USETABSTOPS},
        {"LBS_NOINTEGRALHEIGHT", LBS_NOINTEGRALHEIGHT},
        {"LBS_WANTKEYBOARDINPUT", LBS_WANTKEYBOARDINPUT},
        {"LBS_DISABLENOSCROLL", LBS_DISABLENOSCROLL},
        {"SBS_HORZ", SBS_HORZ},
        {"SBS_VERT", SBS_VERT},
        {"IDOK", IDOK},
        {"IDCANCEL", IDCANCEL},
        {"IDYES", IDYES},
        {"IDNO", IDNO},
        {"IDHELP", IDHELP},
        {"IDC_STATIC", static_cast<DWORD>(-1)},
    };
    return names;
}

struct Token {
    enum Kind { End, Word, Number, String, Comma, Bar } kind = End;
    std::string text;
    long long number = 0;
    int line = 0;
};

std::vector<Token> Tokenize(std::string_view src, std::string* error,
                            const DialogNameLookup& names) {
    std::vector<Token> out;
    int line = 1;
    std::size_t i = 0;
    while (i < src.size()) {
        char c = src[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
            while (i < src.size() && src[i] != '\n')
                ++i;
        } else if (c == ',') {
            out.push_back({Token::Comma, ",", 0, line});
            ++i;
        } else if (c == '|') {
            out.push_back({Token::Bar, "|", 0, line});
            ++i;
        } else if (c == '"') {
            std::string s;
            ++i;
            bool closed = false;
            while (i < src.size()) {
                char d = src[i++];
                if (d == '"') {
                    if (i < src.size() && src[i] == '"') {
                        s += '"';
                        ++i;
                        continue;
                    }
                    closed = true;
                    break;
                }
                if (d == '\\' && i < src.size()) {
                    char e = src[i++];
                    s += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
                    continue;
                }
                if (d == '\n') break;
                s += d;
            }
            if (!closed) {
                *error = "line " + std::to_string(line) + ": unterminated string";
                return {};
            }
            out.push_back({Token::String, s, 0, line});
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-') {
            std::size_t start = i++;
            while (i < src.size() && std::isalnum(static_cast<unsigned char>(src[i])))
                ++i;
            std::string t(src.substr(start, i - start));
            char* end = nullptr;
            long long v = std::strtoll(t.c_str(), &end, 0);
            if (!end || *end || t == "-") {
                *error = "line " + std::to_string(line) + ": bad number '" + t + "'";
                return {};
            }
            out.push_back({Token::Number, t, v, line});
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            std::size_t start = i;
            while (i < src.size() &&
                   (std::isalnum(static_cast<unsigned char>(src[i])) || src[i] == '_'))
                ++i;
            std::string word(src.substr(start, i - start));
            auto value = names && !StyleNames().count(word) ? names(word) : std::nullopt;
            if (value)
                out.push_back({Token::Number, word, *value, line});
            else
                out.push_back({Token::Word, std::move(word), 0, line});
        } else {
            *error = "line " + std::to_string(line) + ": unexpected '" + std::string(1, c) + "'";
            return {};
        }
    }
    out.push_back({Token::End, "", 0, line});
    return out;
}

class Reader {
  public:
    Reader(std::vector<Token> tokens, std::string* error) : t_(std::move(tokens)), error_(error) {}

    const Token& peek() const { return t_[pos_]; }
    bool atWord(const char* w) const { return peek().kind == Token::Word && peek().text == w; }
    bool failed() const { return failed_; }

    void fail(const std::string& what) {
        if (!failed_) *error_ = "line " + std::to_string(peek().line) + ": " + what;
        failed_ = true;
    }
    Token next() {
        Token tok = t_[pos_];
        if (tok.kind != Token::End) ++pos_;
        return tok;
    }
    bool comma() {
        if (peek().kind == Token::Comma) {
            next();
            return true;
        }
        return false;
    }
    void expectComma() {
        if (!comma()) fail("',' expected");
    }
    long long number() {
        Token tok = next();
        if (tok.kind == Token::Number) return tok.number;
        if (tok.kind == Token::Word) {
            auto it = StyleNames().find(tok.text);
            if (it != StyleNames().end())
                return static_cast<long long>(static_cast<int>(it->second));
        }
        fail("number expected");
        return 0;
    }
    std::u16string string() {
        Token tok = next();
        if (tok.kind != Token::String) fail("text in quotes expected");
        return ppdui::ToUtf16(tok.text);
    }
    // A style expression: terms joined by '|', each a number, a name or NOT term.
    DWORD style(DWORD base) {
        DWORD v = base;
        for (;;) {
            bool negate = false;
            if (atWord("NOT")) {
                next();
                negate = true;
            }
            Token tok = next();
            DWORD term = 0;
            if (tok.kind == Token::Number) {
                term = static_cast<DWORD>(tok.number);
            } else if (tok.kind == Token::Word && StyleNames().count(tok.text)) {
                term = StyleNames().at(tok.text);
            } else {
                fail("unknown style '" + tok.text + "'");
                return v;
            }
            v = negate ? (v & ~term) : (v | term);
            if (peek().kind != Token::Bar) return v;
            next();
        }
    }

  private:
    std::vector<Token> t_;
    std::size_t pos_ = 0;
    std::string* error_;
    bool failed_ = false;
};

struct ControlKind {
    const char* word;
    const char16_t* cls;
    DWORD style;
    bool hasText;
};

const ControlKind kControls[] = {
    {"PUSHBUTTON", u"Button", BS_PUSHBUTTON | WS_TABSTOP, true},
    {"DEFPUSHBUTTON", u"Button", BS_DEFPUSHBUTTON | WS_TABSTOP, true},
    {"CHECKBOX", u"Button", BS_CHECKBOX | WS_TABSTOP, true},
    {"AUTOCHECKBOX", u"Button", BS_AUTOCHECKBOX | WS_TABSTOP, true},
    {"STATE3", u"Button", BS_3STATE | WS_TABSTOP, true},
    {"AUTO3STATE", u"Button", BS_AUTO3STATE | WS_TABSTOP, true},
    {"RADIOBUTTON", u"Button", BS_RADIOBUTTON, true},
    {"AUTORADIOBUTTON", u"Button", BS_AUTORADIOBUTTON, true},
    {"GROUPBOX", u"Button", BS_GROUPBOX, true},
    {"LTEXT", u"Static", SS_LEFT | WS_GROUP, true},
    {"RTEXT", u"Static", SS_RIGHT | WS_GROUP, true},
    {"CTEXT", u"Static", SS_CENTER | WS_GROUP, true},
    {"EDITTEXT", u"Edit", ES_LEFT | WS_BORDER | WS_TABSTOP, false},
    {"COMBOBOX", u"ComboBox", CBS_SIMPLE | WS_TABSTOP, false},
    {"LISTBOX", u"ListBox", LBS_NOTIFY | WS_BORDER, false},
    {"SCROLLBAR", u"ScrollBar", SBS_HORZ, false},
};

void ReadGeometry(Reader& r, DialogItemSource& item) {
    item.x = static_cast<short>(r.number());
    r.expectComma();
    item.y = static_cast<short>(r.number());
    r.expectComma();
    item.cx = static_cast<short>(r.number());
    r.expectComma();
    item.cy = static_cast<short>(r.number());
}

void SetText(DialogItemSource& item, std::u16string text) {
    // "#123" names a picture resource by number.
    if (text.size() > 1 && text[0] == u'#') {
        WORD n = 0;
        bool digits = true;
        for (std::size_t i = 1; i < text.size(); ++i) {
            if (text[i] < u'0' || text[i] > u'9') digits = false;
            n = static_cast<WORD>(n * 10 + (text[i] - u'0'));
        }
        if (digits) {
            item.textOrdinal = n;
            return;
        }
    }
    item.text = std::move(text);
}

bool ReadControl(Reader& r, DialogSource& d) {
    DialogItemSource item;
    Token word = r.next();
    constexpr DWORD base = WS_CHILD | WS_VISIBLE;
    if (word.text == "CONTROL") {
        if (r.peek().kind == Token::Number)
            item.textOrdinal = static_cast<WORD>(r.number());
        else
            SetText(item, r.string());
        r.expectComma();
        item.id = static_cast<int>(r.number());
        r.expectComma();
        item.className = r.string();
        r.expectComma();
        item.style = r.style(base);
        r.expectComma();
        ReadGeometry(r, item);
        if (r.comma()) item.exStyle = r.style(0);
    } else {
        const ControlKind* kind = nullptr;
        for (const ControlKind& k : kControls)
            if (word.text == k.word) kind = &k;
        if (!kind) {
            r.fail("unknown statement '" + word.text + "'");
            return false;
        }
        item.className = kind->cls;
        if (kind->hasText) {
            SetText(item, r.string());
            r.expectComma();
        }
        item.id = static_cast<int>(r.number());
        r.expectComma();
        ReadGeometry(r, item);
        item.style = base | kind->style;
        if (r.comma()) {
            // A combo box's kind given in the styles replaces the default simple kind.
            bool combo = item.className == u"ComboBox";
            item.style = r.style(combo ? item.style & ~DWORD{3} : item.style);
            if (combo && !(item.style & 3)) item.style |= CBS_SIMPLE;
        }
        if (r.comma()) item.exStyle = r.style(0);
    }
    if (r.failed()) return false;
    d.items.push_back(std::move(item));
    return true;
}

}  // namespace

std::optional<DialogSource> ParseDialogSource(std::string_view text, std::string* error,
                                              const DialogNameLookup& names) {
    std::string ignored;
    if (!error) error = &ignored;
    std::vector<Token> tokens = Tokenize(text, error, names);
    if (tokens.empty()) return std::nullopt;
    Reader r(std::move(tokens), error);
    DialogSource d;
    if (!r.atWord("DIALOGEX") && !r.atWord("DIALOG")) r.next();  // the resource's name
    if (!r.atWord("DIALOGEX") && !r.atWord("DIALOG")) {
        r.fail("DIALOGEX expected");
        return std::nullopt;
    }
    r.next();
    d.x = static_cast<short>(r.number());
    r.expectComma();
    d.y = static_cast<short>(r.number());
    r.expectComma();
    d.cx = static_cast<short>(r.number());
    r.expectComma();
    d.cy = static_cast<short>(r.number());
    d.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
    while (!r.failed() && !r.atWord("BEGIN")) {
        Token w = r.next();
        if (w.kind == Token::End) {
            r.fail("BEGIN expected");
        } else if (w.text == "STYLE") {
            d.style = r.style(0);
        } else if (w.text == "EXSTYLE") {
            d.exStyle = r.style(0);
        } else if (w.text == "CAPTION") {
            d.caption = r.string();
            d.style |= WS_CAPTION;
        } else if (w.text == "CLASS") {
            d.className = r.string();
        } else if (w.text == "FONT") {
            d.fontSize = static_cast<WORD>(r.number());
            r.expectComma();
            d.fontFace = r.string();
            if (r.comma()) d.fontWeight = static_cast<WORD>(r.number());
            if (r.comma()) d.fontItalic = static_cast<BYTE>(r.number());
            if (r.comma()) d.fontCharset = static_cast<BYTE>(r.number());
        } else {
            r.fail("unknown statement '" + w.text + "'");
        }
    }
    if (r.failed()) return std::nullopt;
    r.next();  // BEGIN
    while (!r.failed() && !r.atWord("END")) {
        if (r.peek().kind == Token::End) {
            r.fail("END expected");
            break;
        }
        ReadControl(r, d);
    }
    if (r.failed()) return std::nullopt;
    return d;
}

}  // namespace ppdui::ui
