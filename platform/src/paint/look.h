// Painting of the standard controls, dialogs and window frames in the classic
// three-dimensional look built from the system colours. Each painter takes a plain
// description of what to show, so that it can be drawn and tested on any context;
// the display side fills the descriptions from the controls' state.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi.h"

namespace ppdui::paint {

// Edges of the classic look.
enum class Edge {
    Raised,       // a button: highlight and light outside-in at the top left
    Sunken,       // a field: shadow and dark shadow at the top left
    Pushed,       // a pressed push button: a shadow frame
    Etched,       // a group box line: shadow with highlight one pixel in
    RaisedOuter,  // one pixel: highlight top-left, dark shadow bottom-right
    SunkenOuter,  // one pixel: shadow top-left, highlight bottom-right
};
// Draws the edge on the rectangle's border and returns the rectangle inside it.
RECT DrawEdgeRect(HDC dc, RECT r, Edge edge);
void FillColor(HDC dc, const RECT& r, COLORREF color);
// Text of a control: greyed and embossed when disabled.
void ControlText(HDC dc, const std::u16string& text, RECT r, UINT format, bool enabled,
                 COLORREF color);
// A small filled triangle pointing down (0), up (1), left (2) or right (3).
void Arrow(HDC dc, const RECT& r, int direction, COLORREF color);

struct ButtonLook {
    enum Kind { Push, Check, Radio, Group } kind = Push;
    std::u16string text;
    UINT check = 0;  // 0 unchecked, 1 checked, 2 indeterminate
    bool pushed = false;
    bool focused = false;
    bool enabled = true;
    bool defaultButton = false;
    bool pushLike = false;  // a check box or radio button drawn as a push button
    bool textLeft = false;  // the mark right of the text
    bool flat = false;
    UINT align = DT_CENTER;  // horizontal: DT_LEFT, DT_CENTER or DT_RIGHT
    UINT valign = DT_VCENTER;
    bool multiLine = false;
    HBITMAP bitmap = nullptr;  // an image instead of text
    HFONT font = nullptr;
    HBRUSH background = nullptr;
};
void PaintButton(HDC dc, const RECT& client, const ButtonLook& look);

struct StaticLook {
    enum Kind {
        Text,
        BlackRect,
        GrayRect,
        WhiteRect,
        BlackFrame,
        GrayFrame,
        WhiteFrame,
        EtchedHorz,
        EtchedVert,
        EtchedFrame,
        Bitmap,
        Icon
    } kind = Text;
    std::u16string text;
    UINT align = DT_LEFT;
    bool wrap = true;
    bool prefix = true;
    bool enabled = true;
    bool sunken = false;
    bool centerImage = false;
    HBITMAP bitmap = nullptr;
    int iconKind = -1;  // message box icon (see PaintMessageIcon)
    HFONT font = nullptr;
    HBRUSH background = nullptr;
    COLORREF textColor = CLR_INVALID;  // from the parent's colour answer
};
void PaintStatic(HDC dc, const RECT& client, const StaticLook& look);

struct EditLook {
    std::u16string text;
    int selStart = 0, selEnd = 0;  // anchor and caret
    bool focused = false;
    bool enabled = true;
    bool readOnly = false;
    bool multiLine = false;
    UINT align = DT_LEFT;
    WCHAR passwordChar = 0;
    int firstVisible = 0;
    HFONT font = nullptr;
    HBRUSH background = nullptr;
    std::vector<int> tabStops;  // pixels; a multi-line field's lines expand their tabs
};
void PaintEdit(HDC dc, const RECT& client, const EditLook& look);
// The character position under `at` in a field as PaintEdit lays it out: on the line
// under the point, the gap between characters nearest to it, measured with the font.
int EditPositionAt(HDC dc, const RECT& client, const EditLook& look, POINT at);

struct ListLook {
    struct Item {
        std::u16string text;
        bool selected = false;
    };
    std::vector<Item> items;
    int top = 0;
    int caret = -1;
    bool focused = false;
    bool enabled = true;
    int itemHeight = 13;
    std::vector<int> tabStops;  // pixels
    HFONT font = nullptr;
    HBRUSH background = nullptr;
};
void PaintList(HDC dc, const RECT& client, const ListLook& look);

struct ComboLook {
    std::u16string text;
    bool editable = false;  // a drop-down with an edit field (the field paints itself)
    bool focused = false;
    bool enabled = true;
    bool dropped = false;
    HFONT font = nullptr;
    HBRUSH background = nullptr;
};
void PaintCombo(HDC dc, const RECT& client, const ComboLook& look);

struct ScrollLook {
    bool vertical = true;
    int minPos = 0, maxPos = 100, page = 0, pos = 0;
    bool enabled = true;
};
void PaintScrollBar(HDC dc, const RECT& r, const ScrollLook& look);

// The message box icons: 0 hand (error), 1 question, 2 exclamation, 3 asterisk
// (information); 32 × 32 pixels at (x, y).
void PaintMessageIcon(HDC dc, int x, int y, int kind);

// A window's frame: `whole` is the window rectangle from (0, 0), `client` the
// client area in the same coordinates; draws borders, the caption and its close box.
struct FrameLook {
    bool caption = false;
    bool dialogFrame = false;  // three-dimensional raised frame
    bool thinBorder = false;   // one black pixel
    bool clientEdge = false;   // sunken two-pixel edge
    bool staticEdge = false;
    bool active = true;
    bool closeBox = true;
    std::u16string title;
    bool vscroll = false, hscroll = false;
    ScrollLook vbar, hbar;
};
void PaintFrame(HDC dc, const RECT& whole, const RECT& client, const FrameLook& look);

constexpr int kScrollBarSize = 16;

}  // namespace ppdui::paint
