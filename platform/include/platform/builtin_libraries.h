// The platform's own libraries ("compstui.dll", "comdlg32.dll"): a table from a
// library name to its exported functions, for the module loader to answer
// LoadLibraryW and GetProcAddress without a file. Names compare without case; a
// name with a folder is matched by its last component.
#pragma once

#include <string_view>

namespace ppdui {

bool IsBuiltinLibrary(std::u16string_view library);
// The address of an export, or null.
void* FindBuiltinExport(std::u16string_view library, std::string_view function);

// Registers one export (done by the library's own source file at start-up).
struct RegisterBuiltinExport {
    RegisterBuiltinExport(const char16_t* library, const char* function, void* address);
};

}  // namespace ppdui
