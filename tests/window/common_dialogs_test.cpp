// The common dialogs of "comdlg32.dll", loaded by name and driven as a person would:
// the open-file dialog (filter, hidden read-only box, path and file that must
// exist), the font dialog (screen fonts, effects with colour, size limits) and the
// colour dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/comdlg.h"
#include "platform/error.h"
#include "platform/modules.h"
#include "platform/propsheet.h"
#include "platform/text.h"
#include "ui_fixture.h"

namespace {

using Step = std::function<void(HWND dialog)>;

class CommonDialogs : public uitest::UiTest {
  protected:
    // Runs `steps` one at a time on the active dialog while `call` runs its modal loop.
    template <class Call>
    auto Drive(std::vector<Step> steps, Call call) {
        std::size_t next = 0;
        ppdui::ui::SetIdleHandler([&] {
            HWND active = GetActiveWindow();
            if (next >= steps.size() || !active) return false;
            steps[next++](active);
            return true;
        });
        auto result = call();
        ppdui::ui::SetIdleHandler(nullptr);
        EXPECT_EQ(next, steps.size()) << "steps left undone";
        return result;
    }
    static std::u16string Text(HWND dialog, int id) {
        WCHAR buf[300] = {};
        GetDlgItemTextW(dialog, id, buf, 300);
        return buf;
    }
    static std::vector<std::u16string> Items(HWND list) {
        std::vector<std::u16string> out;
        for (LRESULT i = 0, n = SendMessageW(list, LB_GETCOUNT, 0, 0); i < n; ++i) {
            WCHAR buf[300] = {};
            SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            out.push_back(buf);
        }
        return out;
    }
    static std::u16string ComboText(HWND dialog, int id) {
        HWND c = GetDlgItem(dialog, id);
        auto sel = SendMessageW(c, CB_GETCURSEL, 0, 0);
        WCHAR buf[300] = {};
        if (sel >= 0)
            SendMessageW(c, CB_GETLBTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(buf));
        return buf;
    }
    // Clicks into a field (an edit, or the edit of a drop-down combo box), selects all
    // of it and types.
    static void Type(HWND dialog, int id, const std::u16string& text) {
        HWND field = GetDlgItem(dialog, id);
        if (HWND inner = GetWindow(field, GW_CHILD)) field = inner;
        ppdui::ui::AdvanceClock(600);
        ppdui::ui::Click(field, POINT{2, 2});
        ppdui::ui::PumpMessages();
        SendMessageW(GetFocus(), EM_SETSEL, 0, -1);
        ppdui::ui::TypeText(text);
    }
    static void ClickItem(HWND dialog, int id) {
        RECT r;
        HWND item = GetDlgItem(dialog, id);
        GetClientRect(item, &r);
        ppdui::ui::AdvanceClock(600);
        ppdui::ui::Click(item, POINT{r.right / 2, r.bottom / 2});
    }
    // Picks an item of a drop-down list combo box by its text (keyboard free).
    static void Pick(HWND dialog, int id, const char16_t* text) {
        HWND c = GetDlgItem(dialog, id);
        auto i = SendMessageW(c, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                              reinterpret_cast<LPARAM>(text));
        ASSERT_GE(i, 0) << ppdui::ToUtf8(text);
        SendMessageW(c, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(c));
    }
};

TEST_F(CommonDialogs, LoadedByNameFromTheBuiltInLibraries) {
    HMODULE comdlg = LoadLibraryW(u"comdlg32.dll");
    ASSERT_NE(comdlg, nullptr);
    EXPECT_EQ(LoadLibraryW(u"COMDLG32"), comdlg);
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(comdlg, "GetOpenFileNameW")),
              reinterpret_cast<void*>(&GetOpenFileNameW));
    EXPECT_NE(GetProcAddress(comdlg, "ChooseFontW"), nullptr);
    EXPECT_NE(GetProcAddress(comdlg, "ChooseColorW"), nullptr);
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(comdlg, "GetSaveFileNameW"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    HMODULE compstui = LoadLibraryW(u"compstui.dll");
    ASSERT_NE(compstui, nullptr);
    EXPECT_NE(compstui, comdlg);
    EXPECT_NE(GetProcAddress(compstui, "CommonPropertySheetUIW"), nullptr);
    EXPECT_TRUE(FreeLibrary(compstui));
    EXPECT_TRUE(FreeLibrary(comdlg));
    EXPECT_TRUE(FreeLibrary(comdlg));
}

