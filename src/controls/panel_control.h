// The text panel, window class "ZLhUD_3": a framed panel showing a word-wrapped hint.
#pragma once

#include <cstdint>

#include "controls/control_colors.h"
#include "platform/window.h"

namespace controls {

inline constexpr WCHAR kPanelClassName[] = u"ZLhUD_3";

// Window style bits.
constexpr DWORD kPanelRaised = 0x01;      // nested edges raised (else sunken)
constexpr DWORD kPanelInnerFrame = 0x04;  // a frame-colour rectangle inside the edges
constexpr DWORD kPanelShowsText = 0x08;   // text panel; also: numbers from the window text
constexpr DWORD kPanelFilled = 0x10;      // filled before the nested edges

// State bits.
constexpr DWORD kPanelDisabled = 0x01;
constexpr DWORD kPanelHidden = 0x02;

constexpr int kPanelTextLimit = 255;

struct PanelState {
    HWND notifyWindow = nullptr;
    DWORD style = 0;
    std::int16_t frameWidth = 0;
    std::int16_t second = 0;
    std::int16_t third = 0;
    DWORD state = 0;
    ControlColors colors;
    WCHAR text[kPanelTextLimit + 1] = {};
};

// Paints the panel into `dc`; pens, brushes and the font are restored and the ones
// made for the paint deleted.
void PaintPanel(HDC dc, const RECT& client, const PanelState& panel);

LRESULT CALLBACK PanelWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace controls
