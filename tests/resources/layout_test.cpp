// The layout of every dialog and page template of the resource module: each visible
// control lies inside its dialog, no two visible controls overlap (a group box, a
// frame or an empty owner-drawn picture may hold others), and every caption fits its
// control in the dialog font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "controls/control_classes.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/dialog_source.h"
#include "platform/display.h"
#include "platform/gdi.h"
#include "platform/machine.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "platform/window.h"
#include "resource_ids.h"
#include "temp_root.h"

namespace {

// The sub-pages of the Advanced page share one area and show one at a time, and
// so do the groups of the printer functions; controls of different sub-pages (or
// groups) may overlap. Frame controls (layer 0) must not overlap any other.
struct Layer {
    int page = 0;   // 0: the frame of the page
    int group = 0;  // 0: the sub-page's own controls
};

struct Range {
    int first, last;
    Layer layer;
};

const Range kAdvancedLayers[] = {
    {229, 249, {1, 0}},  {250, 278, {2, 0}},  {279, 308, {3, 0}},  {200, 228, {4, 0}},
    {404, 426, {6, 0}},  {309, 310, {5, 0}},  {358, 371, {5, 1}},  {377, 377, {5, 1}},
    {341, 344, {5, 2}},  {317, 324, {5, 3}},  {325, 327, {5, 4}},  {331, 340, {5, 5}},
    {372, 373, {5, 6}},  {328, 330, {5, 7}},  {311, 316, {5, 8}},  {374, 376, {5, 9}},
    {396, 403, {5, 10}}, {378, 379, {5, 11}}, {384, 387, {5, 12}}, {380, 381, {5, 13}},
    {382, 383, {5, 14}}, {388, 395, {5, 15}}, {351, 356, {5, 16}}, {1010, 1011, {5, 17}},
    {345, 350, {5, 18}},
};

Layer LayerOf(int dialog, int control) {
    if (dialog != ids::IDD_ADVANCED_PAGE) return {};
    for (const Range& r : kAdvancedLayers)
        if (control >= r.first && control <= r.last) return r.layer;
    return {};
}

bool ShownTogether(Layer a, Layer b) {
    if (a.page == 0 || b.page == 0) return true;
    if (a.page != b.page) return false;
    return a.group == 0 || b.group == 0 || a.group == b.group;
}

struct Control {
    HWND hwnd;
    int id;
    std::u16string className;
    std::u16string text;
    DWORD style;
    RECT rect;  // in the dialog's client coordinates
};

std::u16string ClassOf(HWND h) {
    WCHAR name[64] = {};
    GetClassNameW(h, name, 64);
    return name;
}

std::u16string TextOf(HWND h) {
    WCHAR text[512] = {};
    GetWindowTextW(h, text, 512);
    return text;
}

std::string Utf8(const std::u16string& s) {
    return ppdui::ToUtf8(s);
}

std::string Describe(const Control& c) {
    return std::to_string(c.id) + " \"" + Utf8(c.text) + "\" (" + std::to_string(c.rect.left) +
           "," + std::to_string(c.rect.top) + ")-(" + std::to_string(c.rect.right) + "," +
           std::to_string(c.rect.bottom) + ")";
}

bool IsFrame(const Control& c) {
    if (c.className == u"Button") return (c.style & 0xF) == BS_GROUPBOX;
    if (c.className != u"Static") return false;
    const DWORD type = c.style & SS_TYPEMASK;
    return (type >= SS_BLACKRECT && type <= SS_WHITEFRAME) || type == SS_ETCHEDFRAME ||
           (type == SS_OWNERDRAW && c.text.empty());
}

bool Contains(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The room a control gives its caption, in pixels, or -1 when it draws no caption.
int CaptionRoom(const Control& c) {
    const int width = c.rect.right - c.rect.left;
    if (c.className == u"Button") {
        switch (c.style & 0xF) {
            case BS_PUSHBUTTON:
            case BS_DEFPUSHBUTTON:
                return width - 8;
            case BS_GROUPBOX:
                return width - 16;
            case BS_CHECKBOX:
            case BS_AUTOCHECKBOX:
            case BS_3STATE:
            case BS_AUTO3STATE:
            case BS_RADIOBUTTON:
            case BS_AUTORADIOBUTTON:
                return width - 17;
            default:
                return -1;
        }
    }
    if (c.className == u"Static") {
        const DWORD type = c.style & SS_TYPEMASK;
        if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_LEFTNOWORDWRAP)
            return width;
    }
    return -1;
}

// The access key of a caption ("&x", "&&" being a literal '&'), in lower case, or 0.
char16_t AccessKey(const std::u16string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] != u'&') {
            char16_t key = text[i + 1];
            return key >= u'A' && key <= u'Z' ? static_cast<char16_t>(key + 32) : key;
        }
        ++i;
    }
    return 0;
}

