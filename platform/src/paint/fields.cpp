// Edit fields, list boxes, combo boxes and scroll bars.
#include <algorithm>

#include "controls/scroll_geometry.h"
#include "paint/look.h"

namespace ppdui::paint {

namespace {

// Paints edit fields, lists, closed combo boxes and scroll bars straight from their look
// structures, keeping no state between calls. The edit and list painters fill the client area,
// select a font, clip to the client and then draw line by line, undoing clip and font at the end.
// TabbedText serves both of them, and can measure without drawing so that selection and caret land
// where the text does. The combo and scroll bar painters build on DrawEdgeRect and Arrow.
HGDIOBJ UseFont(HDC dc, HFONT font) {
    return SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
}

// If the call fails, the zeroed size makes the width 0. Tabs get no special treatment here.
int Width(HDC dc, std::u16string_view s) {
    SIZE size{};
    GetTextExtentPoint32W(dc, reinterpret_cast<LPCWSTR>(s.data()), static_cast<int>(s.size()),
                          &size);
    return size.cx;
}

void Text(HDC dc, int x, int y, std::u16string_view s) {
    TextOutW(dc, x, y, reinterpret_cast<LPCWSTR>(s.data()), static_cast<int>(s.size()));
}

// Text with tab stops (pixels from `x`); without stops, every 8 average characters.
// Returns the width the text takes; draws only when `draw`.
int TabbedText(HDC dc, int x, int y, std::u16string_view s, const std::vector<int>& stops,
               bool draw = true) {
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    int pen = 0;
    std::size_t next = 0;
    while (true) {
        // Each pass handles the piece up to the next tab and then drops both, so the loop ends at
        // the piece that has no tab after it.
        std::size_t tab = s.find(u'\t');
        std::u16string_view piece = s.substr(0, tab);
        if (draw) Text(dc, x + pen, y, piece);
        pen += Width(dc, piece);
        if (tab == std::u16string_view::npos) break;
        s.remove_prefix(tab + 1);
        // Stops at or left of the pen are passed over: with stops 40 and 80 and the pen at 50, the
        // next piece starts at 80. `next` never goes back, so the stops must be in ascending
        // order.
        while (next < stops.size() && stops[next] <= pen)
            ++next;
        if (next < stops.size()) {
            pen = stops[next++];
        } else {
            int step = std::max<LONG>(1, tm.tmAveCharWidth * 8);
            // Once the stops run out, a regular grid takes over. With an average width of 6 the
            // step is 48, so a pen at 50 moves to 96; a pen exactly at 48 also moves to 96, so a
            // tab always advances.
            pen = (pen / step + 1) * step;
        }
    }
    return pen;
}

// How PaintEdit lays a field out, with the font selected: the text as shown, its
// lines (start, length), the first character shown and the top of the first line.
struct EditLayout {
    std::u16string shown;
    std::vector<std::pair<int, int>> lines;
    int first = 0;
    int top = 0;
    int lineHeight = 0;
};

EditLayout LayOutEdit(HDC dc, const RECT& client, const EditLook& look) {
    EditLayout out;
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    out.lineHeight = tm.tmHeight;
    out.shown = look.text;
    if (look.passwordChar) std::fill(out.shown.begin(), out.shown.end(), look.passwordChar);
    const std::u16string& shown = out.shown;
    // Lines: split at line ends for a multi-line field, one line otherwise.
    if (look.multiLine) {
        int start = 0;
        for (int i = 0; i <= static_cast<int>(shown.size()); ++i) {
            if (i == static_cast<int>(shown.size()) ||
                shown[static_cast<std::size_t>(i)] == u'\n') {
                int end = i;
                if (end > start && shown[static_cast<std::size_t>(end - 1)] == u'\r') --end;
                out.lines.push_back({start, end - start});
                start = i + 1;
            }
        }
    } else {
        out.lines.push_back({0, static_cast<int>(shown.size())});
    }
    out.first =
        look.multiLine ? 0 : std::clamp(look.firstVisible, 0, static_cast<int>(shown.size()));
    out.top =
        client.top +
        (look.multiLine ? 0 : std::max<LONG>(0, (client.bottom - client.top - tm.tmHeight) / 2));
    return out;
}

// The width of a piece of a line: a multi-line field expands tabs to its stops, a
// single line shows them as they are.
int EditWidth(HDC dc, const EditLook& look, std::u16string_view s) {
    return look.multiLine ? TabbedText(dc, 0, 0, s, look.tabStops, false) : Width(dc, s);
}

// Where a line shown from `line` starts, by the field's alignment.
int EditLineX(HDC dc, const RECT& client, const EditLook& look, std::u16string_view line) {
    const int margin = 1;
    if (look.align & DT_CENTER)
        return client.left + (client.right - client.left - EditWidth(dc, look, line)) / 2;
    if (look.align & DT_RIGHT) return client.right - margin - EditWidth(dc, look, line);
    return client.left + margin;
}

}  // namespace

int EditPositionAt(HDC dc, const RECT& client, const EditLook& look, POINT at) {
    HGDIOBJ oldFont = UseFont(dc, look.font);
    const EditLayout layout = LayOutEdit(dc, client, look);
    const int row = layout.lineHeight > 0 ? (at.y - layout.top) / layout.lineHeight : 0;
    const auto [start, length] = layout.lines[static_cast<std::size_t>(
        std::clamp(row, 0, static_cast<int>(layout.lines.size()) - 1))];
    const int from = std::max(start, layout.first);
    const std::u16string_view line(layout.shown.data() + from,
                                   static_cast<std::size_t>(start + length - from));
    const int lineX = EditLineX(dc, client, look, line);
    // The gap between characters nearest to the point.
    int best = 0, bestDistance = std::abs(at.x - lineX);
    for (int i = 1; i <= static_cast<int>(line.size()); ++i) {
        const int distance = std::abs(
            at.x - (lineX + EditWidth(dc, look, line.substr(0, static_cast<std::size_t>(i)))));
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    SelectObject(dc, oldFont);
    return from + best;
}

void PaintEdit(HDC dc, const RECT& client, const EditLook& look) {
    if (look.background) {
        FillRect(dc, &client, look.background);
    } else {
        FillColor(dc, client,
                  GetSysColor(look.enabled && !look.readOnly ? COLOR_WINDOW : COLOR_BTNFACE));
    }
    HGDIOBJ oldFont = UseFont(dc, look.font);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    const EditLayout layout = LayOutEdit(dc, client, look);
    const std::u16string& shown = layout.shown;
    int selA = std::clamp(std::min(look.selStart, look.selEnd), 0, static_cast<int>(shown.size()));
    int selB = std::clamp(std::max(look.selStart, look.selEnd), 0, static_cast<int>(shown.size()));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(look.enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    const int first = layout.first;
    int saved = SaveDC(dc);
    IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
    int y = layout.top;
    int caretX = -1, caretY = y;
    auto width = [&](std::u16string_view s) { return EditWidth(dc, look, s); };
    auto draw = [&](int x, std::u16string_view s) {
        if (look.multiLine)
            TabbedText(dc, x, y, s, look.tabStops);
        else
            Text(dc, x, y, s);
    };
    for (auto [start, length] : layout.lines) {
        int from = std::max(start, first);
        std::u16string_view line(shown.data() + from,
                                 static_cast<std::size_t>(start + length - from));
        const int lineX = EditLineX(dc, client, look, line);
        draw(lineX, line);
        // The selection, painted over the text in the highlight colours.
        int a = std::max(selA, from), b = std::min(selB, start + length);
        if (look.focused && a < b) {
            auto upTo = [&](int end) {
                return width(
                    std::u16string_view(shown.data() + from, static_cast<std::size_t>(end - from)));
            };
            std::u16string_view sel(shown.data() + a, static_cast<std::size_t>(b - a));
            const int x0 = lineX + upTo(a);
            RECT hl{x0, y, look.multiLine ? lineX + upTo(b) : x0 + Width(dc, sel), y + tm.tmHeight};
            FillColor(dc, hl, GetSysColor(COLOR_HIGHLIGHT));
            COLORREF old = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            if (look.multiLine) {
                // The line again, inside the selection only, so that its tabs stay.
                int inner = SaveDC(dc);
                IntersectClipRect(dc, hl.left, hl.top, hl.right, hl.bottom);
                draw(lineX, line);
                RestoreDC(dc, inner);
            } else {
                Text(dc, x0, y, sel);
            }
            SetTextColor(dc, old);
        }
        if (look.selEnd >= from && look.selEnd <= start + length) {
            caretX =
                lineX + width(std::u16string_view(shown.data() + from,
                                                  static_cast<std::size_t>(look.selEnd - from)));
            caretY = y;
        }
        y += tm.tmHeight;
    }
    if (look.focused && caretX >= 0) {
        RECT caret{caretX, caretY, caretX + 1, caretY + tm.tmHeight};
        FillColor(dc, caret, GetSysColor(COLOR_WINDOWTEXT));
    }
    RestoreDC(dc, saved);
    SelectObject(dc, oldFont);
}

void PaintList(HDC dc, const RECT& client, const ListLook& look) {
    if (look.background) {
        FillRect(dc, &client, look.background);
    } else {
        FillColor(dc, client, GetSysColor(look.enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    }
    HGDIOBJ oldFont = UseFont(dc, look.font);
    SetBkMode(dc, TRANSPARENT);
    int saved = SaveDC(dc);
    IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
    // A height of zero or less counts as 1, so that y moves on with each row.
    int h = std::max(1, look.itemHeight);
    // Goes on while a row's top is in view, so the last row may be cut by the clip. A client 40
    // pixels high with rows of 13 draws four, the last showing one pixel.
    for (int i = std::max(0, look.top), y = client.top;
         i < static_cast<int>(look.items.size()) && y < client.bottom; ++i, y += h) {
        const auto& item = look.items[static_cast<std::size_t>(i)];
        RECT r{client.left, y, client.right, y + h};
        if (item.selected) FillColor(dc, r, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(!look.enabled   ? COLOR_GRAYTEXT
                                     : item.selected ? COLOR_HIGHLIGHTTEXT
                                                     : COLOR_WINDOWTEXT));
        TabbedText(dc, r.left + 2, r.top, item.text, look.tabStops);
        // DrawFocusRect inverts what is there, so it must come after the row's fill and text. A
        // caret of -1 matches no row.
        if (look.focused && i == look.caret) DrawFocusRect(dc, &r);
    }
    RestoreDC(dc, saved);
    SelectObject(dc, oldFont);
}

void PaintCombo(HDC dc, const RECT& client, const ComboLook& look) {
    RECT inside = DrawEdgeRect(dc, client, Edge::Sunken);
    // In a very narrow combo box the button takes the whole inside and the field shrinks to
    // nothing, instead of the button crossing the left edge.
    RECT button{std::max(inside.left, inside.right - kScrollBarSize), inside.top, inside.right,
                inside.bottom};
    RECT field{inside.left, inside.top, button.left, inside.bottom};
    // An editable combo box leaves the field area untouched here; only the edge and the button are
    // drawn.
    if (!look.editable) {
        if (look.background) {
            FillRect(dc, &field, look.background);
        } else {
            FillColor(dc, field, GetSysColor(look.enabled ? COLOR_WINDOW : COLOR_BTNFACE));
        }
        HGDIOBJ oldFont = UseFont(dc, look.font);
        RECT text = field;
        InflateRect(&text, -1, -1);
        // While the list is open the field shows ordinary colours.
        bool highlight = look.focused && !look.dropped;
        if (highlight) FillColor(dc, text, GetSysColor(COLOR_HIGHLIGHT));
        RECT t = text;
        t.left += 2;
        COLORREF ink = GetSysColor(!look.enabled ? COLOR_GRAYTEXT
                                   : highlight   ? COLOR_HIGHLIGHTTEXT
                                                 : COLOR_WINDOWTEXT);
        // Passes true even for a disabled combo box: the ink is already grey, and false would
        // emboss the text.
        ControlText(dc, look.text, t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, true, ink);
        if (highlight) DrawFocusRect(dc, &text);
        SelectObject(dc, oldFont);
    }
    FillColor(dc, button, GetSysColor(COLOR_BTNFACE));
    RECT arrowArea = DrawEdgeRect(dc, button, look.dropped ? Edge::Pushed : Edge::Raised);
    if (look.dropped) OffsetRect(&arrowArea, 1, 1);
    Arrow(dc, arrowArea, 0, GetSysColor(look.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
}

void PaintScrollBar(HDC dc, const RECT& r, const ScrollLook& look) {
    bool v = look.vertical;
    int length = v ? r.bottom - r.top : r.right - r.left;
    int thick = v ? r.right - r.left : r.bottom - r.top;
    const platform::controls::ScrollParts parts = platform::controls::ScrollGeometry(
        length, thick, look.minPos, look.maxPos, look.page, look.pos, look.enabled);
    const int arrow = parts.arrow;
    RECT first = v ? RECT{r.left, r.top, r.right, r.top + arrow}
                   : RECT{r.left, r.top, r.left + arrow, r.bottom};
    RECT second = v ? RECT{r.left, r.bottom - arrow, r.right, r.bottom}
                    : RECT{r.right - arrow, r.top, r.right, r.bottom};
    RECT track = v ? RECT{r.left, first.bottom, r.right, second.top}
                   : RECT{first.right, r.top, second.left, r.bottom};
    // The track: a checker of face and highlight.
    HBITMAP pattern = CreateBitmap(2, 2, 1, 32, nullptr);
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, pattern);
    SetPixel(mem, 0, 0, GetSysColor(COLOR_BTNHIGHLIGHT));
    SetPixel(mem, 1, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    SetPixel(mem, 1, 0, GetSysColor(COLOR_BTNFACE));
    SetPixel(mem, 0, 1, GetSysColor(COLOR_BTNFACE));
    SelectObject(mem, old);
    DeleteDC(mem);
    HBRUSH checker = CreatePatternBrush(pattern);
    FillRect(dc, &track, checker);
    DeleteObject(checker);
    DeleteObject(pattern);
    COLORREF ink = GetSysColor(look.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    for (int i = 0; i < 2; ++i) {
        RECT b = i == 0 ? first : second;
        FillColor(dc, b, GetSysColor(COLOR_BTNFACE));
        RECT in = DrawEdgeRect(dc, b, Edge::Raised);
        Arrow(dc, in, v ? (i == 0 ? 1 : 0) : (i == 0 ? 2 : 3), ink);
    }
    if (!parts.thumb) return;
    const int from = parts.thumbStart, to = parts.thumbEnd;
    RECT t = v ? RECT{track.left, r.top + from, track.right, r.top + to}
               : RECT{r.left + from, track.top, r.left + to, track.bottom};
    FillColor(dc, t, GetSysColor(COLOR_BTNFACE));
    DrawEdgeRect(dc, t, Edge::Raised);
}

}  // namespace ppdui::paint
