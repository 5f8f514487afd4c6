// The entry of the frontend library: the SDL2 frontend's calls for the loader.
#include "display/frontend_loader.h"

namespace ppdui::display {
namespace {

SdlFrontend* Of(void* frontend) {
    return static_cast<SdlFrontend*>(frontend);
}

const FrontendCalls kCalls = {
    [] { return static_cast<void*>(new SdlFrontend()); },
    [](void* f, std::string* error) { return Of(f)->Start(error); },
    [](void* f) { Of(f)->Stop(); },
    [](const void* f) { return static_cast<const SdlFrontend*>(f)->Running(); },
    [](void* f, const std::vector<ShownWindow>& windows, Pointer pointer) {
        Of(f)->Present(windows, pointer);
    },
    [](void* f, unsigned timeoutMs, const InputSink& sink) { return Of(f)->Pump(timeoutMs, sink); },
    [](const void* f, DisplayArea* area) { return static_cast<const SdlFrontend*>(f)->Area(area); },
};

}  // namespace
}  // namespace ppdui::display

extern "C" __attribute__((visibility("default"))) const ppdui::display::FrontendCalls*
ppdui_display_frontend_calls() {
    return &ppdui::display::kCalls;
}