// Every fault of one dialog's layout, one line each.
std::vector<std::string> LayoutFaults(HWND dialog, int dialogId) {
    std::vector<std::string> faults;
    RECT client{};
    GetClientRect(dialog, &client);
    std::vector<Control> controls;
    for (HWND h = GetWindow(dialog, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(h, GWL_STYLE));
        if (!(style & WS_VISIBLE)) continue;
        Control c{h, GetDlgCtrlID(h), ClassOf(h), TextOf(h), style, {}};
        GetWindowRect(h, &c.rect);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&c.rect), 2);
        controls.push_back(c);
    }
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    HDC dc = GetDC(dialog);
    HGDIOBJ oldFont = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    for (const Control& c : controls) {
        if (!Contains(client, c.rect)) faults.push_back("outside the dialog: " + Describe(c));
        const int room = CaptionRoom(c);
        if (room < 0 || c.text.empty()) continue;
        const int height = c.rect.bottom - c.rect.top;
        const bool multiLine = height >= 2 * metrics.tmHeight &&
                               (c.className == u"Static" || (c.style & BS_MULTILINE));
        RECT need{0, 0, std::max(room, 1), 0};
        const UINT prefix = (c.style & SS_NOPREFIX) && c.className == u"Static" ? DT_NOPREFIX : 0;
        DrawTextW(dc, c.text.c_str(), static_cast<int>(c.text.size()), &need,
                  DT_CALCRECT | prefix | (multiLine ? DT_WORDBREAK : DT_SINGLELINE));
        if (multiLine ? need.bottom > height : need.right > room)
            faults.push_back("caption does not fit (needs " + std::to_string(need.right) + "x" +
                             std::to_string(need.bottom) + ", has " + std::to_string(room) + "x" +
                             std::to_string(height) + "): " + Describe(c));
    }
    SelectObject(dc, oldFont);
    ReleaseDC(dialog, dc);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const Control& a = controls[i];
            const Control& b = controls[j];
            if (!Overlap(a.rect, b.rect)) continue;
            if (!ShownTogether(LayerOf(dialogId, a.id), LayerOf(dialogId, b.id))) continue;
            if ((IsFrame(a) && Contains(a.rect, b.rect)) ||
                (IsFrame(b) && Contains(b.rect, a.rect)))
                continue;
            faults.push_back("overlap: " + Describe(a) + " and " + Describe(b));
        }
    }
    // Access keys: no two controls shown together answer the same one. A page hides
    // its template's own OK, Cancel, Help and About buttons at start.
    const bool page = GetWindowLongPtrW(dialog, GWL_STYLE) & WS_CHILD;
    std::vector<std::pair<char16_t, const Control*>> keys;
    for (const Control& c : controls) {
        if (page && (c.id == IDOK || c.id == IDCANCEL || c.id == IDHELP || c.id == 12)) continue;
        if (c.className == u"Static" && (c.style & SS_NOPREFIX)) continue;
        if (char16_t key = AccessKey(c.text)) keys.emplace_back(key, &c);
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        for (std::size_t j = i + 1; j < keys.size(); ++j) {
            const Control& a = *keys[i].second;
            const Control& b = *keys[j].second;
            if (keys[i].first != keys[j].first ||
                !ShownTogether(LayerOf(dialogId, a.id), LayerOf(dialogId, b.id)))
                continue;
            faults.push_back("access key twice: " + Describe(a) + " and " + Describe(b));
        }
    }
    return faults;
}

