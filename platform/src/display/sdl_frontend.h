// The SDL2 frontend: a real window on the machine's display for each shown top-level
// window, showing its raster at its screen position, and the display's mouse and
// keyboard turned into the platform's input.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gdi/raster.h"
#include "platform/types.h"

namespace ppdui::display {

struct ShownWindow {
    std::uintptr_t key = 0;    // identifies the window from one frame to the next
    std::uintptr_t owner = 0;  // the shown window it belongs to (kept above it), or 0
    bool active = false;       // the platform's active window
    bool noActivate = false;   // never active (a dropped list): never the keyboard's
    RECT screen{};             // where it is on the platform's screen
    std::u16string title;
    std::shared_ptr<gdi::Raster> raster;
};

struct InputSink {
    std::function<void(POINT)> move;                   // screen point
    std::function<void(int, bool, POINT)> button;      // 0 left, 1 right, 2 middle
    std::function<void(int, POINT)> wheel;             // WHEEL_DELTA a notch, screen point
    std::function<void(int, bool)> key;                // virtual key
    std::function<void(char16_t)> character;           // typed text
    std::function<void(std::uintptr_t)> close;         // closed by the display or destroyed
    std::function<void(std::uintptr_t, POINT)> moved;  // moved by the display (its manager)
    std::function<void(std::uintptr_t)> focused;       // given the keyboard by the display
};

// The display's screen: its whole area and the part free for windows.
struct DisplayArea {
    RECT bounds{};
    RECT usable{};
};

class SdlFrontend {
  public:
    SdlFrontend();
    ~SdlFrontend();
    SdlFrontend(const SdlFrontend&) = delete;
    SdlFrontend& operator=(const SdlFrontend&) = delete;

    bool Start(std::string* error);
    void Stop();
    bool Running() const { return started_; }
    // The display the windows appear on; false when it cannot tell.
    bool Area(DisplayArea* area) const;
    // Shows exactly these windows (others are closed) with their current pixels.
    void Present(const std::vector<ShownWindow>& windows);
    // Waits up to `timeoutMs` for display events and feeds them to the sink; returns
    // whether any arrived.
    bool Pump(unsigned timeoutMs, const InputSink& sink);

  private:
    struct Shown;
    static constexpr unsigned kHeldPollMs = 15;
    Shown* Find(std::uint32_t windowId) const;
    void Move(const InputSink& sink, POINT at);
    // Passes a button on; false when it was not (a release of no press of ours).
    bool Button(const InputSink& sink, int button, bool down, POINT at);
    bool FollowHeldPointer(const InputSink& sink);
    bool started_ = false;
    std::uintptr_t raised_ = 0;  // the active window last brought to the front
    bool raiseAgain_ = false;    // the display focused a window other than the active one
    bool xButtons_ = false;      // the buttons come from the X server's own events
    unsigned held_ = 0;          // the buttons passed on as down (bit 0 left, 1 right, 2 middle)
    POINT pointer_{};            // where the pointer was last passed on
    bool passedOn_ = false;      // the next SDL motion is the X server's motion passed on
    std::vector<std::unique_ptr<Shown>> shown_;
};

// The platform's virtual key for an SDL key code (0 when it has none).
int VirtualKeyOf(std::int32_t sdlKey);

}  // namespace ppdui::display
