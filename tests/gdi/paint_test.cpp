// The classic look of the standard controls, drawn from plain descriptions.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../../platform/src/paint/look.h"
#include "memory_canvas.h"
#include "platform/image.h"
#include "temp_folder.h"

namespace {

using gdi_test::MemoryCanvas;
using namespace ppdui::paint;

int CountColor(const MemoryCanvas& c, RECT r, COLORREF color) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x)
            n += c.At(x, y) == color;
    }
    return n;
}

TEST(Paint, CheckAndRadioMarksFollowTheState) {
    MemoryCanvas c(120, 20, GetSysColor(COLOR_BTNFACE));
    RECT mark{0, 3, 13, 16};
    ButtonLook check;
    check.kind = ButtonLook::Check;
    check.text = u"&Collate";
    PaintButton(c.dc(), RECT{0, 0, 120, 20}, check);
    int empty = CountColor(c, mark, GetSysColor(COLOR_WINDOWTEXT));
    check.check = 1;
    PaintButton(c.dc(), RECT{0, 0, 120, 20}, check);
    int checked = CountColor(c, mark, GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_GT(checked, empty + 15);
    ButtonLook radio = check;
    radio.kind = ButtonLook::Radio;
    radio.check = 0;
    PaintButton(c.dc(), RECT{0, 0, 120, 20}, radio);
    int off = CountColor(c, mark, GetSysColor(COLOR_WINDOWTEXT));
    radio.check = 1;
    PaintButton(c.dc(), RECT{0, 0, 120, 20}, radio);
    EXPECT_GT(CountColor(c, mark, GetSysColor(COLOR_WINDOWTEXT)), off + 8);
}

TEST(Paint, DisabledTextIsGreyAndFocusIsMarked) {
    MemoryCanvas c(100, 24, GetSysColor(COLOR_BTNFACE));
    ButtonLook push;
    push.text = u"OK";
    PaintButton(c.dc(), RECT{0, 0, 100, 24}, push);
    EXPECT_GT(CountColor(c, RECT{0, 0, 100, 24}, GetSysColor(COLOR_BTNTEXT)), 10);
    EXPECT_EQ(c.At(0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));  // raised: light top-left
    EXPECT_EQ(c.At(99, 23), GetSysColor(COLOR_3DDKSHADOW));
    push.enabled = false;
    PaintButton(c.dc(), RECT{0, 0, 100, 24}, push);
    RECT inside{2, 2, 98, 22};
    EXPECT_EQ(CountColor(c, inside, GetSysColor(COLOR_BTNTEXT)), 0);
    int area = (inside.right - inside.left) * (inside.bottom - inside.top);
    EXPECT_LT(CountColor(c, inside, GetSysColor(COLOR_BTNFACE)), area - 10);  // embossed ink
    // A focused default button: a black frame outside the raised edge.
    push.enabled = true;
    push.focused = push.defaultButton = true;
    PaintButton(c.dc(), RECT{0, 0, 100, 24}, push);
    EXPECT_EQ(c.At(0, 0), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(c.At(1, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
}

TEST(Paint, FieldsShowSelectionAndCaret) {
    MemoryCanvas c(120, 20);
    EditLook edit;
    edit.text = u"Letter";
    edit.selStart = 0;
    edit.selEnd = 3;
    edit.focused = true;
    PaintEdit(c.dc(), RECT{0, 0, 120, 20}, edit);
    EXPECT_GT(CountColor(c, RECT{0, 0, 120, 20}, GetSysColor(COLOR_HIGHLIGHT)), 40);
    edit.focused = false;
    PaintEdit(c.dc(), RECT{0, 0, 120, 20}, edit);
    EXPECT_EQ(CountColor(c, RECT{0, 0, 120, 20}, GetSysColor(COLOR_HIGHLIGHT)), 0);
    // The list shows its selected item highlighted, from its top item on.
    MemoryCanvas l(100, 40);
    ListLook list;
    list.items = {{u"A4", false}, {u"Letter\t216", true}, {u"Legal", false}};
    list.itemHeight = 13;
    list.top = 1;
    PaintList(l.dc(), RECT{0, 0, 100, 40}, list);
    EXPECT_EQ(l.At(97, 1), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_NE(l.At(97, 14), GetSysColor(COLOR_HIGHLIGHT));
}

// A multi-line field puts what follows a tab at the next stop, line by line.
TEST(Paint, MultiLineFieldsExpandTabs) {
    MemoryCanvas c(160, 40);
    EditLook edit;
    edit.multiLine = true;
    edit.text = u"A\tB\r\nC";
    edit.tabStops = {80};
    PaintEdit(c.dc(), RECT{0, 0, 160, 40}, edit);
    const COLORREF paper = GetSysColor(COLOR_WINDOW);
    auto ink = [&](RECT r) {
        return (r.right - r.left) * (r.bottom - r.top) - CountColor(c, r, paper);
    };
    EXPECT_EQ(ink(RECT{20, 0, 80, 12}), 0) << c.Picture();  // the gap up to the stop
    EXPECT_GT(ink(RECT{80, 0, 96, 12}), 0) << c.Picture();  // "B" at the stop
    EXPECT_GT(ink(RECT{0, 16, 16, 40}), 0) << c.Picture();  // "C" on the next line
}

TEST(Paint, GalleryPicture) {
    MemoryCanvas c(360, 200, GetSysColor(COLOR_BTNFACE));
    HDC dc = c.dc();
    ButtonLook group;
    group.kind = ButtonLook::Group;
    group.text = u"&Orientation";
    PaintButton(dc, RECT{8, 8, 170, 80}, group);
    ButtonLook radio;
    radio.kind = ButtonLook::Radio;
    radio.text = u"&Portrait";
    radio.check = 1;
    radio.focused = true;
    PaintButton(dc, RECT{16, 26, 160, 42}, radio);
    radio.text = u"&Landscape";
    radio.check = 0;
    radio.focused = false;
    PaintButton(dc, RECT{16, 48, 160, 64}, radio);
    ButtonLook check;
    check.kind = ButtonLook::Check;
    check.text = u"C&ollate";
    check.check = 1;
    PaintButton(dc, RECT{16, 90, 160, 106}, check);
    check.text = u"Disabled";
    check.enabled = false;
    PaintButton(dc, RECT{16, 110, 160, 126}, check);
    ButtonLook ok;
    ok.text = u"OK";
    ok.defaultButton = true;
    PaintButton(dc, RECT{190, 160, 265, 183}, ok);
    ButtonLook cancel;
    cancel.text = u"Cancel";
    cancel.pushed = true;
    PaintButton(dc, RECT{275, 160, 350, 183}, cancel);
    EditLook edit;
    edit.text = u"100";
    edit.selEnd = 3;
    edit.focused = true;
    RECT field = DrawEdgeRect(dc, RECT{190, 8, 280, 30}, Edge::Sunken);
    PaintEdit(dc, field, edit);
    ComboLook combo;
    combo.text = u"A4 210 x 297 mm";
    combo.focused = true;
    PaintCombo(dc, RECT{190, 40, 350, 62}, combo);
    ListLook list;
    list.items = {{u"Solid", false}, {u"Dashed", true}, {u"None", false}};
    list.caret = 1;
    list.focused = true;
    RECT box = DrawEdgeRect(dc, RECT{190, 70, 330, 130}, Edge::Sunken);
    PaintList(dc, RECT{box.left, box.top, box.right - kScrollBarSize, box.bottom}, list);
    PaintScrollBar(dc, RECT{box.right - kScrollBarSize, box.top, box.right, box.bottom},
                   ScrollLook{true, 0, 10, 3, 2, true});
    StaticLook text;
    text.text = u"Static text that wraps onto a second line";
    PaintStatic(dc, RECT{16, 134, 170, 170}, text);
    for (int i = 0; i < 4; ++i)
        PaintMessageIcon(dc, 16 + i * 36, 166, i);
    ppdui::Image image;
    ASSERT_TRUE(ppdui::DcImage(dc, image));
    std::string error;
    const char* out = std::getenv("PPDUI_GALLERY_PNG");
    testing_support::TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string path = out ? out : (folder.path() / "gallery.png").string();
    ASSERT_TRUE(ppdui::WritePng(path, image, &error)) << error;
    EXPECT_GT(CountColor(c, RECT{0, 0, 360, 200}, GetSysColor(COLOR_HIGHLIGHT)), 100);
}

}  // namespace
