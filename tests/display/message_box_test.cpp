// Message boxes on the display, as the platform draws them: every button of the
// type inside the box, the icon of the type, the text left-aligned, the box
// answered by a click.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/display.h"
#include "platform/ui_driver.h"
#include "temp_root.h"
#include "x_server.h"

namespace {

class MessageBoxOnScreen : public testing_support::TempRootTest {};

struct Seen {
    bool shown = false;
    ppdui::Image image;
    RECT window{}, client{};  // client in window coordinates
    std::vector<int> buttons;
    std::vector<RECT> buttonRects;  // in window coordinates
    RECT icon{-1, -1, -1, -1};
    RECT text{-1, -1, -1, -1};
};

RECT InWindow(HWND child, const RECT& window) {
    RECT r{};
    GetWindowRect(child, &r);
    return RECT{r.left - window.left, r.top - window.top, r.right - window.left,
                r.bottom - window.top};
}

// The box in front, seen as it painted itself, then answered with its first button.
bool LookAndAnswer(Seen& seen) {
    HWND box = GetActiveWindow();
    if (!box || seen.shown) return false;
    seen.shown = ppdui::display::WindowImage(box, seen.image);
    GetWindowRect(box, &seen.window);
    POINT origin{0, 0};
    ClientToScreen(box, &origin);
    RECT c{};
    GetClientRect(box, &c);
    seen.client =
        RECT{origin.x - seen.window.left, origin.y - seen.window.top,
             origin.x - seen.window.left + c.right, origin.y - seen.window.top + c.bottom};
    for (HWND h = GetWindow(box, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        WCHAR cls[16] = {};
        GetClassNameW(h, cls, 16);
        const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(h, GWL_STYLE));
        if (std::u16string_view(cls) == u"Button" && (style & WS_VISIBLE)) {
            seen.buttons.push_back(GetDlgCtrlID(h));
            seen.buttonRects.push_back(InWindow(h, seen.window));
        } else if (std::u16string_view(cls) == u"Static") {
            ((style & SS_TYPEMASK) == SS_ICON ? seen.icon : seen.text) = InWindow(h, seen.window);
        }
    }
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(seen.buttons.empty() ? IDOK : seen.buttons[0], 0), 0);
    return true;
}

std::uint32_t Pixel(const ppdui::Image& image, int x, int y) {
    return image.pixels[static_cast<std::size_t>(y * image.width + x)];
}

// The leftmost dark pixel in a band of rows, -1 when there is none.
int FirstInk(const ppdui::Image& image, const RECT& r, int top, int bottom) {
    for (int x = r.left; x < r.right; ++x)
        for (int y = top; y < bottom; ++y)
            if ((Pixel(image, x, y) & 0xFF) < 0x60) return x;
    return -1;
}

TEST_F(MessageBoxOnScreen, EachTypeShowsItsIconButtonsAndLeftAlignedText) {
    display_tests::XServer server;
    ASSERT_TRUE(server.Start()) << server.output();
    std::string error;
    ASSERT_TRUE(display_tests::ShowOn(server, &error)) << error;

    struct Case {
        UINT type;
        std::vector<int> buttons;
        std::uint32_t iconBody;  // the colour of most of the icon
    };
    const Case cases[] = {
        {MB_OK | MB_ICONERROR, {IDOK}, 0xFF0000},
        {MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, 0x0000FF},
        {MB_OKCANCEL | MB_ICONWARNING, {IDOK, IDCANCEL}, 0xFFFF00},
        {MB_YESNOCANCEL | MB_ICONINFORMATION, {IDYES, IDNO, IDCANCEL}, 0x0000FF},
    };
    // A short first line over a long second one: left-aligned, both start together.
    const char16_t* text =
        u"Short line.\nA second line that is a good deal longer than the first one, so that the "
        u"box has to be wide.";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Seen seen;
        ppdui::ui::SetIdleHandler([&] { return LookAndAnswer(seen); });
        const int answer = MessageBoxW(nullptr, reinterpret_cast<LPCWSTR>(text), u"Box", c.type);
        ppdui::ui::SetIdleHandler(nullptr);
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(answer, c.buttons[0]);
        EXPECT_EQ(seen.buttons, c.buttons);
        const RECT& client = seen.client;
        for (const RECT& b : seen.buttonRects) {
            EXPECT_TRUE(b.left >= client.left && b.right <= client.right && b.top >= client.top &&
                        b.bottom <= client.bottom);
            // The button's caption is drawn in its middle.
            EXPECT_GE(FirstInk(seen.image, b, b.top + 3, b.bottom - 3), b.left);
        }
        ASSERT_GE(seen.icon.left, client.left);
        int body = 0;
        for (int y = seen.icon.top; y < seen.icon.bottom; ++y)
            for (int x = seen.icon.left; x < seen.icon.right; ++x)
                body += Pixel(seen.image, x, y) == c.iconBody;
        EXPECT_GT(body, 200);
        // The whole text fits: its static is inside the box, right of the icon, and
        // the two lines begin at the same column.
        const RECT& t = seen.text;
        EXPECT_TRUE(t.left >= seen.icon.right && t.right <= client.right &&
                    t.bottom <= seen.buttonRects[0].top);
        const int middle = t.top + 13;
        const int first = FirstInk(seen.image, t, t.top, middle);
        const int second = FirstInk(seen.image, t, middle, t.bottom);
        EXPECT_GE(first, t.left);
        EXPECT_LE(first - t.left, 3);
        EXPECT_LE(std::abs(first - second), 1);
        if (const char* keep = std::getenv("PPDUI_MESSAGE_BOX_PNG")) {
            std::string name = std::string(keep) + std::to_string(c.type) + ".png";
            ppdui::WritePng(name, seen.image, &error);
        }
    }
    ppdui::display::StopShowing();
}

}  // namespace
