// ppdui profile get|set|list FILE ...
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "command.h"
#include "platform/error.h"
#include "platform/profile.h"
#include "platform/text.h"

namespace host {
namespace {

// Carries out the get, set and list forms of the command through the platform's private-profile
// calls. Run takes the options first, chooses a branch by the first remaining word, converts the
// names to UTF-16 for the calls and turns results back to UTF-8 for printing. Reads go through
// helpers that repeat the call with a larger buffer until nothing is cut off. Wrong usage leaves
// as UsageError and a failed operation as Failure, so a normal return means success.
const char kHelp[] =
    "usage: ppdui profile get FILE SECTION KEY [--default TEXT] [--json]\n"
    "       ppdui profile set FILE SECTION KEY VALUE\n"
    "       ppdui profile set FILE SECTION KEY --delete\n"
    "       ppdui profile set FILE SECTION --delete-section\n"
    "       ppdui profile list FILE [SECTION] [--json]\n\n"
    "Reads and writes profile files the way the platform's profile calls do. FILE is\n"
    "a platform path (C:\\WINDOWS\\x.ini); a bare file name means the Windows directory.\n"
    "list shows the sections of a file, or the keys and values of one section.\n";

// Reads a whole NUL-separated list (sections or keys), growing the buffer.
std::vector<std::u16string> ReadList(const std::u16string& file, const char16_t* section) {
    std::vector<WCHAR> buf(4096);
    for (;;) {
        // The null key asks for names instead of a value: the section names when section is null
        // too, otherwise the key names of that section.
        DWORD n = GetPrivateProfileStringW(section, nullptr, u"", buf.data(),
                                           static_cast<DWORD>(buf.size()), file.c_str());
        // A list that was cut off returns the buffer size minus 2, because two NULs end it: 4094
        // for 4096 characters. That result repeats the read with 16384.
        if (n + 2 < buf.size()) break;
        buf.resize(buf.size() * 4);
    }
    std::vector<std::u16string> out;
    // The names lie end to end, each with its own NUL, and an empty name ends the list. When
    // nothing was found the first character is already NUL and the result is empty.
    for (const WCHAR* p = buf.data(); *p; p += ppdui::WideLength(p) + 1)
        out.emplace_back(p);
    return out;
}

std::u16string ReadValue(const std::u16string& file, const std::u16string& section,
                         const std::u16string& key, const std::u16string& def) {
    std::vector<WCHAR> buf(4096);
    for (;;) {
        DWORD n = GetPrivateProfileStringW(section.c_str(), key.c_str(), def.c_str(), buf.data(),
                                           static_cast<DWORD>(buf.size()), file.c_str());
        // A single value ends in one NUL, so a cut-off read returns the size minus 1, hence 1 here
        // against 2 in ReadList: 4095 of 4096 means try again.
        if (n + 1 < buf.size()) return std::u16string(buf.data(), n);
        buf.resize(buf.size() * 4);
    }
}

// An empty value and a missing key both read as an empty string, so the answer comes from the last
// error, which has to be fetched before another platform call can change it.
bool Exists(const std::u16string& file, const std::u16string& section, const std::u16string& key) {
    WCHAR probe[2];
    GetPrivateProfileStringW(section.c_str(), key.c_str(), u"", probe, 2, file.c_str());
    return GetLastError() == ERROR_SUCCESS;
}

int Run(Args& args) {
    bool json = args.flag("json");
    bool del = args.flag("delete");
    bool delSection = args.flag("delete-section");
    auto def = args.option("default");
    if (args.rest().empty()) throw UsageError{"usage: ppdui profile get|set|list FILE ..."};
    const std::string verb = args.rest()[0];
    const auto& w = args.rest();
    if (w.size() > 1 && w[1].empty()) throw UsageError{"the profile file name is empty"};
    if (verb == "get") {
        args.expect(4, 4, "ppdui profile get FILE SECTION KEY [--default TEXT] [--json]");
        std::u16string file = ppdui::ToUtf16(w[1]), section = ppdui::ToUtf16(w[2]),
                       key = ppdui::ToUtf16(w[3]);
        bool found = Exists(file, section, key);
        // Giving --default, even with an empty text, turns a missing key from a failure into a
        // normal answer.
        if (!found && !def) throw Failure{"no key '" + w[3] + "' in [" + w[2] + "] of " + w[1]};
        std::string value =
            ppdui::ToUtf8(ReadValue(file, section, key, ppdui::ToUtf16(def.value_or(""))));
        if (json) {
            // The found member lets a JSON reader tell a stored value from a default with the same
            // text.
            nlohmann::ordered_json j{{"file", w[1]},
                                     {"section", w[2]},
                                     {"key", w[3]},
                                     {"value", value},
                                     {"found", found}};
            std::printf("%s\n", j.dump(2).c_str());
        } else {
            std::printf("%s\n", value.c_str());
        }
        return 0;
    }
    if (verb == "set") {
        // Tested before --delete, so when both are given the whole section goes and no KEY is
        // accepted.
        if (delSection) {
            args.expect(3, 3, "ppdui profile set FILE SECTION --delete-section");
        } else if (del) {
            args.expect(4, 4, "ppdui profile set FILE SECTION KEY --delete");
        } else {
            args.expect(5, 5, "ppdui profile set FILE SECTION KEY VALUE");
        }
        std::u16string file = ppdui::ToUtf16(w[1]), section = ppdui::ToUtf16(w[2]);
        std::u16string key = w.size() > 3 ? ppdui::ToUtf16(w[3]) : u"";
        std::u16string value = w.size() > 4 ? ppdui::ToUtf16(w[4]) : u"";
        // Null pointers mean deletion: a null key drops the section, a null value drops one key.
        // An empty VALUE still goes in as a pointer to an empty string, so it is stored and not
        // taken for a deletion.
        BOOL ok =
            WritePrivateProfileStringW(section.c_str(), delSection ? nullptr : key.c_str(),
                                       delSection || del ? nullptr : value.c_str(), file.c_str());
        if (!ok)
            throw Failure{"cannot write " + w[1] + " (error " + std::to_string(GetLastError()) +
                          ")"};
        return 0;
    }
    if (verb == "list") {
        args.expect(2, 3, "ppdui profile list FILE [SECTION] [--json]");
        std::u16string file = ppdui::ToUtf16(w[1]);
        if (w.size() == 2) {
            auto sections = ReadList(file, nullptr);
            // An empty list is not a failure in itself: a file without sections prints nothing, or
            // [] with --json.
            if (sections.empty() && GetLastError() == ERROR_FILE_NOT_FOUND)
                throw Failure{"no profile file " + w[1]};
            nlohmann::json j = nlohmann::json::array();
            for (const auto& s : sections) {
                if (json)
                    j.push_back(ppdui::ToUtf8(s));
                else
                    std::printf("%s\n", ppdui::ToUtf8(s).c_str());
            }
            if (json) std::printf("%s\n", j.dump(2).c_str());
            return 0;
        }
        std::u16string section = ppdui::ToUtf16(w[2]);
        auto keys = ReadList(file, section.c_str());
        // The ordered type keeps the keys in the order they were listed; the plain json type would
        // sort them by name.
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        for (const auto& k : keys) {
            std::string value = ppdui::ToUtf8(ReadValue(file, section, k, u""));
            if (json)
                j[ppdui::ToUtf8(k)] = value;
            else
                std::printf("%s=%s\n", ppdui::ToUtf8(k).c_str(), value.c_str());
        }
        if (json) std::printf("%s\n", j.dump(2).c_str());
        return 0;
    }
    throw UsageError{"unknown profile command '" + verb + "'"};
}

const RegisterCommand kRegister{{"profile", "read and write profile files", kHelp, Run}};

}  // namespace
}  // namespace host
