// GetOpenFileNameW: the open-file dialog. It lists the files of the current folder
// that match the chosen type's patterns and the folder's sub-folders; a name typed
// or picked is checked (folder and file must exist when asked) and returned as a
// full platform path.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "comdlg/common_dialog.h"
#include "internal/root.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/window.h"

namespace platform::comdlg {
namespace {

// Runs one modal dialog around an OpenState that lives on the stack of GetOpenFileNameW. That
// function picks the starting patterns and folder, and OpenProc then reacts to the controls by
// changing the state and calling Refill to list the folder again. Accept decides what the typed
// text means, and only a file that passes its checks reaches Deliver, which writes the caller's
// record and decides between IDOK and IDABORT. The caller's record is borrowed throughout, so it
// has to stay valid until the dialog closes.
const char kSource[] = R"(DIALOGEX 0, 0, 268, 134
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Open"
FONT 8, "MS Sans Serif"
BEGIN
    LTEXT "File &name:", 1090, 6, 6, 90, 9
    EDITTEXT 1152, 6, 16, 90, 12, ES_AUTOHSCROLL
    LISTBOX 1120, 6, 32, 90, 68, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP
    LTEXT "&Folders:", 65535, 106, 6, 92, 9
    LTEXT "", 1088, 106, 18, 92, 9, SS_NOPREFIX
    LISTBOX 1121, 106, 32, 92, 68, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP
    LTEXT "List files of &type:", 1089, 6, 104, 90, 9
    COMBOBOX 1136, 6, 114, 90, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP
    AUTOCHECKBOX "&Read only", 1040, 106, 114, 80, 12, WS_TABSTOP
    DEFPUSHBUTTON "OK", IDOK, 208, 6, 54, 14, WS_TABSTOP
    PUSHBUTTON "Cancel", IDCANCEL, 208, 24, 54, 14, WS_TABSTOP
END
)";

struct FileType {
    std::u16string description;
    std::vector<std::u16string> patterns;
};

// The folder is never empty, since Join looks at its last character. Code that changes it must
// keep the form given below: "C:\DOCS" without a trailing backslash, but "C:\" with one, because
// Refill takes a length above 3 to mean that there is a parent to go up to.
struct OpenState {
    OPENFILENAMEW* ofn;
    std::vector<FileType> types;
    std::vector<std::u16string> patterns;  // in use
    std::u16string folder;                 // platform path, no trailing backslash but "C:\"
};

// "*" any run of characters, "?" one character, without regard to case.
bool Match(std::u16string_view name, std::u16string_view pattern) {
    if (pattern.empty()) return name.empty();
    // A star either stands for nothing, so the rest of the pattern is tried here, or takes one
    // character and stays in place. For "A.TXT" against "*.TXT" the star takes the "A" and then
    // matches nothing more.
    if (pattern[0] == u'*')
        return Match(name, pattern.substr(1)) || (!name.empty() && Match(name.substr(1), pattern));
    if (name.empty()) return false;
    if (pattern[0] != u'?' && ppdui::FoldCase(pattern[0]) != ppdui::FoldCase(name[0])) return false;
    return Match(name.substr(1), pattern.substr(1));
}

std::vector<std::u16string> SplitPatterns(std::u16string_view list) {
    std::vector<std::u16string> out;
    std::size_t start = 0;
    // The comparison includes the end of the list, so the last piece is handled without a
    // semicolon after it. "*.c; *.h" has 8 characters: the first piece ends at 3, the second
    // starts at 4 and loses its blank, and start then becomes 9 and ends the loop. Empty pieces
    // are dropped.
    while (start <= list.size()) {
        std::size_t end = std::min(list.find(u';', start), list.size());
        std::u16string_view p = list.substr(start, end - start);
        while (!p.empty() && p.front() == u' ')
            p.remove_prefix(1);
        if (!p.empty()) out.emplace_back(p);
        start = end + 1;
    }
    return out;
}

// The filter's pairs of description and patterns (NUL-separated, two NULs at the end).
std::vector<FileType> ReadFilter(LPCWSTR filter) {
    std::vector<FileType> types;
    // A null filter gives no types, and an empty description is the second NUL that ends the list.
    for (const char16_t* p = filter; p && *p;) {
        FileType t;
        t.description = p;
        p += t.description.size() + 1;
        // A description with no patterns after it is dropped, and reading stops there.
        if (!*p) break;
        std::u16string patterns = p;
        p += patterns.size() + 1;
        t.patterns = SplitPatterns(patterns);
        types.push_back(std::move(t));
    }
    return types;
}

std::u16string Join(const std::u16string& folder, const std::u16string& name) {
    // The root already ends in a backslash, so "C:\" and "A.TXT" give "C:\A.TXT", while "C:\DOCS"
    // needs one put between.
    return folder.back() == u'\\' ? folder + name : folder + u"\\" + name;
}

bool IsFolder(const std::u16string& path) {
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFile(const std::u16string& path) {
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

std::u16string ParentOf(const std::u16string& folder) {
    auto slash = folder.find_last_of(u'\\');
    // The root is its own parent. Otherwise the cut keeps the backslash only for the root:
    // "C:\A\B" has its last one at 4 and gives "C:\A", while "C:\A" has it at 2 and gives "C:\".
    if (slash == std::u16string::npos || slash + 1 == folder.size()) return folder;
    return slash <= 2 ? folder.substr(0, 3) : folder.substr(0, slash);
}

// Rebuilds both lists from the state alone, so callers set the folder and patterns first.
// Sub-folders are shown whatever the patterns are; only files are filtered.
void Refill(HWND dialog, OpenState& s) {
    HWND files = GetDlgItem(dialog, kOpenFileList), folders = GetDlgItem(dialog, kOpenFolderList);
    SendMessageW(files, LB_RESETCONTENT, 0, 0);
    SendMessageW(folders, LB_RESETCONTENT, 0, 0);
    SetDlgItemTextW(dialog, kOpenFolder, s.folder.c_str());
    if (s.folder.size() > 3)
        SendMessageW(folders, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"[..]"));
    std::error_code ec;
    std::filesystem::path dir = MapPath(s.folder);
    // The error-code forms are used so that an unreadable folder does not throw. A failed open
    // leaves the lists without entries from the disk, and a failure further on keeps the names
    // already added.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::u16string name = ppdui::ToUtf16(it->path().filename().string());
        if (it->is_directory(ec)) {
            // The brackets mark a folder in the list, and the double-click handler strips exactly
            // one character from each end to get the name back.
            std::u16string shown = u"[" + name + u"]";
            SendMessageW(folders, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
        } else if (std::any_of(s.patterns.begin(), s.patterns.end(),
                               [&](const std::u16string& p) { return Match(name, p); })) {
            SendMessageW(files, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        }
    }
}

// The reverse of SplitPatterns: "*.c" and "*.h" become "*.c;*.h", which Accept can split again if
// the user presses OK on it unchanged.
std::u16string PatternText(const std::vector<std::u16string>& patterns) {
    std::u16string text;
    for (const auto& p : patterns)
        text += (text.empty() ? u"" : u";") + p;
    return text;
}

void Complain(HWND dialog, const std::u16string& name, const char16_t* what) {
    std::u16string text = name + u"\n" + what;
    // The message box takes its title from the dialog, so a title set by the caller appears there
    // too.
    WCHAR title[128] = {};
    GetWindowTextW(dialog, title, 128);
    MessageBoxW(dialog, text.c_str(), title, MB_OK | MB_ICONEXCLAMATION);
}

// Writes the chosen path into the caller's record; false when it does not fit.
bool Deliver(OPENFILENAMEW& ofn, const std::u16string& path, bool readOnly) {
    // The count includes the closing NUL: "C:\A.TXT" has 8 characters and needs nMaxFile to be at
    // least 9.
    if (!ofn.lpstrFile || path.size() + 1 > ofn.nMaxFile) {
        // The first two characters' place holds the size the buffer needs.
        if (ofn.lpstrFile && ofn.nMaxFile >= 2)
            *reinterpret_cast<WORD*>(ofn.lpstrFile) = static_cast<WORD>(path.size() + 1);
        SetExtendedError(FNERR_BUFFERTOOSMALL);
        return false;
    }
    std::copy(path.begin(), path.end(), ofn.lpstrFile);
    ofn.lpstrFile[path.size()] = 0;
    std::size_t slash = path.find_last_of(u'\\');
    std::size_t start = slash == std::u16string::npos ? 0 : slash + 1;
    // In "C:\DOCS\A.TXT" the name starts at 8 and the dot is at 9, so the extension offset is 10.
    // A dot inside a folder name lies before the start and does not count; without an extension
    // the offset points at the closing NUL.
    std::size_t dot = path.find_last_of(u'.');
    ofn.nFileOffset = static_cast<WORD>(start);
    ofn.nFileExtension =
        static_cast<WORD>(dot != std::u16string::npos && dot > start ? dot + 1 : path.size());
    if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0) {
        std::u16string title = path.substr(start);
        // A title that is too long is cut to fit, unlike the full path, where a lack of room is an
        // error.
        std::size_t n = std::min<std::size_t>(title.size(), ofn.nMaxFileTitle - 1);
        std::copy(title.begin(), title.begin() + static_cast<std::ptrdiff_t>(n),
                  ofn.lpstrFileTitle);
        ofn.lpstrFileTitle[n] = 0;
    }
    // With the check box hidden the user had no say, so the caller's OFN_READONLY bit is left as
    // it was.
    if (!(ofn.Flags & OFN_HIDEREADONLY))
        ofn.Flags = readOnly ? ofn.Flags | OFN_READONLY : ofn.Flags & ~OFN_READONLY;
    return true;
}

// The OK button (or a double click on a file): a pattern filters, a folder is
// entered, a file is checked and returned.
void Accept(HWND dialog, OpenState& s) {
    // The order of the tests matters: wildcards are looked for before the text is used as a path,
    // and a folder is entered before the file checks could reject it. Each early return leaves the
    // dialog open.
    OPENFILENAMEW& ofn = *s.ofn;
    std::u16string text = ItemText(dialog, kOpenFileName);
    while (!text.empty() && text.back() == u' ')
        text.pop_back();
    if (text.empty()) return;
    if (text.find_first_of(u"*?") != std::u16string::npos) {
        // A typed pattern replaces the patterns in use but not the chosen type, so picking another
        // type later brings that type's own patterns back.
        s.patterns = SplitPatterns(text);
        Refill(dialog, s);
        return;
    }
    // A drive letter or a leading backslash makes the text a path of its own; other text is taken
    // relative to the folder shown.
    bool absolute = (text.size() > 1 && text[1] == u':') || text[0] == u'\\';
    std::u16string path = absolute ? text : Join(s.folder, text);
    if (path.size() > 2 && path[1] == u':' && path.size() == 2) path += u"\\";
    if (IsFolder(path)) {
        // Restores the form that the state requires: "C:\DOCS\" loses its last backslash, and
        // "C:\" with its length of 3 keeps it.
        s.folder = path.size() > 3 && path.back() == u'\\' ? path.substr(0, path.size() - 1) : path;
        // The folder name in the field gives way to the patterns, so another OK filters the new
        // folder instead of looking for the old name inside it.
        SetDlgItemTextW(dialog, kOpenFileName, PatternText(s.patterns).c_str());
        Refill(dialog, s);
        return;
    }
    std::size_t slash = path.find_last_of(u'\\');
    // The backslash stays on the folder part, so that a file in the root is checked against "C:\"
    // and not "C:".
    std::u16string folder = slash == std::u16string::npos ? s.folder : path.substr(0, slash + 1);
    std::u16string name = slash == std::u16string::npos ? path : path.substr(slash + 1);
    // The default extension is added only to a name without a dot, and only when no file has the
    // bare name. With "txt", README becomes README.txt unless a file README is there to be opened.
    if (ofn.lpstrDefExt && *ofn.lpstrDefExt && name.find(u'.') == std::u16string::npos &&
        !IsFile(path))
        path += u"." + std::u16string(ppdui::WideView(ofn.lpstrDefExt));
    // Asking for an existing file also asks for an existing folder, so a wrong folder gets the
    // message about the path and not the one about the file.
    if ((ofn.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !IsFolder(folder)) {
        Complain(dialog, path, u"Path does not exist.\nCheck the path and try again.");
        return;
    }
    if ((ofn.Flags & OFN_FILEMUSTEXIST) && !IsFile(path)) {
        Complain(dialog, name, u"File not found.\nCheck the file name and try again.");
        return;
    }
    bool readOnly = IsDlgButtonChecked(dialog, kOpenReadOnly) == BST_CHECKED;
    // IDABORT closes the dialog when the path does not fit; Deliver has set the extended error by
    // then, and GetOpenFileNameW turns the result into FALSE.
    EndDialog(dialog, Deliver(ofn, path, readOnly) ? IDOK : IDABORT);
}

// The text of a list box's selected item, or empty.
std::u16string SelectedText(HWND list) {
    auto sel = SendMessageW(list, LB_GETCURSEL, 0, 0);
    // A negative index means that nothing is selected.
    if (sel < 0) return {};
    auto length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(sel), 0);
    if (length <= 0 || length > 1024) return {};
    // LB_GETTEXT also writes a closing NUL, which needs the extra element that the resize takes
    // off again.
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

INT_PTR CALLBACK OpenProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        auto* s = reinterpret_cast<OpenState*>(lParam);
        // The state has to be kept before later messages can use it; those that arrive earlier
        // find none and are left to the default handling.
        KeepState(dialog, s);
        OPENFILENAMEW& ofn = *s->ofn;
        if (ofn.lpstrTitle) SetWindowTextW(dialog, ofn.lpstrTitle);
        HWND types = GetDlgItem(dialog, kOpenTypes);
        for (const auto& t : s->types)
            SendMessageW(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.description.c_str()));
        // nFilterIndex counts from 1 and the combo box from 0; an index of 0 selects the first
        // type here.
        SendMessageW(types, CB_SETCURSEL,
                     static_cast<WPARAM>(ofn.nFilterIndex ? ofn.nFilterIndex - 1 : 0), 0);
        if (ofn.Flags & OFN_HIDEREADONLY)
            ShowWindow(GetDlgItem(dialog, kOpenReadOnly), SW_HIDE);
        else
            CheckDlgButton(dialog, kOpenReadOnly, (ofn.Flags & OFN_READONLY) ? BST_CHECKED : 0);
        SendDlgItemMessageW(dialog, kOpenFileName, EM_LIMITTEXT,
                            ofn.nMaxFile ? ofn.nMaxFile - 1 : 0, 0);
        // Only the name part goes into the field, as the folder part was already used to choose
        // the starting folder. With no name given, the field shows the patterns.
        std::u16string initial =
            ofn.lpstrFile ? std::u16string(ppdui::WideView(ofn.lpstrFile)) : u"";
        auto slash = initial.find_last_of(u'\\');
        SetDlgItemTextW(
            dialog, kOpenFileName,
            initial.empty()
                ? PatternText(s->patterns).c_str()
                : initial.substr(slash == std::u16string::npos ? 0 : slash + 1).c_str());
        Refill(dialog, *s);
        return TRUE;
    }
    auto* s = StateOf<OpenState>(dialog);
    if (!s) return FALSE;
    if (msg == WM_DESTROY) {
        // Only the property is removed. The state belongs to GetOpenFileNameW and is not freed
        // here.
        RemovePropW(dialog, u"ppdui.comdlg");
        return FALSE;
    }
    if (msg != WM_COMMAND) return FALSE;
    int id = LOWORD(wParam), code = HIWORD(wParam);
    switch (id) {
        case IDOK:
            Accept(dialog, *s);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        case kOpenFileList:
            // A single click just copies the name into the field. A double click copies it too and
            // then goes through Accept, so it gets the same checks as typed text.
            if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
                std::u16string name = SelectedText(GetDlgItem(dialog, kOpenFileList));
                if (!name.empty()) {
                    SetDlgItemTextW(dialog, kOpenFileName, name.c_str());
                    if (code == LBN_DBLCLK) Accept(dialog, *s);
                }
            }
            return TRUE;
        case kOpenFolderList:
            if (code == LBN_DBLCLK) {
                std::u16string shown = SelectedText(GetDlgItem(dialog, kOpenFolderList));
                // The entry for the parent is tested first, since stripping its brackets would
                // give ".." as a folder name. "[DOCS]" has 6 characters, and the 4 after the first
                // are the name.
                if (shown == u"[..]")
                    s->folder = ParentOf(s->folder);
                else if (shown.size() > 2)
                    s->folder = Join(s->folder, shown.substr(1, shown.size() - 2));
                Refill(dialog, *s);
            }
            return TRUE;
        case kOpenTypes:
            if (code == CBN_SELCHANGE) {
                auto sel = SendDlgItemMessageW(dialog, kOpenTypes, CB_GETCURSEL, 0, 0);
                if (sel >= 0 && static_cast<std::size_t>(sel) < s->types.size()) {
                    s->patterns = s->types[static_cast<std::size_t>(sel)].patterns;
                    // The choice is written to the caller's record at once, counted from 1, and
                    // stays there even if the dialog is then cancelled.
                    s->ofn->nFilterIndex = static_cast<DWORD>(sel + 1);
                    SetDlgItemTextW(dialog, kOpenFileName, PatternText(s->patterns).c_str());
                    Refill(dialog, *s);
                }
            }
            return TRUE;
    }
    return FALSE;
}

}  // namespace
}  // namespace platform::comdlg

