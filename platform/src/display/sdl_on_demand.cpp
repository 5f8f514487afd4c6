// SDL2 loaded the first time a window is shown on the display, for a program that
// carries the display frontend in itself (the host built with the platform inside):
// the calls the frontend makes are defined here and go on to the library's own
// functions. The frontend library (libppdui_display.so) links SDL2 and does not use
// this file.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include "internal/on_demand.h"

namespace {

void* Sdl() {
    static const char* const names[] = {"libSDL2-2.0.so.0", "libSDL2.so", nullptr};
    static void* library = platform::LoadOnDemand(names);
    return library;
}

}  // namespace

#define PPDUI_SDL_CALL(result, name, params, args, failed) \
    PPDUI_ON_DEMAND_CALL(Sdl, result, name, params, args, failed)
#define PPDUI_SDL_VOID_CALL(name, params, args) PPDUI_ON_DEMAND_VOID_CALL(Sdl, name, params, args)

PPDUI_SDL_CALL(int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
PPDUI_SDL_VOID_CALL(SDL_QuitSubSystem, (Uint32 flags), (flags))
PPDUI_SDL_CALL(const char*, SDL_GetError, (void), (), "the display library cannot be loaded")
PPDUI_SDL_CALL(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value),
               SDL_FALSE)
PPDUI_SDL_CALL(const char*, SDL_GetCurrentVideoDriver, (void), (), nullptr)
PPDUI_SDL_CALL(void*, SDL_LoadObject, (const char* sofile), (sofile), nullptr)
PPDUI_SDL_CALL(void*, SDL_LoadFunction, (void* handle, const char* name), (handle, name), nullptr)
PPDUI_SDL_CALL(int, SDL_GetDisplayBounds, (int displayIndex, SDL_Rect* rect), (displayIndex, rect),
               -1)
PPDUI_SDL_CALL(int, SDL_GetDisplayUsableBounds, (int displayIndex, SDL_Rect* rect),
               (displayIndex, rect), -1)
PPDUI_SDL_CALL(SDL_Window*, SDL_CreateWindow,
               (const char* title, int x, int y, int w, int h, Uint32 flags),
               (title, x, y, w, h, flags), nullptr)
PPDUI_SDL_VOID_CALL(SDL_DestroyWindow, (SDL_Window * window), (window))
PPDUI_SDL_CALL(SDL_Window*, SDL_GetWindowFromID, (Uint32 id), (id), nullptr)
PPDUI_SDL_VOID_CALL(SDL_GetWindowPosition, (SDL_Window * window, int* x, int* y), (window, x, y))
PPDUI_SDL_VOID_CALL(SDL_SetWindowPosition, (SDL_Window * window, int x, int y), (window, x, y))
PPDUI_SDL_VOID_CALL(SDL_SetWindowSize, (SDL_Window * window, int w, int h), (window, w, h))
PPDUI_SDL_VOID_CALL(SDL_SetWindowTitle, (SDL_Window * window, const char* title), (window, title))
PPDUI_SDL_VOID_CALL(SDL_RaiseWindow, (SDL_Window * window), (window))
PPDUI_SDL_CALL(int, SDL_SetWindowInputFocus, (SDL_Window * window), (window), -1)
PPDUI_SDL_CALL(int, SDL_SetWindowModalFor, (SDL_Window * modal_window, SDL_Window* parent_window),
               (modal_window, parent_window), -1)
PPDUI_SDL_CALL(SDL_bool, SDL_GetWindowWMInfo, (SDL_Window * window, SDL_SysWMinfo* info),
               (window, info), SDL_FALSE)
PPDUI_SDL_CALL(SDL_Renderer*, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags),
               (window, index, flags), nullptr)
PPDUI_SDL_VOID_CALL(SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer))
PPDUI_SDL_CALL(int, SDL_RenderClear, (SDL_Renderer * renderer), (renderer), -1)
PPDUI_SDL_CALL(int, SDL_RenderCopy,
               (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                const SDL_Rect* dstrect),
               (renderer, texture, srcrect, dstrect), -1)
PPDUI_SDL_VOID_CALL(SDL_RenderPresent, (SDL_Renderer * renderer), (renderer))
PPDUI_SDL_CALL(SDL_Texture*, SDL_CreateTexture,
               (SDL_Renderer * renderer, Uint32 format, int access, int w, int h),
               (renderer, format, access, w, h), nullptr)
PPDUI_SDL_VOID_CALL(SDL_DestroyTexture, (SDL_Texture * texture), (texture))
PPDUI_SDL_CALL(int, SDL_LockTexture,
               (SDL_Texture * texture, const SDL_Rect* rect, void** pixels, int* pitch),
               (texture, rect, pixels, pitch), -1)
PPDUI_SDL_VOID_CALL(SDL_UnlockTexture, (SDL_Texture * texture), (texture))
PPDUI_SDL_CALL(int, SDL_PollEvent, (SDL_Event * event), (event), 0)
PPDUI_SDL_CALL(int, SDL_WaitEventTimeout, (SDL_Event * event, int timeout), (event, timeout), 0)
PPDUI_SDL_CALL(Uint8, SDL_EventState, (Uint32 type, int state), (type, state), 0)
PPDUI_SDL_CALL(Uint32, SDL_GetGlobalMouseState, (int* x, int* y), (x, y), 0)
PPDUI_SDL_CALL(SDL_Keymod, SDL_GetModState, (void), (), KMOD_NONE)
PPDUI_SDL_VOID_CALL(SDL_StartTextInput, (void), ())
PPDUI_SDL_VOID_CALL(SDL_StopTextInput, (void), ())
