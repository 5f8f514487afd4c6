// Stand-in for the status monitor "zazozedi.exe".
//
//   zazozedi.exe NAME on PORT    watch PORT under NAME
//   zazozedi.exe -NAME on PORT   stop watching PORT
//
// It keeps "plover.ini" as the driver reads it: [PortConfig] NAME = PORT for every
// watched port and [MonitorOn] PORT = NAME. The first instance holds the atom
// "ZaZozEdiAtom" and runs while any port is watched; a later instance only changes
// the file and leaves. Printer names may hold blanks: the text is split at its last
// " on ".
#include <string>

#include "companion.h"
#include "platform/atoms.h"
#include "platform/profile.h"
#include "platform/strings.h"
#include "platform/text.h"

namespace {

constexpr WCHAR kProgram[] = u"zazozedi";
constexpr WCHAR kAtom[] = u"ZaZozEdiAtom";
constexpr WCHAR kFile[] = u"plover.ini";
constexpr WCHAR kWatched[] = u"PortConfig";
constexpr WCHAR kNames[] = u"MonitorOn";

std::u16string Value(const WCHAR* section, const std::u16string& key) {
    WCHAR text[1024] = {};
    GetPrivateProfileStringW(section, key.c_str(), u"", text, 1024, kFile);
    return text;
}

std::vector<std::u16string> Keys(const WCHAR* section) {
    std::vector<WCHAR> buffer(8192, u'\0');
    GetPrivateProfileStringW(section, nullptr, u"", buffer.data(), 8190, kFile);
    std::vector<std::u16string> keys;
    for (const WCHAR* k = buffer.data(); *k; k += lstrlenW(k) + 1)
        keys.emplace_back(k);
    return keys;
}

void StopWatching(const std::u16string& port) {
    for (const auto& key : Keys(kWatched))
        if (Value(kWatched, key) == port)
            WritePrivateProfileStringW(kWatched, key.c_str(), nullptr, kFile);
    WritePrivateProfileStringW(kNames, port.c_str(), nullptr, kFile);
}

void Watch(const std::u16string& name, const std::u16string& port) {
    StopWatching(port);
    // A name already watching another port gets a number.
    std::u16string key = name;
    for (int n = 2; !Value(kWatched, key).empty(); ++n)
        key = name + u" #" + ppdui::ToUtf16(std::to_string(n));
    WritePrivateProfileStringW(kWatched, key.c_str(), port.c_str(), kFile);
    WritePrivateProfileStringW(kNames, port.c_str(), key.c_str(), kFile);
}

bool Watching() {
    return !Keys(kWatched).empty();
}

}  // namespace

int main() {
    const std::u16string text = companion::TextAfterWords(1);
    const std::size_t on = text.rfind(u" on ");
    if (on == std::u16string::npos || on == 0) return 2;
    std::u16string name = text.substr(0, on);
    const std::u16string port = text.substr(on + 4);
    if (port.empty()) return 2;
    // The request is logged before the file changes: a running monitor that sees the
    // change may end and log that at once.
    if (name[0] == u'-') {
        companion::Log(kProgram, u"stop " + port);
        StopWatching(port);
    } else {
        companion::Log(kProgram, u"watch " + port + u" as " + name);
        Watch(name, port);
    }
    if (GlobalFindAtomW(kAtom) != 0) return 0;  // the running monitor reads the file
    if (!Watching()) return 0;
    const ATOM atom = GlobalAddAtomW(kAtom);
    companion::AnnounceWindow(u"ZaZozEdi");
    companion::Run(100, [&] {
        if (Watching()) return true;
        // Let go of the atom, then look once more: a port added meanwhile by an
        // instance that still saw the atom keeps this one running.
        GlobalDeleteAtom(atom);
        if (!Watching()) return false;
        GlobalAddAtomW(kAtom);
        return true;
    });
    companion::Log(kProgram, u"ended");
    return 0;
}