using namespace platform::comdlg;

extern "C" BOOL GetOpenFileNameW(LPOPENFILENAMEW ofn) {
    // Clearing the error first lets the caller tell a cancelled dialog, which leaves 0, from a
    // failed one.
    SetExtendedError(0);
    if (!ofn || ofn->lStructSize != sizeof(OPENFILENAMEW)) {
        SetExtendedError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    // The values follow the field order of OpenState. The root of C: is the folder used when
    // neither source below names an existing one.
    OpenState s{ofn, ReadFilter(ofn->lpstrFilter), {}, u"C:\\"};
    // An index of 1 or 0 takes the first type; one beyond the filter's types falls back to "*.*".
    std::size_t index = ofn->nFilterIndex ? ofn->nFilterIndex - 1 : 0;
    if (index < s.types.size())
        s.patterns = s.types[index].patterns;
    else
        s.patterns = {u"*.*"};
    // The starting folder: the one asked for, else the folder of the given file.
    std::u16string file = ofn->lpstrFile ? std::u16string(ppdui::WideView(ofn->lpstrFile)) : u"";
    auto slash = file.find_last_of(u'\\');
    // A starting folder that does not exist is passed over, and the folder of the given file gets
    // its chance.
    if (ofn->lpstrInitialDir && IsFolder(ofn->lpstrInitialDir))
        s.folder = ofn->lpstrInitialDir;
    else if (slash != std::u16string::npos && IsFolder(file.substr(0, slash + 1)))
        s.folder = slash <= 2 ? file.substr(0, 3) : file.substr(0, slash);
    // The caller's folder may end in a backslash, which is taken off here unless it is the root.
    if (s.folder.size() > 3 && s.folder.back() == u'\\') s.folder.pop_back();
    INT_PTR r = RunDialog(kSource, ofn->hwndOwner, OpenProc, &s);
    // Cancelling, a path that did not fit and a template that could not be parsed all end as
    // FALSE.
    return r == IDOK ? TRUE : FALSE;
}
