// The display frontend as the screen uses it. The SDL2 frontend is built as its own
// shared library beside the platform library and loaded the first time a window is
// shown on the display, so that a process that shows nothing never loads SDL2 and
// the display, sound and bus libraries it brings.
#pragma once

#include <string>
#include <vector>

#include "display/sdl_frontend.h"

namespace ppdui::display {

// The calls of the frontend library, handed out by its entry function.
struct FrontendCalls {
    void* (*create)();
    bool (*start)(void* frontend, std::string* error);
    void (*stop)(void* frontend);
    bool (*running)(const void* frontend);
    void (*present)(void* frontend, const std::vector<ShownWindow>& windows, Pointer pointer);
    bool (*pump)(void* frontend, unsigned timeoutMs, const InputSink& sink);
    bool (*area)(const void* frontend, DisplayArea* area);
};

inline constexpr char kFrontendLibrary[] = "libppdui_display.so";
inline constexpr char kFrontendEntry[] = "ppdui_display_frontend_calls";
using FrontendEntry = const FrontendCalls* (*)();

// The frontend, loaded on the first Start; the calls as SdlFrontend has them. The
// library stays loaded once it has been (the display's libraries do not unload).
class LoadedFrontend {
  public:
    bool Start(std::string* error);
    void Stop();
    bool Running() const;
    bool Area(DisplayArea* area) const;
    void Present(const std::vector<ShownWindow>& windows, Pointer pointer);
    bool Pump(unsigned timeoutMs, const InputSink& sink);

  private:
    const FrontendCalls* calls_ = nullptr;
    void* frontend_ = nullptr;
};

}  // namespace ppdui::display
