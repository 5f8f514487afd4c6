// The macro settings dialog run modally over the module's own code: the ID and name
// lists from the result file (and from the printer through the detection tool), the
// rules between its controls and the checks of OK.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "basics/resource_texts.h"
#include "core/ui_context.h"
#include "installed_printer.h"
#include "platform/dialog.h"
#include "platform/display.h"
#include "platform/modules.h"
#include "platform/profile.h"
#include "platform/spooler.h"
#include "platform/strings.h"
#include "platform/ui_driver.h"
#include "resource_ids.h"
#include "sheets/device_options/macro_dialog.h"

namespace {

using Step = std::function<void(HWND)>;
using Texts = std::vector<std::u16string>;

// The dialog runs modally in the test's own process, so a test cannot act after opening it. Its
// actions are handed over beforehand as steps, which the idle handler plays from inside the
// dialog's message loop. The settings are edited through context_, where the tests read them back
// after Show returns.
class MacroDialog : public testing_support::InstalledPrinterTest {
  protected:
    void SetUp() override {
        InstalledPrinterTest::SetUp();
        // With the virtual clock, timers move only as the steps advance it, so the waiting state
        // of the dialog can be checked without a race.
        ppdui::ui::UseVirtualClock(true);
        ppdui::ui::ClearMessageBoxes();
        std::u16string path = DriverFile(&DRIVER_INFO_2W::pConfigFile);
        // The resource module lies beside the driver's configuration file, so the path is cut
        // after its last backslash and the other file name is put there.
        path = path.substr(0, path.rfind(u'\\') + 1) + u"KVLKP00B.DLL";
        resources_ = LoadLibraryW(path.c_str());
        ASSERT_NE(resources_, nullptr);
        // The dialog template and the texts are looked up through these handles, so they must be
        // set before Show or Text is used.
        basics::SetModuleHandles(resources_, resources_);
        context_ = core::CreateUiContext(printer(), nullptr);
        ASSERT_NE(context_, nullptr);
        context_->stringInstance = resources_;
    }
    // This also runs when an assertion in SetUp failed, hence the null checks. The context goes
    // first and the handles are cleared before the library is freed, so nothing is left pointing
    // into an unloaded module.
    void TearDown() override {
        if (context_) core::DestroyUiContext(context_);
        basics::SetModuleHandles(nullptr, nullptr);
        if (resources_) FreeLibrary(resources_);
        InstalledPrinterTest::TearDown();
    }
    // The entries must be written before Show, because the dialog builds its lists from them when
    // it opens.
    static void Write(const WCHAR* section, const WCHAR* key, const WCHAR* value) {
        WritePrivateProfileStringW(section, key, value, u"opt_7350.ini");
    }
    // Shows the dialog and plays the steps, one each time its loop is idle; a dialog
    // still open after them is cancelled and fails the test.
    INT_PTR Show(std::vector<Step> steps) {
        // The handler captures these locals by reference, so it must be removed before Show
        // returns.
        std::size_t next = 0;
        HWND dialog = nullptr;
        ppdui::ui::SetIdleHandler([&]() {
            // The handle is taken once, at the first idle moment, and kept; a message box that
            // becomes active later does not replace the dialog as the target of the steps.
            if (!dialog) dialog = GetActiveWindow();
            if (next < steps.size()) {
                // The index moves on before the step runs. If a step opens a nested loop that
                // becomes idle, the handler continues with the following step and does not repeat
                // the same one.
                steps[next++](dialog);
                return true;
            }
            ADD_FAILURE() << "the dialog is still open after its steps";
            // The command is posted and not sent, so the handler has returned before the dialog
            // starts to close.
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return true;
        });
        const INT_PTR result = sheets::ShowMacroDialog(nullptr, *context_);
        ppdui::ui::SetIdleHandler(nullptr);
        // Steps left over mean that the dialog closed early, for example because an OK was
        // accepted that should have been refused.
        EXPECT_EQ(next, steps.size()) << "the dialog ended before its last step";
        return result;
    }
    static Step Click(int id) {
        return [id](HWND d) {
            HWND control = GetDlgItem(d, id);
            // The client rectangle starts at 0,0, so half of right and bottom is the middle of the
            // control.
            RECT r{};
            GetClientRect(control, &r);
            ppdui::ui::Click(control, POINT{r.right / 2, r.bottom / 2});
        };
    }
    // Typed into a control (a drop-down combo box through its edit), replacing its text.
    static Step Type(int id, const std::u16string& text) {
        return [id, text](HWND d) {
            HWND control = GetDlgItem(d, id);
            // A drop-down combo box has its edit as a child window, while a plain edit has no
            // child and is used itself.
            if (HWND inner = GetWindow(control, GW_CHILD)) control = inner;
            SetFocus(control);
            // Selecting from 0 to -1 marks the whole text, so the typing replaces it.
            SendMessageW(control, EM_SETSEL, 0, -1);
            ppdui::ui::TypeText(text);
        };
    }
    // Picks a list entry as the user does: the selection, then its notification.
    static Step Choose(int id, int index) {
        return [id, index](HWND d) {
            HWND list = GetDlgItem(d, id);
            SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
            // CB_SETCURSEL does not notify the parent, so without this message the dialog would
            // not learn of the choice.
            SendMessageW(d, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(list));
        };
    }
    // The function is handed back unchanged; the wrapper only marks a step that looks and does not
    // act.
    static Step Check(const std::function<void(HWND)>& check) { return check; }
    static Texts Items(HWND d, int id) {
        Texts items;
        HWND list = GetDlgItem(d, id);
        const auto count = SendMessageW(list, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            // CB_GETLBTEXT takes no buffer size, so list entries must stay below 64 characters.
            WCHAR text[64] = {};
            SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(text));
            items.emplace_back(text);
        }
        return items;
    }
    static std::u16string Shown(HWND d, int id) {
        WCHAR text[64] = {};
        GetWindowTextW(GetDlgItem(d, id), text, 64);
        return text;
    }
    static bool Enabled(HWND d, int id) { return IsWindowEnabled(GetDlgItem(d, id)) != 0; }
    // The recorded boxes pile up over several Show calls until they are cleared, so this is the
    // latest box and not necessarily one from the last dialog.
    static std::u16string LastMessage() {
        const auto boxes = ppdui::ui::MessageBoxes();
        return boxes.empty() ? u"" : boxes.back().text;
    }
    static std::u16string Text(UINT id) { return basics::LoadResourceText(id); }

