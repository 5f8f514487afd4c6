// The Advanced page made in this process over a printer context, so that the
// settings can change behind it as another page changes them: at its next
// activation it answers the refresh requests raised meanwhile.
#include <gtest/gtest.h>

#include <string>

#include "basics/resource_texts.h"
#include "core/shared_description.h"
#include "core/ui_context.h"
#include "installed_printer.h"
#include "platform/dialog.h"
#include "platform/propsheet.h"
#include "platform/ui_driver.h"
#include "resource_ids.h"
#include "sheets/common/choice_lists.h"
#include "sheets/common/mark_accessories.h"
#include "sheets/sheet/document_pages.h"

using namespace core;

namespace {

class AdvancedActivation : public testing_support::InstalledPrinterTest {
  protected:
    void SetUp() override {
        ClearDescriptionCache();
        InstalledPrinterTest::SetUp();
        // The installed module registers the custom controls and loads its resources.
        module_ = LoadDriverModule();
        ASSERT_NE(module_, nullptr);
        basics::SetModuleHandles(module_, GetModuleHandleW(u"KVLKP00B.DLL"));
        ppdui::ui::UseVirtualClock(true);
        context_ = CreateUiContext(printer(), nullptr);
        ASSERT_NE(context_, nullptr);
        context_->editable = 1;
        context_->stringInstance = basics::ResourceModule();
        sheets::PrepareChoiceLists(*context_);
        parent_ = CreateWindowExW(0, u"Static", u"sheet", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                  700, 560, nullptr, nullptr, nullptr, nullptr);
        sheetPage_.dwSize = sizeof sheetPage_;
        sheetPage_.lParam = reinterpret_cast<LPARAM>(context_);
        page_ = CreateDialogParamW(basics::ResourceModule(),
                                   MAKEINTRESOURCEW(ids::IDD_ADVANCED_PAGE), parent_,
                                   sheets::AdvancedPageProc, reinterpret_cast<LPARAM>(&sheetPage_));
        ASSERT_NE(page_, nullptr);
        Notify(PSN_SETACTIVE);
    }
    void TearDown() override {
        if (page_) DestroyWindow(page_);
        if (parent_) DestroyWindow(parent_);
        if (context_) DestroyUiContext(context_);
        ppdui::ui::UseVirtualClock(false);
        InstalledPrinterTest::TearDown();
    }
    void Notify(UINT code) {
        PSHNOTIFY n{{parent_, 0, code}, 0};
        SendMessageW(page_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
        ppdui::ui::PumpMessages();
    }
    void ClickIcon(int index) {
        const int id = ids::kIcon1Button + index;
        SendMessageW(page_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(page_, id)));
    }
    std::u16string Text(int id) {
        WCHAR text[128] = {};
        GetDlgItemTextW(page_, id, text, 128);
        return text;
    }
    bool Enabled(int id) { return IsWindowEnabled(GetDlgItem(page_, id)) != 0; }

    UiContext& context() { return *context_; }

  private:
    HMODULE module_ = nullptr;
    HWND parent_ = nullptr;
    HWND page_ = nullptr;
    UiContext* context_ = nullptr;
    PROPSHEETPAGEW sheetPage_{};
};

// Memory and a duplex unit installed while another page shows: the next activation
// shows the new memory and offers the unit; the requests are then cleared.
TEST_F(AdvancedActivation, AnswersTheRequestsRaisedMeanwhile) {
    auto& s = context().settings;
    ClickIcon(1);  // Duplex
    s.priv.duplexFlags = settings::kDuplexOn;
    Notify(PSN_SETACTIVE);
    EXPECT_FALSE(Enabled(ids::kDuplexUnitRadio));
    ASSERT_EQ(s.priv.installedOptions & 0x1000, 0);

    Notify(PSN_KILLACTIVE);
    s.priv.memorySize = 64;
    s.priv.installedOptions |= 0x1000;
    sheets::MarkAccessoriesChanged(s, sheets::kMarkMemory | sheets::kMarkDuplex);
    EXPECT_EQ(s.priv.pendingRefresh & 0x0C, 0x0C);
    EXPECT_NE(Text(ids::kPrinterMemoryEdit), u"64");
    Notify(PSN_SETACTIVE);
    EXPECT_EQ(Text(ids::kPrinterMemoryEdit), u"64");
    EXPECT_TRUE(Enabled(ids::kDuplexUnitRadio));
    EXPECT_EQ(s.priv.pendingRefresh & 0x2E, 0);
}

// The marking operation: collate capability from the storage devices, then each
// request raises the bit its page answers.
TEST(MarkAccessoriesChanged, RaisesTheBitsOfItsRequests) {
    struct Case {
        BYTE requests;
        WORD options;
        BYTE raised;
        bool collateCapable;
    };
    const Case cases[] = {
        {sheets::kMarkSources, 0x0100, 0x01, true},
        {sheets::kMarkDuplex | sheets::kMarkMemory, 0, 0x0C, false},
        {sheets::kMarkDestination, 0x0400, 0x02, true},
        {sheets::kMarkPaperTexts | sheets::kMarkOutputPapers, 0x0001, 0x30, false},
        {11, 0x0200, 0x07, true},  // after an option change
    };
    for (const Case& c : cases) {
        settings::DriverDevmode s{};
        s.priv.installedOptions = c.options;
        s.priv.storageFlags = c.collateCapable ? 0 : settings::kCollateCapable;
        s.priv.otherPagesSource = s.dm.dmDefaultSource = 1;
        sheets::MarkAccessoriesChanged(s, c.requests);
        EXPECT_EQ(s.priv.pendingRefresh, c.raised) << int(c.requests);
        EXPECT_EQ((s.priv.storageFlags & settings::kCollateCapable) != 0, c.collateCapable);
        const SHORT source = (c.requests & sheets::kMarkSources) ? 7 : 1;
        EXPECT_EQ(s.priv.otherPagesSource, source);
        EXPECT_EQ(s.dm.dmDefaultSource, source);
    }
}

// The destination request fits the destination to the installed mailboxes.
TEST(MarkAccessoriesChanged, DestinationFollowsTheInstalledMailboxes) {
    settings::DriverDevmode s{};
    s.priv.modelFlags = 0x1D;  // family 1
    s.priv.outputDestination = 7;
    s.priv.installedOptions = 0x2000;  // the 5-tray unit
    sheets::MarkAccessoriesChanged(s, sheets::kMarkDestination);
    EXPECT_EQ(s.priv.mailboxBins, 5);
    EXPECT_EQ(s.priv.outputDestination, 0);
    s.priv.outputDestination = 4;
    sheets::MarkAccessoriesChanged(s, sheets::kMarkDestination);
    EXPECT_EQ(s.priv.outputDestination, 4);
}

}  // namespace
