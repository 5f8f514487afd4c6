// The loader: a module is an ELF shared object stored under its platform name
// ("KVLKP00B.DLL") below the machine root. Modules are counted; the first load
// calls the module's DllInitialize with DLL_PROCESS_ATTACH, the last free with
// DLL_PROCESS_DETACH. The loader lock is held around those calls, and is
// recursive so that an attaching module can load others.
#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "internal/files.h"
#include "internal/last_error.h"
#include "internal/modules.h"
#include "internal/paths.h"
#include "internal/root.h"
#include "platform/builtin_libraries.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/modules.h"
#include "platform/text.h"

namespace platform {
namespace {

struct Module {
    void* dl = nullptr;
    std::u16string platformPath;  // as found by the search
    std::u16string baseName;      // file name, for GetModuleHandleW
    unsigned refs = 0;
    bool builtin = false;  // one of the platform's own libraries: dl is only a token
};

std::recursive_mutex loaderLock;
std::vector<Module>& Modules() {
    static auto* modules = new std::vector<Module>();
    return *modules;
}

Module* FindByHandle(HMODULE h) {
    for (auto& m : Modules()) {
        if (m.dl == static_cast<void*>(h)) return &m;
    }
    return nullptr;
}

// A name without an extension means a .DLL (a trailing dot means no extension).
std::u16string WithExtension(std::u16string name) {
    std::u16string base(FileNamePart(name));
    if (!base.empty() && base.back() == u'.') {
        name.pop_back();
        return name;
    }
    if (base.find(u'.') == std::u16string::npos) name += u".DLL";
    return name;
}

bool HasPath(std::u16string_view name) {
    return name.find_first_of(u"\\/:") != std::u16string_view::npos;
}

bool IsFile(const std::u16string& platformPath) {
    std::filesystem::path p = MapPath(platformPath);
    struct stat st;
    return !p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::u16string MainProgramPath() {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return u"C:\\program.exe";
    return UnmapPath(std::string(buf, static_cast<std::size_t>(n)));
}

std::u16string FolderOf(const std::u16string& path) {
    auto slash = path.find_last_of(u'\\');
    return slash == std::u16string::npos ? std::u16string() : path.substr(0, slash);
}

// The platform's search for a name without a path: the program's folder, the
// system directory, the Windows directory, the current folder (C:\).
std::u16string Search(const std::u16string& name) {
    if (HasPath(name)) return IsFile(name) ? name : std::u16string();
    const std::u16string folders[] = {FolderOf(MainProgramPath()), kSystemDir, kWindowsDir, u"C:"};
    for (const auto& folder : folders) {
        std::u16string candidate = folder + u"\\" + name;
        if (IsFile(candidate)) return candidate;
    }
    return {};
}

DLL_ENTRY_POINT EntryOf(void* dl) {
    return reinterpret_cast<DLL_ENTRY_POINT>(dlsym(dl, "DllInitialize"));
}

}  // namespace

HMODULE MainModule() {
    static void* main = dlopen(nullptr, RTLD_NOW);
    return static_cast<HMODULE>(main);
}

const void* ModuleSymbol(HMODULE module, const char* name) {
    {
        // The platform's own libraries have no symbols of their own (nor resources).
        std::lock_guard lock(loaderLock);
        if (Module* m = FindByHandle(module); m && m->builtin) return nullptr;
    }
    void* handle = static_cast<void*>(module);
    void* sym = dlsym(handle, name);
    if (!sym) return nullptr;
    // dlsym also searches the libraries a module uses; keep only its own symbol.
    link_map* own = nullptr;
    link_map* holder = nullptr;
    Dl_info info;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &own) != 0 ||
        !dladdr1(sym, &info, reinterpret_cast<void**>(&holder), RTLD_DL_LINKMAP) || own != holder)
        return nullptr;
    return sym;
}

}  // namespace platform

