// The Advanced page's template with the Device Options sub-page in it, made in this
// process over a printer context of the demo printer: a small stand-in for the frame
// calls the sub-page's operations as the frame does, so that tests reach every
// group, gesture and dialog directly.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/ui_context.h"
#include "installed_printer.h"
#include "platform/window.h"

namespace device_test {

class DevicePage : public testing_support::InstalledPrinterTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the context (editable), lets `edit` change it, and makes the page with
    // the sub-page filled and shown.
    void Open(const std::function<void(core::UiContext&)>& edit = {});
    void Close();

    HWND page() const { return page_; }
    HMODULE module() const { return module_; }
    core::UiContext& context() { return *context_; }
    HWND Item(int id) const { return GetDlgItem(page_, id); }
    std::u16string Text(int id) const;
    bool Visible(int id) const { return IsWindowVisible(Item(id)) != 0; }
    bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != 0; }
    bool Checked(int id) const;
    // The list's entries, and choosing one by its text.
    std::vector<std::u16string> Functions() const;
    void ChooseFunction(const std::u16string& text);
    // The texts of a drop-down list and its selection.
    std::vector<std::u16string> ComboItems(int id) const;
    std::u16string ComboSelection(int id) const;
    // Clicks a control as a user would, and lets the page handle it.
    void Click(int id);
    void SelectCombo(int id, const std::u16string& text);
    void Type(int id, const std::u16string& text);
    // A left double-click at a point of the page with keys held.
    void DoubleClickAt(POINT at, std::initializer_list<int> keys);
    // Runs `act` on the next modal dialog the page opens while `open` runs.
    void WithDialog(const std::function<void(HWND)>& act, const std::function<void()>& open);
    // Message boxes shown since the last call, as "caption: text".
    std::vector<std::u16string> TakeMessages();

  private:
    HMODULE module_ = nullptr;
    HWND parent_ = nullptr;
    HWND page_ = nullptr;
    core::UiContext* context_ = nullptr;
};

}  // namespace device_test
