#include "display/frontend_loader.h"

#include <dlfcn.h>

#include <filesystem>

// The frontend's entry when this program carries the frontend in itself (the host
// built with the platform inside); null otherwise, and the library is loaded.
extern "C" const ppdui::display::FrontendCalls* ppdui_display_frontend_calls()
    __attribute__((weak));

namespace ppdui::display {
namespace {

// The frontend library's path: beside the library (or program) that holds this code.
std::string LibraryPath() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&LibraryPath), &info) && info.dli_fname && *info.dli_fname) {
        return (std::filesystem::path(info.dli_fname).parent_path() / kFrontendLibrary).string();
    }
    return kFrontendLibrary;
}

}  // namespace

bool LoadedFrontend::Start(std::string* error) {
    if (!calls_) {
        const bool inside = ppdui_display_frontend_calls != nullptr;
        const std::string path = inside ? std::string() : LibraryPath();
        void* library = inside ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        FrontendEntry entry = inside ? ppdui_display_frontend_calls : nullptr;
        if (library) entry = reinterpret_cast<FrontendEntry>(dlsym(library, kFrontendEntry));
        const FrontendCalls* calls = entry ? entry() : nullptr;
        void* frontend = calls ? calls->create() : nullptr;
        if (!frontend) {
            const char* why = dlerror();
            if (error)
                *error =
                    "the display frontend cannot be loaded (" + std::string(why ? why : path) + ")";
            if (library) dlclose(library);
            return false;
        }
        calls_ = calls;
        frontend_ = frontend;
    }
    return calls_->start(frontend_, error);
}

void LoadedFrontend::Stop() {
    if (calls_) calls_->stop(frontend_);
}

bool LoadedFrontend::Area(DisplayArea* area) const {
    return calls_ && calls_->area(frontend_, area);
}

bool LoadedFrontend::Running() const {
    return calls_ && calls_->running(frontend_);
}

void LoadedFrontend::Present(const std::vector<ShownWindow>& windows, Pointer pointer) {
    if (calls_) calls_->present(frontend_, windows, pointer);
}

bool LoadedFrontend::Pump(unsigned timeoutMs, const InputSink& sink) {
    return calls_ && calls_->pump(frontend_, timeoutMs, sink);
}

}  // namespace ppdui::display
