// The mouse on a window's frame: the caption drags the window, the close box closes
// it when the button is released on it, and a click on the disabled owner of a modal
// window brings that window forward.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <utility>

#include "platform/ui_driver.h"
#include "platform/window.h"
#include "temp_root.h"

namespace {

int gCloses = 0;

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CLOSE) ++gCloses;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class FrameMouse : public testing_support::TempRootTest {
  protected:
    void SetUp() override {
        TempRootTest::SetUp();
        gCloses = 0;
        WNDCLASSW wc{};
        wc.lpfnWndProc = FrameProc;
        wc.lpszClassName = u"FrameMouse";
        RegisterClassW(&wc);
        window_ = CreateWindowExW(0, u"FrameMouse", u"Frame",
                                  WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 100, 80,
                                  300, 200, nullptr, nullptr, nullptr, nullptr);
        ppdui::ui::PumpMessages();
    }
    void TearDown() override {
        ppdui::ui::SetIdleHandler(nullptr);
        if (IsWindow(window_)) DestroyWindow(window_);
        UnregisterClassW(u"FrameMouse", nullptr);
        TempRootTest::TearDown();
    }
    // Presses the left button at `from`, then lets each of `then` happen whenever the
    // window system waits (the button is held inside its tracking loop meanwhile).
    void Press(POINT from, std::deque<std::function<void()>> then) {
        ppdui::ui::SetIdleHandler([queue = std::move(then)]() mutable {
            if (queue.empty()) return false;
            auto next = std::move(queue.front());
            queue.pop_front();
            next();
            return true;
        });
        ppdui::ui::MouseMove(from);
        ppdui::ui::MouseButton(0, true, from);
        ppdui::ui::PumpMessages();
        ppdui::ui::SetIdleHandler(nullptr);
        ppdui::ui::PumpMessages();
    }
    HWND window_ = nullptr;
};

TEST_F(FrameMouse, TheCaptionDragsTheWindow) {
    Press(POINT{200, 90}, {[] {
                               ppdui::ui::MouseMove(POINT{180, 120});
                           },
                           [] {
                               ppdui::ui::MouseMove(POINT{150, 150});
                           },
                           [] {
                               ppdui::ui::MouseButton(0, false, POINT{150, 150});
                           }});
    RECT r{};
    GetWindowRect(window_, &r);
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.top, 140);
    EXPECT_EQ(r.right - r.left, 300);
}

TEST_F(FrameMouse, TheCloseBoxClosesOnlyWhenReleasedOnIt) {
    RECT r{};
    GetWindowRect(window_, &r);
    const POINT box{r.right - 12, r.top + 11};
    Press(box, {[] {
                    ppdui::ui::MouseMove(POINT{150, 150});
                },
                [] {
                    ppdui::ui::MouseButton(0, false, POINT{150, 150});
                }});
    EXPECT_EQ(gCloses, 0) << "released away from the box";
    EXPECT_TRUE(IsWindow(window_));
    // Released before the press was handled, as a display may hand both over at once.
    ppdui::ui::MouseButton(0, true, box);
    ppdui::ui::MouseButton(0, false, box);
    ppdui::ui::PumpMessages();
    EXPECT_EQ(gCloses, 1);
    EXPECT_FALSE(IsWindow(window_));
}

TEST_F(FrameMouse, AClickOnADisabledOwnerBringsItsPopupForward) {
    HWND popup = CreateWindowExW(0, u"FrameMouse", u"Popup", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                 500, 500, 100, 80, window_, nullptr, nullptr, nullptr);
    HWND child = CreateWindowExW(0, u"FrameMouse", u"Child", WS_CHILD | WS_VISIBLE, 10, 10, 80, 60,
                                 window_, nullptr, nullptr, nullptr);
    EnableWindow(window_, FALSE);
    // On the owner itself, made active as the display may make it, and on a child of
    // the owner while the popup is active: the popup ends up active and on top.
    for (const auto& [clicked, activeBefore] : {std::pair{window_, window_}, {child, popup}}) {
        SetActiveWindow(activeBefore);
        ppdui::ui::Click(clicked, POINT{30, 30});
        ppdui::ui::PumpMessages();
        EXPECT_EQ(GetActiveWindow(), popup) << (clicked == child ? "the child" : "the owner");
        EXPECT_EQ(GetWindow(popup, GW_HWNDFIRST), popup) << "the popup is on top";
    }
    DestroyWindow(popup);
}

}  // namespace