    HMODULE resources_ = nullptr;
    core::UiContext* context_ = nullptr;
};

TEST_F(MacroDialog, WithoutStoredIdsTheListOffersZero) {
    context_->settings.priv.macroFlags = 0;
    EXPECT_EQ(Show({Check([](HWND d) {
                        EXPECT_EQ(Items(d, ids::kMacroIdBox), Texts{u"0"});
                        EXPECT_EQ(Items(d, ids::kMacroNameBox), Texts{u"undefined"});
                        EXPECT_EQ(Shown(d, ids::kMacroNameBox), u"undefined");
                        // With flags 0 neither saving nor inserting is checked, so the options
                        // that belong to either stay disabled.
                        for (int id : {ids::kMacroMemoryRadio, ids::kMacroAllPagesRadio,
                                       ids::kMacroTopRadio, ids::kMacroPageEdit})
                            EXPECT_FALSE(Enabled(d, id)) << id;
                    }),
                    Click(IDOK)}),
              IDOK);
    // With neither action chosen, OK accepts the ID without asking or warning.
    EXPECT_TRUE(ppdui::ui::MessageBoxes().empty());
}

TEST_F(MacroDialog, SavingAndInsertingExcludeEachOther) {
    context_->settings.priv.macroFlags = 0;
    Show({Click(ids::kSaveMacroCheck), Check([](HWND d) {
              EXPECT_TRUE(Enabled(d, ids::kMacroStorageRadio));
              EXPECT_FALSE(Enabled(d, ids::kMacroOnePageRadio));
          }),
          Click(ids::kMacroStorageRadio), Click(ids::kInsertMacroCheck), Check([](HWND d) {
              // Checking insert unchecks save and swaps which group of options is enabled. The
              // page number stays disabled until the one-page radio is chosen as well.
              EXPECT_EQ(IsDlgButtonChecked(d, ids::kSaveMacroCheck), BST_UNCHECKED);
              EXPECT_FALSE(Enabled(d, ids::kMacroStorageRadio));
              EXPECT_TRUE(Enabled(d, ids::kMacroOnePageRadio));
              EXPECT_FALSE(Enabled(d, ids::kMacroPageEdit));
          }),
          Click(ids::kMacroOnePageRadio),
          Check([](HWND d) { EXPECT_TRUE(Enabled(d, ids::kMacroPageEdit)); }),
          Click(ids::kMacroTopRadio), Click(IDCANCEL)});
    // The caller restores its copy on Cancel; the dialog edits in place.
    EXPECT_EQ(context_->settings.priv.macroFlags, 0x20 | 0x10 | 0x04 | 0x01);
}

