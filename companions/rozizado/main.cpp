// Stand-in for the Quick Print Setup program "ROZIZADO.EXE".
//
//   ROZIZADO.EXE 1   run (or, when running already, carry on: the running program
//                    rereads the file by itself)
//   ROZIZADO.EXE 0   ask the running program to end
//
// While it runs it has a top-level window of class "ROZIZADO". Every half second
// it looks at the section of the printer named by [ROZIZADO] "Printer" of
// "rozizado.ini"; when "New" is "1" it rereads the items it shows ("Set", and the
// value of each) and sets "New" to "0".
#include <string>

#include "companion.h"
#include "platform/profile.h"

namespace {

constexpr WCHAR kProgram[] = u"ROZIZADO";
constexpr WCHAR kFile[] = u"rozizado.ini";

std::u16string Value(const std::u16string& section, const WCHAR* key) {
    WCHAR text[256] = {};
    GetPrivateProfileStringW(section.c_str(), key, u"", text, 256, kFile);
    return text;
}

// Rereads the printer's section when the driver marked it changed.
void Reload() {
    const std::u16string printer = Value(u"ROZIZADO", u"Printer");
    if (printer.empty() || Value(printer, u"New") != u"1") return;
    std::u16string shown = printer + u":";
    const std::u16string set = Value(printer, u"Set");
    std::size_t start = 0;
    while (start <= set.size() && !set.empty()) {
        std::size_t comma = set.find(u',', start);
        std::u16string item =
            set.substr(start, comma == std::u16string::npos ? comma : comma - start);
        if (!item.empty()) shown += u" " + item + u"=" + Value(printer, item.c_str());
        if (comma == std::u16string::npos) break;
        start = comma + 1;
    }
    WritePrivateProfileStringW(printer.c_str(), u"New", u"0", kFile);
    companion::Log(kProgram, u"reload " + shown);
}

}  // namespace

int main() {
    return companion::RunSingleInstance(kProgram, 500, Reload);
}
