// Stand-in for the detection tool "REZUREZA.EXE".
//
//   REZUREZA.EXE OPT ATOM FILE PRINTER NAME
//   REZUREZA.EXE MACRO ATOM FILE PRINTER NAME
//
// It answers from the simulated printer of PRINTER NAME (see device_file.h) into the
// result file FILE: the option query replaces the sections "INTRAY", "OUTTRAY",
// "DX", "STORAGE", "STORAGECONFIG" and "INTRAYCONFIG" and sets "Model"/"OptResult"
// to "1"; the macro query replaces the "IDLIST%d" keys of "MACROS" (ten IDs each,
// ascending), writes the printer's names into "MACROCONFIG" and sets
// "Model"/"MacResult" to "1". A printer that is not there, or that reports another
// model than "Model"/"Name" asks for (unless that is "Unknown"), gives no answer.
// Last it deletes the atom ATOM: the sign for the driver that it has finished.
// It has no window and so never waits for input: the program that started it sees it
// idle only when it ends, so that the answers are complete by the time the start
// returns (unless "Delay" holds it longer than the starter waits).
#include <algorithm>
#include <cstdlib>
#include <string>

#include "companion.h"
#include "device_file.h"
#include "platform/atoms.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/text.h"

namespace {

constexpr WCHAR kProgram[] = u"REZUREZA";

bool DeviceAnswers(const std::u16string& device, const std::u16string& result) {
    if (GetFileAttributesW(device.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
    std::u16string model = companion::SectionValue(device, companion::kDeviceSection, u"Model");
    if (model.empty()) model = companion::kDefaultModel;
    const std::u16string asked = companion::SectionValue(result, u"Model", u"Name");
    return asked == u"Unknown" || asked == model;
}

void CopySection(const std::u16string& device, const std::u16string& result, const WCHAR* section) {
    WritePrivateProfileStringW(section, nullptr, nullptr, result.c_str());
    for (const auto& key : companion::SectionKeys(device, section))
        WritePrivateProfileStringW(section, key.c_str(),
                                   companion::SectionValue(device, section, key).c_str(),
                                   result.c_str());
}

void AnswerOptions(const std::u16string& device, const std::u16string& result) {
    for (const WCHAR* section : companion::kOptionSections)
        CopySection(device, result, section);
    WritePrivateProfileStringW(u"Model", u"OptResult", u"1", result.c_str());
}

void AnswerMacros(const std::u16string& device, const std::u16string& result) {
    std::vector<long> ids;
    for (const auto& key : companion::SectionKeys(device, u"MACROCONFIG")) {
        const std::string digits = ppdui::ToUtf8(key);
        char* end = nullptr;
        const long id = std::strtol(digits.c_str(), &end, 10);
        if (digits.empty() || *end != 0 || id < 0 || id > 32767) continue;
        ids.push_back(id);
        WritePrivateProfileStringW(u"MACROCONFIG", key.c_str(),
                                   companion::SectionValue(device, u"MACROCONFIG", key).c_str(),
                                   result.c_str());
    }
    std::sort(ids.begin(), ids.end());
    WritePrivateProfileStringW(u"MACROS", nullptr, nullptr, result.c_str());
    for (std::size_t i = 0; i < ids.size(); i += 10) {
        std::string list;
        for (std::size_t k = i; k < ids.size() && k < i + 10; ++k)
            list += (k == i ? "" : ",") + std::to_string(ids[k]);
        const std::u16string key = u"IDLIST" + ppdui::ToUtf16(std::to_string(i / 10));
        WritePrivateProfileStringW(u"MACROS", key.c_str(), ppdui::ToUtf16(list).c_str(),
                                   result.c_str());
    }
    WritePrivateProfileStringW(u"Model", u"MacResult", u"1", result.c_str());
}

}  // namespace

int main() {
    const auto words = companion::Words();
    if (words.size() < 5) return 2;
    const std::u16string& query = words[1];
    const std::string atomText = ppdui::ToUtf8(words[2]);
    char* end = nullptr;
    const unsigned long atom = std::strtoul(atomText.c_str(), &end, 10);
    if (atomText.empty() || *end != 0 || atom == 0 || atom > 0xFFFF) return 2;
    const std::u16string& result = words[3];
    const std::u16string printer = companion::TextAfterWords(4);
    const std::u16string device = companion::DeviceFilePath(printer);

    const DWORD delay =
        GetPrivateProfileIntW(companion::kDeviceSection, u"Delay", 0, device.c_str());
    if (delay) Sleep(std::min<DWORD>(delay, 60000));
    if (companion::SectionValue(device, companion::kDeviceSection, u"Answer") == u"no") {
        companion::Log(kProgram, query + u" for " + printer + u": no answer");
        return 0;
    }
    if (!DeviceAnswers(device, result)) {
        companion::Log(kProgram, query + u" for " + printer + u": printer not found");
    } else if (query == u"OPT") {
        AnswerOptions(device, result);
        companion::Log(kProgram, u"OPT for " + printer);
    } else if (query == u"MACRO") {
        AnswerMacros(device, result);
        companion::Log(kProgram, u"MACRO for " + printer);
    } else {
        return 2;
    }
    GlobalDeleteAtom(static_cast<ATOM>(atom));
    return 0;
}