TEST_F(MacroDialog, InsertingAnIdTheListLacks) {
    struct Case {
        const char16_t* answered;
        UINT message;
        INT_PTR result;
    } cases[] = {{u"1", ids::IDS_MACRO_ID_MISSING, IDCANCEL}, {u"0", ids::IDS_NO_MACRO_IDS, IDOK}};
    for (const Case& c : cases) {
        Write(u"MACROS", u"IDLIST0", u"1,2");
        Write(u"Model", u"MacResult", c.answered);
        context_->settings.priv.macroFlags = 0x20;
        // The ID is set back to 1 for each round, so the value at the end shows whether this round
        // stored 5.
        context_->settings.priv.macroId = 1;
        std::vector<Step> steps{Type(ids::kMacroIdBox, u"5"), Click(IDOK)};
        // A refused OK needs one more step to close the dialog; without it Show would report the
        // dialog as still open.
        if (c.result == IDCANCEL) steps.push_back(Click(IDCANCEL));  // still open
        EXPECT_EQ(Show(steps), c.result);
        EXPECT_EQ(LastMessage(), Text(c.message));
        // A refused OK must not write the typed ID into the settings, even though the dialog edits
        // them in place.
        EXPECT_EQ(context_->settings.priv.macroId, c.result == IDOK ? 5u : 1u);
    }
}

TEST_F(MacroDialog, SavingToAListedIdAsksFirst) {
    Write(u"MACROS", u"IDLIST0", u"1,2");
    context_->settings.priv.macroFlags = 0x02;
    // Entry 1 is the second of the list, ID 2. The queued answer serves the first OK only; the
    // second OK brings the same question again and its unqueued answer lets the save go on.
    const INT_PTR result = Show(
        {Choose(ids::kMacroIdBox, 1), [](HWND) { ppdui::ui::QueueMessageBoxAnswer(IDCANCEL); },
         Click(IDOK), Check([](HWND d) { EXPECT_TRUE(IsWindowVisible(d)); }),  // Cancel: back to it
         Click(IDOK)});
    EXPECT_EQ(result, IDOK);
    const auto boxes = ppdui::ui::MessageBoxes();
    // One box for each OK, so the question is not remembered as answered after the Cancel.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, Text(ids::IDS_MACRO_ID_EXISTS));
    EXPECT_EQ(boxes[0].caption, u"Warning");
    EXPECT_EQ(context_->settings.priv.macroId, 2u);

    // A new ID with no printer answer and no known name is saved after a warning.
    ppdui::ui::ClearMessageBoxes();
    // The flags still say save from the first dialog, and 40 is in no list, so the question about
    // an existing ID is replaced by a warning that does not hold the dialog open.
    EXPECT_EQ(Show({Type(ids::kMacroIdBox, u"40"), Click(IDOK)}), IDOK);
    EXPECT_EQ(LastMessage(), Text(ids::IDS_MACRO_ID_REPLACED));
    EXPECT_EQ(context_->settings.priv.macroId, 40u);
}

TEST_F(MacroDialog, IdsAndPagesOutsideTheirRangesAreRefused) {
    Write(u"MACROS", u"IDLIST0", u"1");
    Write(u"Model", u"MacResult", u"1");
    context_->settings.priv.macroFlags = 0x30;  // insert on one page
    context_->settings.priv.macroId = 1;
    // A refusal keeps the dialog open, so the next step corrects the value in place. ID 32768 is
    // too large, pages 256 and 0 lie on either side of the range, and 255 is the last page
    // accepted.
    const INT_PTR result =
        Show({Type(ids::kMacroIdBox, u"32768"), Click(IDOK),
              Check([](HWND) { EXPECT_EQ(LastMessage(), Text(ids::IDS_RANGE_MESSAGE)); }),
              Type(ids::kMacroIdBox, u"1"), Type(ids::kMacroPageEdit, u"256"), Click(IDOK),
              Check([](HWND) { EXPECT_EQ(LastMessage(), Text(ids::IDS_PAGE_NUMBER_RANGE)); }),
              Type(ids::kMacroPageEdit, u"0"), Click(IDOK), Type(ids::kMacroPageEdit, u"255"),
              Click(IDOK)});
    EXPECT_EQ(result, IDOK);
    // One box each for 32768, 256 and 0; the final OK with ID 1 and page 255 adds none.
    EXPECT_EQ(ppdui::ui::MessageBoxes().size(), 3u);
    EXPECT_EQ(context_->settings.priv.macroPage, 255);
    EXPECT_EQ(context_->settings.priv.macroId, 1u);
}

