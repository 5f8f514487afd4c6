// Stand-in for the mailbox manager "KVQV5000.EXE".
//
//   KVQV5000.EXE 1   run (a running program carries on)
//   KVQV5000.EXE 0   ask the running program to end
//
// While it runs it has a top-level window of class "KVQV5000" and watches the
// port and printer named by "Port" and "Printer" of [:KVQV5000:] in the user's
// "kvqv5001.ini"; an empty "Port" means none.
#include <string>

#include "companion.h"
#include "platform/profile.h"

namespace {

constexpr WCHAR kProgram[] = u"KVQV5000";
constexpr WCHAR kFile[] = u"kvqv5001.ini";
constexpr WCHAR kSection[] = u":KVQV5000:";

std::u16string Value(const WCHAR* key) {
    WCHAR text[512] = {};
    GetPrivateProfileStringW(kSection, key, u"", text, 512, kFile);
    return text;
}

}  // namespace

int main() {
    std::u16string watched = u"\x01";  // nothing read yet
    return companion::RunSingleInstance(kProgram, 500, [&] {
        const std::u16string port = Value(u"Port");
        const std::u16string now = port.empty() ? u"" : port + u" for " + Value(u"Printer");
        if (now != watched) {
            watched = now;
            companion::Log(kProgram, now.empty() ? u"watch nothing" : u"watch " + now);
        }
    });
}
