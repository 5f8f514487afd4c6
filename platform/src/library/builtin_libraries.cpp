#include "platform/builtin_libraries.h"
#include "internal/paths.h"

#include <string>
#include <vector>

#include "platform/text.h"

namespace ppdui {
namespace {

struct Export {
    const char16_t* library;
    const char* function;
    void* address;
};

std::vector<Export>& Table() {
    static std::vector<Export> table;
    return table;
}

bool SameLibrary(std::u16string_view a, std::u16string_view b) {
    a = platform::FileNamePart(a);
    // "comdlg32" names "comdlg32.dll" as the loader does.
    if (a.find(u'.') == std::u16string_view::npos && b.size() > 4 &&
        EqualsNoCase(b.substr(b.size() - 4), u".dll"))
        b = b.substr(0, b.size() - 4);
    return EqualsNoCase(a, b);
}

}  // namespace

RegisterBuiltinExport::RegisterBuiltinExport(const char16_t* library, const char* function,
                                             void* address) {
    Table().push_back({library, function, address});
}

bool IsBuiltinLibrary(std::u16string_view library) {
    for (const Export& e : Table())
        if (SameLibrary(library, e.library)) return true;
    return false;
}

void* FindBuiltinExport(std::u16string_view library, std::string_view function) {
    for (const Export& e : Table())
        if (SameLibrary(library, e.library) && function == e.function) return e.address;
    return nullptr;
}

}  // namespace ppdui
