// FindWindowW: top-level windows of this process and of other programs (announced
// in the machine store while they exist; programs that ended are ignored).
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/text.h"
#include "platform/window.h"
#include "temp_root.h"
#include "wait_until.h"

namespace {

class FindWindow : public testing_support::TempRootTest {
  protected:
    void SetUp() override {
        TempRootTest::SetUp();
        std::filesystem::copy_file(std::string(PPDUI_BINARY_DIR) + "/bin/window_helper",
                                   root() / "drive_c/WINDOWS/HELPER.EXE");
    }
    // Starts the helper with a window of `cls` that lives `ms` milliseconds, and waits
    // until its message loop waits for input.
    PROCESS_INFORMATION Start(const std::u16string& cls, DWORD ms) {
        std::u16string line = u"C:\\WINDOWS\\HELPER.EXE " + cls + u" Watching " +
                              std::u16string(ppdui::ToUtf16(std::to_string(ms)));
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        EXPECT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &si, &pi))
            << GetLastError();
        EXPECT_EQ(WaitForInputIdle(pi.hProcess, testing_support::kPatienceMs), 0u);
        return pi;
    }
    static void Close(PROCESS_INFORMATION& pi) {
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
};

LRESULT CALLBACK Plain(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

TEST_F(FindWindow, WindowsOfThisProcessByClassAndTitle) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Plain;
    wc.lpszClassName = u"FindMeClass";
    ATOM atom = RegisterClassW(&wc);
    HWND w = CreateWindowExW(0, u"FindMeClass", u"Quick Setup", WS_POPUP, 0, 0, 50, 50, nullptr,
                             nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    struct Case {
        LPCWSTR cls, title;
        bool found;
    };
    const Case cases[] = {
        {u"FindMeClass", nullptr, true},   {u"findmeclass", u"quick setup", true},
        {nullptr, u"Quick Setup", true},   {MAKEINTRESOURCEW(atom), nullptr, true},
        {u"FindMeClass", u"Other", false}, {u"NoSuchClass", nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindWindowW(c.cls, c.title), c.found ? w : nullptr)
            << (c.title ? ppdui::ToUtf8(c.title) : "");
    // A child window is not a top-level window.
    HWND child = CreateWindowExW(0, u"FindMeClass", u"Inner", WS_CHILD, 0, 0, 5, 5, w, nullptr,
                                 nullptr, nullptr);
    EXPECT_EQ(FindWindowW(nullptr, u"Inner"), nullptr);
    DestroyWindow(child);
    DestroyWindow(w);
    EXPECT_EQ(FindWindowW(u"FindMeClass", nullptr), nullptr);
    UnregisterClassW(u"FindMeClass", nullptr);
}

TEST_F(FindWindow, WindowsOfOtherProgramsWhileTheyExist) {
    PROCESS_INFORMATION pi = Start(u"KVQV5000", 1500);
    EXPECT_NE(FindWindowW(u"KVQV5000", nullptr), nullptr);
    EXPECT_NE(FindWindowW(u"kvqv5000", u"WATCHING"), nullptr);
    EXPECT_EQ(FindWindowW(u"KVQV5000", u"Other"), nullptr);
    EXPECT_EQ(FindWindowW(u"ROZIZADO", nullptr), nullptr);
    // The window destroys itself and the program ends: the window is gone.
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, testing_support::kPatienceMs), WAIT_OBJECT_0);
    DWORD code = 9;
    GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(FindWindowW(u"KVQV5000", nullptr), nullptr);
    Close(pi);
}

TEST_F(FindWindow, ProgramsThatWereKilledAreIgnored) {
    PROCESS_INFORMATION pi = Start(u"ROZIZADO", 60000);
    ASSERT_NE(FindWindowW(u"ROZIZADO", nullptr), nullptr);
    ASSERT_TRUE(TerminateProcess(pi.hProcess, 1));
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, testing_support::kPatienceMs), WAIT_OBJECT_0);
    // Its row is still in the store, but its program has ended.
    EXPECT_EQ(FindWindowW(u"ROZIZADO", nullptr), nullptr);
    Close(pi);
}

}  // namespace
