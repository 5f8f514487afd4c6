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
    std::uintptr_t key = 0;  // identifies the window from one frame to the next
    RECT screen{};           // where it is on the platform's screen
    std::u16string title;
    std::shared_ptr<gdi::Raster> raster;
};

struct InputSink {
    std::function<void(POINT)> move;               // screen point
    std::function<void(int, bool, POINT)> button;  // 0 left, 1 right, 2 middle
    std::function<void(int, bool)> key;            // virtual key
    std::function<void(char16_t)> character;       // typed text
    std::function<void(std::uintptr_t)> close;     // the window's close box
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
    // Shows exactly these windows (others are closed) with their current pixels.
    void Present(const std::vector<ShownWindow>& windows);
    // Waits up to `timeoutMs` for display events and feeds them to the sink; returns
    // whether any arrived.
    bool Pump(unsigned timeoutMs, const InputSink& sink);

  private:
    struct Shown;
    bool started_ = false;
    std::vector<std::unique_ptr<Shown>> shown_;
};

// The platform's virtual key for an SDL key code (0 when it has none).
int VirtualKeyOf(std::int32_t sdlKey);

}  // namespace ppdui::display