extern "C" HMODULE LoadLibraryW(LPCWSTR lpLibFileName) {
    using namespace platform;
    if (!lpLibFileName || !*lpLibFileName) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, nullptr);
    }
    std::lock_guard lock(loaderLock);
    std::u16string name = WithExtension(std::u16string(ppdui::WideView(lpLibFileName)));
    // A module already loaded under the same file name is used again.
    if (!HasPath(name)) {
        for (auto& m : Modules()) {
            if (ppdui::EqualsNoCase(m.baseName, name)) {
                ++m.refs;
                return static_cast<HMODULE>(m.dl);
            }
        }
    }
    // The platform's own libraries ("spoolss.dll", "compstui.dll") need no file.
    if (ppdui::IsBuiltinLibrary(name)) {
        void* token = new char;
        Modules().push_back(
            Module{token, std::u16string(kSystemDir) + u"\\" + std::u16string(FileNamePart(name)),
                   std::u16string(FileNamePart(name)), 1, true});
        return static_cast<HMODULE>(token);
    }
    std::u16string found = Search(name);
    if (found.empty()) {
        return platform::FailWith(ERROR_MOD_NOT_FOUND, nullptr);
    }
    std::filesystem::path file = MapPath(found);
    for (auto& m : Modules()) {
        if (std::filesystem::equivalent(MapPath(m.platformPath), file)) {
            ++m.refs;
            return static_cast<HMODULE>(m.dl);
        }
    }
    if (!IsElfFile(file)) {
        return platform::FailWith(ERROR_BAD_EXE_FORMAT, nullptr);
    }
    void* dl = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!dl) {
        return platform::FailWith(ERROR_BAD_EXE_FORMAT, nullptr);
    }
    Modules().push_back(Module{dl, found, std::u16string(FileNamePart(found)), 1});
    auto h = static_cast<HMODULE>(dl);
    if (DLL_ENTRY_POINT entry = EntryOf(dl); entry && !entry(h, DLL_PROCESS_ATTACH, nullptr)) {
        // A refused attach is followed by a detach, and the module is unloaded.
        entry(h, DLL_PROCESS_DETACH, nullptr);
        std::erase_if(Modules(), [dl](const Module& m) { return m.dl == dl; });
        dlclose(dl);
        return platform::FailWith(ERROR_DLL_INIT_FAILED, nullptr);
    }
    return h;
}

extern "C" BOOL FreeLibrary(HMODULE hLibModule) {
    using namespace platform;
    std::lock_guard lock(loaderLock);
    Module* m = FindByHandle(hLibModule);
    if (!m) {
        return platform::FailWith(ERROR_MOD_NOT_FOUND);
    }
    if (--m->refs > 0) return TRUE;
    void* dl = m->dl;
    if (m->builtin) {
        std::erase_if(Modules(), [dl](const Module& mod) { return mod.dl == dl; });
        delete static_cast<char*>(dl);
        return TRUE;
    }
    if (DLL_ENTRY_POINT entry = EntryOf(dl)) entry(hLibModule, DLL_PROCESS_DETACH, nullptr);
    std::erase_if(Modules(), [dl](const Module& mod) { return mod.dl == dl; });
    dlclose(dl);
    return TRUE;
}

extern "C" FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
    using namespace platform;
    // Exports by ordinal are not offered.
    if (!lpProcName || reinterpret_cast<std::uintptr_t>(lpProcName) < 0x10000) {
        return platform::FailWith(ERROR_PROC_NOT_FOUND, nullptr);
    }
    void* handle = hModule ? static_cast<void*>(hModule) : static_cast<void*>(MainModule());
    {
        std::lock_guard lock(loaderLock);
        Module* m = hModule && hModule != MainModule() ? FindByHandle(hModule) : nullptr;
        if (hModule && hModule != MainModule() && !m) {
            return platform::FailWith(ERROR_MOD_NOT_FOUND, nullptr);
        }
        if (m && m->builtin) {
            void* address = ppdui::FindBuiltinExport(m->baseName, lpProcName);
            if (!address) SetLastError(ERROR_PROC_NOT_FOUND);
            return reinterpret_cast<FARPROC>(address);
        }
    }
    const void* sym = ModuleSymbol(static_cast<HMODULE>(handle), lpProcName);
    if (!sym) {
        return platform::FailWith(ERROR_PROC_NOT_FOUND, nullptr);
    }
    return reinterpret_cast<FARPROC>(const_cast<void*>(sym));
}

extern "C" HMODULE GetModuleHandleW(LPCWSTR lpModuleName) {
    using namespace platform;
    if (!lpModuleName) return MainModule();
    std::u16string name = WithExtension(std::u16string(ppdui::WideView(lpModuleName)));
    std::lock_guard lock(loaderLock);
    for (auto& m : Modules()) {
        if (ppdui::EqualsNoCase(HasPath(name) ? m.platformPath : m.baseName, name))
            return static_cast<HMODULE>(m.dl);
    }
    return platform::FailWith(ERROR_MOD_NOT_FOUND, nullptr);
}

extern "C" DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize) {
    using namespace platform;
    std::u16string path;
    if (!hModule || hModule == MainModule()) {
        path = MainProgramPath();
    } else {
        std::lock_guard lock(loaderLock);
        Module* m = FindByHandle(hModule);
        if (!m) {
            return platform::FailWith(ERROR_MOD_NOT_FOUND, 0);
        }
        path = m->platformPath;
    }
    if (!lpFilename || nSize == 0) {
        return platform::FailWith(ERROR_INSUFFICIENT_BUFFER, 0);
    }
    // Too small: truncated to nSize characters with the terminator, nSize returned.
    if (path.size() >= nSize) {
        path.copy(lpFilename, nSize - 1);
        lpFilename[nSize - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return nSize;
    }
    path.copy(lpFilename, path.size());
    lpFilename[path.size()] = 0;
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(path.size());
}
