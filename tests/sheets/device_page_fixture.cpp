#include "device_page_fixture.h"

#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

#include "basics/resource_texts.h"
#include "core/shared_description.h"
#include "platform/controls.h"
#include "platform/spooler.h"
#include "platform/ui_driver.h"
#include "resource_ids.h"
#include "sheets/advanced/sub_pages.h"
#include "sheets/common/choice_lists.h"

using namespace core;

namespace device_test {
namespace {

constexpr WORD kBuiltInOrder[15] = {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

std::u16string WindowText(HWND h) {
    WCHAR text[512] = {};
    GetWindowTextW(h, text, 512);
    return text;
}

// What the frame does for this sub-page: fill at start, show the sub-page's range
// and refresh it, hand on commands and other messages.
INT_PTR CALLBACK FrameProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    const sheets::SubPageOps& ops = sheets::kDeviceOptionsSubPage;
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(page, DWLP_USER, lParam);
        auto& c = *reinterpret_cast<UiContext*>(lParam);
        ops.fill(page, c);
        for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            const int id = GetDlgCtrlID(child);
            const bool own = id == ids::kPrinterFunctionLabel || id == ids::kPrinterFunctionList;
            ShowWindow(child, own ? SW_SHOW : SW_HIDE);
            EnableWindow(child, own ? TRUE : FALSE);
        }
        ops.refresh(page, c);
        return TRUE;
    }
    auto* c = reinterpret_cast<UiContext*>(GetWindowLongPtrW(page, DWLP_USER));
    if (!c) return FALSE;
    if (message == WM_COMMAND) {
        if (LOWORD(wParam) == ids::kDefaultButton && HIWORD(wParam) == BN_CLICKED) {
            ops.setDefault(page, *c);
            return TRUE;
        }
        return ops.command(page, *c, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam))
                   ? TRUE
                   : FALSE;
    }
    INT_PTR result = 0;
    if (ops.message(page, *c, message, wParam, lParam, result)) {
        SetWindowLongPtrW(page, DWLP_MSGRESULT, result);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

void DevicePage::SetUp() {
    ClearDescriptionCache();
    InstalledPrinterTest::SetUp();
    // The installed module registers the custom controls and loads its resource module.
    module_ = LoadDriverModule();
    ASSERT_NE(module_, nullptr);
    HMODULE resources = GetModuleHandleW(u"KVLKP00B.DLL");
    ASSERT_NE(resources, nullptr);
    basics::SetModuleHandles(module_, resources);
    ppdui::ui::UseVirtualClock(true);
    ppdui::ui::ClearMessageBoxes();
}

void DevicePage::TearDown() {
    Close();
    ppdui::ui::SetIdleHandler(nullptr);
    ppdui::ui::ResetInput();
    ppdui::ui::UseVirtualClock(false);
    InstalledPrinterTest::TearDown();
}

void DevicePage::Open(const std::function<void(UiContext&)>& edit) {
    Close();
    context_ = CreateUiContext(printer(), nullptr);
    ASSERT_NE(context_, nullptr);
    context_->editable = 1;
    context_->stringInstance = basics::ResourceModule();
    sheets::PrepareChoiceLists(*context_);
    std::copy(std::begin(kBuiltInOrder), std::end(kBuiltInOrder), context_->deviceFunctions);
    context_->deviceFunctionCount = 10;
    if (edit) edit(*context_);
    parent_ = CreateWindowExW(0, u"Static", u"sheet", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700,
                              560, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent_, nullptr);
    page_ = CreateDialogParamW(basics::ResourceModule(), MAKEINTRESOURCEW(ids::IDD_ADVANCED_PAGE),
                               parent_, FrameProc, reinterpret_cast<LPARAM>(context_));
    ASSERT_NE(page_, nullptr);
    ShowWindow(page_, SW_SHOW);
    ppdui::ui::PumpMessages();
}

void DevicePage::Close() {
    if (page_) DestroyWindow(page_);
    if (parent_) DestroyWindow(parent_);
    if (context_) DestroyUiContext(context_);
    page_ = parent_ = nullptr;
    context_ = nullptr;
}

std::u16string DevicePage::Text(int id) const {
    return WindowText(Item(id));
}

bool DevicePage::Checked(int id) const {
    return SendMessageW(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::vector<std::u16string> DevicePage::Functions() const {
    std::vector<std::u16string> entries;
    HWND list = Item(ids::kPrinterFunctionList);
    const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        WCHAR text[128] = {};
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        entries.push_back(text);
    }
    return entries;
}

void DevicePage::ChooseFunction(const std::u16string& text) {
    const auto entries = Functions();
    const auto at = std::find(entries.begin(), entries.end(), text);
    ASSERT_NE(at, entries.end()) << std::string(text.begin(), text.end());
    HWND list = Item(ids::kPrinterFunctionList);
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(at - entries.begin()), 0);
    SendMessageW(page_, WM_COMMAND, MAKEWPARAM(ids::kPrinterFunctionList, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
    ppdui::ui::PumpMessages();
}

std::vector<std::u16string> DevicePage::ComboItems(int id) const {
    std::vector<std::u16string> items;
    const auto count = SendMessageW(Item(id), CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        WCHAR text[128] = {};
        SendMessageW(Item(id), CB_GETLBTEXT, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    return items;
}

std::u16string DevicePage::ComboSelection(int id) const {
    const auto at = SendMessageW(Item(id), CB_GETCURSEL, 0, 0);
    if (at < 0) return {};
    return ComboItems(id)[static_cast<std::size_t>(at)];
}

void DevicePage::Click(int id) {
    HWND h = Item(id);
    RECT r{};
    GetClientRect(h, &r);
    ppdui::ui::AdvanceClock(600);
    ppdui::ui::Click(h, POINT{r.right / 2, r.bottom / 2});
    ppdui::ui::PumpMessages();
}

void DevicePage::SelectCombo(int id, const std::u16string& text) {
    const auto items = ComboItems(id);
    const auto at = std::find(items.begin(), items.end(), text);
    ASSERT_NE(at, items.end()) << std::string(text.begin(), text.end());
    SendMessageW(Item(id), CB_SETCURSEL, static_cast<WPARAM>(at - items.begin()), 0);
    SendMessageW(page_, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(Item(id)));
    ppdui::ui::PumpMessages();
}

void DevicePage::Type(int id, const std::u16string& text) {
    HWND h = Item(id);
    ppdui::ui::AdvanceClock(600);
    ppdui::ui::Click(h, POINT{2, 2});
    ppdui::ui::PumpMessages();
    SendMessageW(h, EM_SETSEL, 0, -1);
    ppdui::ui::TypeText(text);
    ppdui::ui::PumpMessages();
}

void DevicePage::DoubleClickAt(POINT at, std::initializer_list<int> keys) {
    for (int key : keys)
        ppdui::ui::Key(key, true);
    ppdui::ui::AdvanceClock(600);
    ppdui::ui::DoubleClick(page_, at);
    ppdui::ui::PumpMessages();
    for (int key : keys)
        ppdui::ui::Key(key, false);
    ppdui::ui::PumpMessages();
}

void DevicePage::WithDialog(const std::function<void(HWND)>& act,
                            const std::function<void()>& open) {
    bool done = false;
    ppdui::ui::SetIdleHandler([&] {
        HWND active = GetActiveWindow();
        if (done || !active || active == parent_ || !GetDlgItem(active, IDCANCEL)) return false;
        done = true;
        act(active);
        return true;
    });
    open();
    ppdui::ui::SetIdleHandler(nullptr);
    EXPECT_TRUE(done) << "no dialog opened";
}

std::vector<std::u16string> DevicePage::TakeMessages() {
    std::vector<std::u16string> shown;
    for (const auto& box : ppdui::ui::MessageBoxes())
        shown.push_back(box.caption + u": " + box.text);
    ppdui::ui::ClearMessageBoxes();
    return shown;
}

}  // namespace device_test
