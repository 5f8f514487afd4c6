// Stand-in for the status monitor "zazozedi.exe".
//
//   zazozedi.exe NAME on PORT    watch PORT under NAME
//   zazozedi.exe -NAME on PORT   stop watching PORT
//
// It keeps "plover.ini" as the driver reads it: [PortConfig] NAME = PORT for every
// watched port and [MonitorOn] PORT = NAME. The first instance holds the atom
// "ZaZozEdiAtom" and runs while any port is watched; a later instance only changes
// the file and leaves. NAME and PORT are single arguments (quoted when they hold
// blanks or quotes); unquoted blanks also work: the words are split at the last "on".
#include <algorithm>
#include <string>
#include <vector>

#include "companion.h"
#include "platform/atoms.h"
#include "platform/memory.h"
#include "platform/process.h"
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
    // The words after the program's own, as the platform's rules read them: NAME and
    // PORT each come quoted when they hold blanks or quotes; unquoted words before
    // the last "on" make up the name and those after it the port.
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!words) return 2;
    std::vector<std::u16string> args(words + (count > 0 ? 1 : 0), words + count);
    LocalFree(words);
    const auto join = [](auto first, auto last) {
        std::u16string text;
        for (auto it = first; it != last; ++it)
            text += (text.empty() ? u"" : u" ") + *it;
        return text;
    };
    const auto on = std::find(args.rbegin(), args.rend(), u"on");
    if (on == args.rend()) return 2;
    const std::u16string name = join(args.begin(), on.base() - 1);
    const std::u16string port = join(on.base(), args.end());
    if (name.empty() || port.empty()) return 2;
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
