// Profile files on arbitrary bytes: listing the sections and keys, reading
// every value and rewriting one key never fails badly, and a written value reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/machine.h"
#include "platform/profile.h"

namespace {

const std::string& Root() {
    static const std::string root = [] {
        char tmpl[] = "/tmp/ppdui-fuzz-profile-XXXXXX";
        std::string dir = mkdtemp(tmpl);
        ppdui::SetMachineRoot(dir);
        return dir;
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = Root() + "/drive_c/WINDOWS/fuzz.ini";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    static WCHAR sections[65536], keys[65536], value[256];
    GetPrivateProfileStringW(nullptr, nullptr, u"", sections, 65536, u"fuzz.ini");
    for (const WCHAR* s = sections; *s; s += std::char_traits<char16_t>::length(s) + 1) {
        GetPrivateProfileStringW(s, nullptr, u"", keys, 65536, u"fuzz.ini");
        for (const WCHAR* k = keys; *k; k += std::char_traits<char16_t>::length(k) + 1)
            GetPrivateProfileStringW(s, k, u"", value, 256, u"fuzz.ini");
    }
    if (!WritePrivateProfileStringW(u"Fuzz", u"Key", u"Value", u"fuzz.ini")) std::abort();
    GetPrivateProfileStringW(u"Fuzz", u"Key", u"", value, 256, u"fuzz.ini");
    if (std::u16string(value) != u"Value") std::abort();
    return 0;
}