TEST_F(MacroDialog, NamesFollowTheChosenId) {
    // The names are stored in their own section with the ID as key, and the name list takes them
    // in the order of the IDs.
    Write(u"MACROS", u"IDLIST0", u"1,2");
    Write(u"MACROCONFIG", u"1", u"Alpha");
    Write(u"MACROCONFIG", u"2", u"Beta");
    context_->settings.priv.macroFlags = 0x02;
    context_->settings.priv.macroId = 2;
    const INT_PTR result =
        Show({Check([](HWND d) {
                  // The "undefined" entry closes the list and is shown for an ID without a stored
                  // name, such as the typed 7. The link works both ways: choosing name entry 1,
                  // Beta, sets the ID back to 2.
                  EXPECT_EQ(Items(d, ids::kMacroNameBox), (Texts{u"Alpha", u"Beta", u"undefined"}));
                  EXPECT_EQ(Shown(d, ids::kMacroIdBox), u"2");
                  EXPECT_EQ(Shown(d, ids::kMacroNameBox), u"Beta");
              }),
              Choose(ids::kMacroIdBox, 0),
              Check([](HWND d) { EXPECT_EQ(Shown(d, ids::kMacroNameBox), u"Alpha"); }),
              Type(ids::kMacroIdBox, u"7"),
              Check([](HWND d) { EXPECT_EQ(Shown(d, ids::kMacroNameBox), u"undefined"); }),
              Choose(ids::kMacroNameBox, 1),
              Check([](HWND d) { EXPECT_EQ(Shown(d, ids::kMacroIdBox), u"2"); }), Click(IDOK)});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(context_->settings.priv.macroId, 2u);
    EXPECT_EQ(std::u16string(context_->settings.priv.macroName), u"Beta");
}

TEST_F(MacroDialog, PrinterOnAParallelPortIsAskedFirst) {
    // The simulated printer holds macros 7 and 9, while the stored file knows only 3, so the lists
    // show which source was used.
    Host({"device", "set", "P", "--macro", "7=Seven", "--macro", "9=Nine"});
    Write(u"MACROCONFIG", u"3", u"Gone");
    // The port name and the installed detector are set together here so that the dialog asks the
    // printer before it fills its lists.
    lstrcpyW(context_->portName, u"LPT1:");
    context_->detectorInstalled = 1;
    context_->settings.priv.macroFlags = 0x20;
    context_->settings.priv.specialFlags |= 0x02;  // Keep Macro Item
    const INT_PTR result = Show(
        {Check([](HWND d) {
             // The ID box stays disabled until the answer is in, so no ID can be chosen from a
             // list about to be replaced.
             EXPECT_FALSE(Enabled(d, ids::kMacroIdBox));
             // The wait cursor shows while the printer is asked.
             EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
         }),
         [](HWND) { ppdui::ui::AdvanceClock(1500); }, Check([this](HWND d) {
             EXPECT_TRUE(Enabled(d, ids::kMacroIdBox));
             EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
             // The printer's answer takes the place of the stored list: ID 3 is not offered.
             EXPECT_EQ(Items(d, ids::kMacroIdBox), (Texts{u"7", u"9"}));
             EXPECT_EQ(Items(d, ids::kMacroNameBox), (Texts{u"Seven", u"Nine", u"undefined"}));
             // The picture of the dialog as it shows the printer's macros, kept in
             // PPDUI_LAYOUT_PICTURES=DIR beside the templates' pictures when set.
             const char* keep = std::getenv("PPDUI_LAYOUT_PICTURES");
             const auto dir = keep ? std::filesystem::path(keep) : root();
             std::string error;
             EXPECT_TRUE(ppdui::display::Snapshot(d, (dir / "dialog-109.png").string(), &error))
                 << error;
         }),
         Type(ids::kMacroIdBox, u"5"), Click(IDOK), Click(IDCANCEL)});
    // ID 5 is not among the printer's 7 and 9, so OK was refused and the last step had to cancel.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(LastMessage(), Text(ids::IDS_MACRO_ID_MISSING));
    WCHAR kept[16] = {};
    // ID 3 was not reported by the printer, but with the 0x02 flag set its name is kept under the
    // key with a B before the ID.
    GetPrivateProfileStringW(u"MACROCONFIG", u"B3", u"", kept, 16, u"opt_7350.ini");
    EXPECT_EQ(std::u16string(kept), u"Gone");
}

}  // namespace