class OpenFile : public CommonDialogs {
  protected:
    void SetUp() override {
        CommonDialogs::SetUp();
        auto marks = root() / "drive_c" / "Marks";
        std::filesystem::create_directories(marks / "Old");
        for (auto name : {"a.bmp", "b.BMP", "c.txt", "Old/d.bmp"})
            std::ofstream(marks / name) << "x";
        ofn_.lStructSize = sizeof ofn_;
        ofn_.hwndOwner = TopWindow();
        ofn_.lpstrFilter = u"BMP\0*.bmp\0All files\0*.*\0";
        ofn_.nFilterIndex = 1;
        ofn_.lpstrFile = file_;
        ofn_.nMaxFile = 260;
        ofn_.lpstrInitialDir = u"C:\\Marks";
        ofn_.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
        auto proc = reinterpret_cast<BOOL (*)(LPOPENFILENAMEW)>(reinterpret_cast<void*>(
            GetProcAddress(LoadLibraryW(u"comdlg32.dll"), "GetOpenFileNameW")));
        ASSERT_NE(proc, nullptr);
        open_ = proc;
    }
    OPENFILENAMEW ofn_{};
    WCHAR file_[260] = {};
    BOOL (*open_)(LPOPENFILENAMEW) = nullptr;
};

TEST_F(OpenFile, ListsMatchingFilesAndChecksThatTheFileExists) {
    BOOL ok =
        Drive({[&](HWND d) {
                   EXPECT_EQ(Items(GetDlgItem(d, kOpenFileList)),
                             (std::vector<std::u16string>{u"a.bmp", u"b.BMP"}));
                   EXPECT_EQ(Items(GetDlgItem(d, kOpenFolderList)),
                             (std::vector<std::u16string>{u"[..]", u"[Old]"}));
                   EXPECT_EQ(Text(d, kOpenFolder), u"C:\\Marks");
                   EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, kOpenReadOnly)));
                   Type(d, kOpenFileName, u"missing.bmp");
                   ppdui::ui::PressKey(VK_RETURN);
               },
               [&](HWND d) {
                   // Refused with a message; the dialog stays.
                   ASSERT_EQ(ppdui::ui::MessageBoxes().size(), 1u);
                   EXPECT_EQ(ppdui::ui::MessageBoxes()[0].text,
                             u"missing.bmp\nFile not found.\nCheck the file name and try again.");
                   Type(d, kOpenFileName, u"C:\\Nowhere\\x.bmp");
                   ClickItem(d, IDOK);
               },
               [&](HWND d) {
                   ASSERT_EQ(ppdui::ui::MessageBoxes().size(), 2u);
                   EXPECT_NE(ppdui::ui::MessageBoxes()[1].text.find(u"Path does not exist."),
                             std::u16string::npos);
                   // Into the sub-folder by a double click, then pick its file.
                   HWND folders = GetDlgItem(d, kOpenFolderList);
                   int h = static_cast<int>(SendMessageW(folders, LB_GETITEMHEIGHT, 0, 0));
                   ppdui::ui::AdvanceClock(600);
                   ppdui::ui::DoubleClick(folders, POINT{4, h + h / 2});
               },
               [&](HWND d) {
                   EXPECT_EQ(Text(d, kOpenFolder), u"C:\\Marks\\Old");
                   HWND files = GetDlgItem(d, kOpenFileList);
                   EXPECT_EQ(Items(files), std::vector<std::u16string>{u"d.bmp"});
                   int h = static_cast<int>(SendMessageW(files, LB_GETITEMHEIGHT, 0, 0));
                   ppdui::ui::AdvanceClock(600);
                   ppdui::ui::DoubleClick(files, POINT{4, h / 2});
               }},
              [&] { return open_(&ofn_); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(std::u16string(file_), u"C:\\Marks\\Old\\d.bmp");
    EXPECT_EQ(ofn_.nFileOffset, 13);
    EXPECT_EQ(ofn_.nFileExtension, 15);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(OpenFile, TypesCancelAndErrors) {
    // The second type lists every file; Cancel gives FALSE without an error.
    BOOL ok = Drive({[&](HWND d) {
                        Pick(d, kOpenTypes, u"All files");
                        EXPECT_EQ(Items(GetDlgItem(d, kOpenFileList)),
                                  (std::vector<std::u16string>{u"a.bmp", u"b.BMP", u"c.txt"}));
                        ClickItem(d, IDCANCEL);
                    }},
                    [&] { return open_(&ofn_); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    // A buffer too small for the path.
    ofn_.nMaxFile = 8;
    ofn_.nFilterIndex = 1;
    ok = Drive({[&](HWND d) {
                   Type(d, kOpenFileName, u"a.bmp");
                   ppdui::ui::PressKey(VK_RETURN);
               }},
               [&] { return open_(&ofn_); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    EXPECT_EQ(file_[0], 15);  // "C:\Marks\a.bmp" and its terminator
    ofn_.lStructSize = 10;
    EXPECT_FALSE(open_(&ofn_));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

TEST_F(CommonDialogs, FontDialogWithEffectsAndSizeLimits) {
    LOGFONTW lf{};
    lf.lfHeight = -13;  // 10 points on the 96-dpi screen
    lf.lfWeight = FW_NORMAL;
    std::u16string face = u"DejaVu Sans";
    std::copy(face.begin(), face.end(), lf.lfFaceName);
    CHOOSEFONTW cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = TopWindow();
    cf.lpLogFont = &lf;
    cf.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_LIMITSIZE | CF_INITTOLOGFONTSTRUCT;
    cf.rgbColors = RGB(128, 0, 0);
    cf.nSizeMin = 4;
    cf.nSizeMax = 12;
    BOOL ok = Drive({[&](HWND d) {
                         EXPECT_EQ(ComboText(d, kFontFace), u"DejaVu Sans");
                         EXPECT_GT(SendDlgItemMessageW(d, kFontFace, CB_GETCOUNT, 0, 0), 1);
                         EXPECT_EQ(ComboText(d, kFontStyle), u"Regular");
                         EXPECT_EQ(Text(d, kFontSize), u"10");
                         EXPECT_EQ(ComboText(d, kFontColor), u"Maroon");
                         // Only the sizes within the limits are offered.
                         EXPECT_EQ(SendDlgItemMessageW(d, kFontSize, CB_GETCOUNT, 0, 0), 5);
                         Type(d, kFontSize, u"20");
                         ClickItem(d, IDOK);
                     },
                     [&](HWND d) {
                         ASSERT_EQ(ppdui::ui::MessageBoxes().size(), 1u);
                         EXPECT_EQ(ppdui::ui::MessageBoxes()[0].text,
                                   u"Size must be between 4 and 12 points.");
                         Type(d, kFontSize, u"12");
                         Pick(d, kFontStyle, u"Bold");
                         Pick(d, kFontColor, u"Navy");
                         ClickItem(d, kFontUnderline);
                     },
                     [&](HWND d) {
                         EXPECT_EQ(IsDlgButtonChecked(d, kFontUnderline), BST_CHECKED);
                         ClickItem(d, IDOK);
                     }},
                    [&] { return ChooseFontW(&cf); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(std::u16string(lf.lfFaceName), u"DejaVu Sans");
    EXPECT_EQ(lf.lfHeight, -16);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_EQ(lf.lfStrikeOut, 0);
    EXPECT_EQ(cf.iPointSize, 120);
    EXPECT_EQ(cf.rgbColors, RGB(0, 0, 128));
    EXPECT_EQ(cf.nFontType, SCREEN_FONTTYPE | BOLD_FONTTYPE);

    // A face that is not installed is offered by its name, and OK keeps it.
    const std::u16string missing = u"Arial";
    std::fill(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), 0);
    std::copy(missing.begin(), missing.end(), lf.lfFaceName);
    ok = Drive({[&](HWND d) {
                   EXPECT_EQ(ComboText(d, kFontFace), missing);
                   ClickItem(d, IDOK);
               }},
               [&] { return ChooseFontW(&cf); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(std::u16string(lf.lfFaceName), missing);

    // Without effects the effects are hidden, and without a font to start from the face
    // is the one standing for "Arial"; limits the wrong way round are refused.
    cf.Flags = CF_SCREENFONTS;
    ok = Drive({[&](HWND d) {
                   EXPECT_EQ(ComboText(d, kFontFace), u"Liberation Sans");
                   EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, kFontUnderline)));
                   EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, kFontColor)));
                   ClickItem(d, IDCANCEL);
               }},
               [&] { return ChooseFontW(&cf); });
    EXPECT_FALSE(ok);
    cf.Flags = CF_SCREENFONTS | CF_LIMITSIZE;
    cf.nSizeMin = 12;
    cf.nSizeMax = 4;
    EXPECT_FALSE(ChooseFontW(&cf));
    EXPECT_EQ(CommDlgExtendedError(), CFERR_MAXLESSTHANMIN);
}

TEST_F(CommonDialogs, ColorDialogPicksTypesAndKeepsCustomColors) {
    COLORREF custom[16] = {};
    CHOOSECOLORW cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = TopWindow();
    cc.rgbResult = RGB(255, 0, 0);
    cc.lpCustColors = custom;
    cc.Flags = CC_RGBINIT;
    BOOL ok = Drive({[&](HWND d) {
                         EXPECT_EQ(Text(d, kColorRed), u"255");
                         EXPECT_EQ(Text(d, kColorGreen), u"0");
                         ClickItem(d, kColorBasic + 28);  // blue
                     },
                     [&](HWND d) {
                         EXPECT_EQ(Text(d, kColorBlue), u"255");
                         EXPECT_EQ(Text(d, kColorRed), u"0");
                         ClickItem(d, kColorAddCustom);
                         Type(d, kColorGreen, u"128");
                     },
                     [&](HWND d) { ClickItem(d, IDOK); }},
                    [&] { return ChooseColorW(&cc); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(custom[0], RGB(0, 0, 255));
    EXPECT_EQ(cc.rgbResult, RGB(0, 128, 255));
    // Cancel keeps the colour.
    ok = Drive({[&](HWND d) { ClickItem(d, IDCANCEL); }}, [&] { return ChooseColorW(&cc); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(cc.rgbResult, RGB(0, 128, 255));
}

}  // namespace
