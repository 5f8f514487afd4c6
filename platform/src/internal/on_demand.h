// Calls of a library the platform loads the first time one of them is made, rather
// than every process loading it at its start: each call is defined by the platform
// and goes on to the library's own function of that name, found in it.
#pragma once

#include <dlfcn.h>

namespace platform {

// The first of the names that loads (null when none does).
inline void* LoadOnDemand(const char* const* names) {
    for (; *names; ++names)
        if (void* library = dlopen(*names, RTLD_NOW | RTLD_LOCAL)) return library;
    return nullptr;
}

// The library's own function of that name (never the platform's), or null.
template <typename Fn>
Fn OnDemandSymbol(void* library, const char* name) {
    return library ? reinterpret_cast<Fn>(dlsym(library, name)) : nullptr;
}

}  // namespace platform

// A call of the library `library()` with the same arguments, or `failed` when the
// library cannot be loaded.
#define PPDUI_ON_DEMAND_CALL(library, result, name, params, args, failed)                     \
    extern "C" result name params {                                                           \
        static const auto fn = platform::OnDemandSymbol<decltype(&::name)>(library(), #name); \
        if (!fn) return failed;                                                               \
        return fn args;                                                                       \
    }
#define PPDUI_ON_DEMAND_VOID_CALL(library, name, params, args)                                \
    extern "C" void name params {                                                             \
        static const auto fn = platform::OnDemandSymbol<decltype(&::name)>(library(), #name); \
        if (fn) fn args;                                                                      \
    }