INT_PTR CALLBACK Plain(HWND, UINT msg, WPARAM, LPARAM) {
    return msg == WM_INITDIALOG ? TRUE : FALSE;
}

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void SavePictures(HWND dialog, int id, const std::string& dir) {
    HWND top = dialog;
    if (GetWindowLongPtrW(dialog, GWL_STYLE) & WS_CHILD) {
        top = GetParent(dialog);
        RECT r{};
        GetWindowRect(dialog, &r);
        SetWindowPos(top, nullptr, 0, 0, r.right - r.left + 40, r.bottom - r.top + 60,
                     SWP_NOMOVE | SWP_NOZORDER);
        ShowWindow(top, SW_SHOW);
    }
    ShowWindow(dialog, SW_SHOW);
    std::vector<Layer> layers{{}};
    if (id == ids::IDD_ADVANCED_PAGE)
        for (const Range& range : kAdvancedLayers)
            layers.push_back(range.layer);
    std::vector<HWND> shown;
    for (HWND h = GetWindow(dialog, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        if (GetWindowLongPtrW(h, GWL_STYLE) & WS_VISIBLE) shown.push_back(h);
    for (const Layer& layer : layers) {
        if (id == ids::IDD_ADVANCED_PAGE && layer.page == 0) continue;
        for (HWND h : shown) {
            Layer own = LayerOf(id, GetDlgCtrlID(h));
            bool show = layer.page == 0 || own.page == 0 ||
                        (own.page == layer.page && (own.group == 0 || own.group == layer.group));
            ShowWindow(h, show ? SW_SHOW : SW_HIDE);
        }
        std::string error;
        std::string name = dir + "/dialog-" + std::to_string(id);
        if (layer.page)
            name += "-" + std::to_string(layer.page) + "-" + std::to_string(layer.group);
        EXPECT_TRUE(ppdui::display::Snapshot(top, name + ".png", &error)) << error;
    }
}

class Layout : public testing_support::TempRootTest {
  protected:
    void SetUp() override {
        TempRootTest::SetUp();
        const std::u16string path = ppdui::PlatformPathOf(PPDUI_BINARY_DIR "/lib/KVLKP00B.DLL");
        module_ = LoadLibraryW(path.c_str());
        ASSERT_NE(module_, nullptr);
        // The module registers its own control classes when it is attached; the
        // templates here are opened without the module.
        controls::RegisterControlClasses(GetModuleHandleW(nullptr));
        WNDCLASSW host{};
        host.lpfnWndProc = HostProc;
        host.lpszClassName = u"LayoutHost";
        RegisterClassW(&host);
        parent_ = CreateWindowExW(0, u"LayoutHost", u"", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600,
                                  nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        if (parent_) DestroyWindow(parent_);
        controls::UnregisterControlClasses(GetModuleHandleW(nullptr));
        if (module_) FreeLibrary(module_);
        TempRootTest::TearDown();
    }
    HMODULE module_ = nullptr;
    HWND parent_ = nullptr;
};

TEST_F(Layout, EveryTemplateReadsWell) {
    std::vector<int> found;
    for (int id = 1; id < 0x10000; ++id) {
        if (!FindResourceW(module_, MAKEINTRESOURCEW(id), RT_DIALOG)) continue;
        found.push_back(id);
        HWND dialog = CreateDialogParamW(module_, MAKEINTRESOURCEW(id), parent_, Plain, 0);
        ASSERT_NE(dialog, nullptr) << "dialog " << id;
        for (const std::string& fault : LayoutFaults(dialog, id))
            ADD_FAILURE() << "dialog " << id << ": " << fault;
        // PPDUI_LAYOUT_PICTURES=DIR saves pictures of each template, to look at: one
        // per sub-page for the Advanced page.
        if (const char* dir = std::getenv("PPDUI_LAYOUT_PICTURES")) SavePictures(dialog, id, dir);
        DestroyWindow(dialog);
    }
    // Every template is named in the id table, and every named dialog is here.
    std::vector<int> named;
    for (const ids::NamedId& n : ids::AllNames())
        if (n.name.starts_with("IDD_")) named.push_back(n.value);
    std::sort(named.begin(), named.end());
    EXPECT_EQ(found, named);
}

// Every string the id table names is in the resource module, but for the texts that
// the module leaves to a translated resource module (a face name for stamps and a
// language number), whose absence selects the built-in rules.
TEST_F(Layout, EveryNamedStringIsThere) {
    const std::string_view optional[] = {"IDS_STAMP_FACE", "IDS_LANGUAGE_NUMBER"};
    int strings = 0;
    for (const ids::NamedId& n : ids::AllNames()) {
        if (!n.name.starts_with("IDS_")) continue;
        WCHAR text[512] = {};
        const int length = LoadStringW(module_, static_cast<UINT>(n.value), text, 512);
        const bool leftOut =
            std::find(std::begin(optional), std::end(optional), n.name) != std::end(optional);
        EXPECT_EQ(length == 0, leftOut) << n.name << " " << n.value;
        ++strings;
    }
    EXPECT_GT(strings, 300);
}

// The check finds what it is for: an overlap, a control outside, a caption that is
// cut, an access key used twice; a group box holding a control and a pair on
// different sub-pages (overlapping, with one access key) are fine.
TEST_F(Layout, FindsOverlapsOutsidersAndCutCaptions) {
    const char* source = R"(DIALOGEX 0, 0, 200, 100
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION
FONT 8, "MS Shell Dlg"
BEGIN
    GROUPBOX "Group", 10, 4, 4, 100, 40
    AUTOCHECKBOX "Inside", 11, 10, 16, 60, 10
    LTEXT "A long caption in a short static", 12, 120, 10, 30, 8
    PUSHBUTTON "Over", 13, 150, 60, 40, 14
    PUSHBUTTON "Under", 14, 170, 66, 40, 14
    LTEXT "Page &one", 230, 10, 60, 40, 8
    LTEXT "Page tw&o", 251, 10, 60, 40, 8
    AUTOCHECKBOX "&Keep", 15, 10, 76, 40, 10
    AUTOCHECKBOX "&keep too", 16, 60, 76, 50, 10
END
)";
    std::string error;
    auto parsed = ppdui::ui::ParseDialogSource(source, &error);
    ASSERT_TRUE(parsed) << error;
    ppdui::ui::RegisterDialogTemplate(nullptr, MAKEINTRESOURCEW(ids::IDD_ADVANCED_PAGE),
                                      ppdui::ui::BuildDialogTemplate(*parsed));
    HWND dialog =
        CreateDialogParamW(nullptr, MAKEINTRESOURCEW(ids::IDD_ADVANCED_PAGE), parent_, Plain, 0);
    ASSERT_NE(dialog, nullptr);
    const std::vector<std::string> faults = LayoutFaults(dialog, ids::IDD_ADVANCED_PAGE);
    DestroyWindow(dialog);
    ASSERT_EQ(faults.size(), 4u) << ::testing::PrintToString(faults);
    EXPECT_EQ(faults[0].rfind("caption does not fit", 0), 0u) << faults[0];
    EXPECT_NE(faults[0].find(" 12 "), std::string::npos) << faults[0];
    EXPECT_EQ(faults[1].rfind("outside the dialog: 14 ", 0), 0u) << faults[1];
    EXPECT_EQ(faults[2].rfind("overlap: 13 ", 0), 0u) << faults[2];
    EXPECT_EQ(faults[3].rfind("access key twice: 15 ", 0), 0u) << faults[3];
}

}  // namespace
