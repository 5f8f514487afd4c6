// Recording a job's macro in the macro lists of the detection result file.
#include "events/macro_lists.h"

#include <algorithm>

#include "config/config_files.h"
#include "platform/profile.h"
#include "platform/strings.h"
#include "settings/private_devmode.h"

using namespace settings;

namespace events {

namespace {

constexpr WCHAR kMacroSection[] = u"MACROS";
constexpr WCHAR kNameSection[] = u"MACROCONFIG";
constexpr DWORD kListLength = 1000;
// Never a value of a list key: tells a missing key from an empty one.
constexpr WCHAR kMissing[] = u"\x01";
constexpr BYTE kKeepMacroItem = 0x02;

std::u16string ListKey(std::size_t index) {
    WCHAR key[24];
    wsprintfW(key, u"IDLIST%d", static_cast<int>(index));
    return key;
}

std::u16string Decimal(DWORD value) {
    WCHAR text[16];
    wsprintfW(text, u"%u", value);
    return text;
}

// The decimal numbers of a comma-separated list; items that are not numbers are
// skipped.
void ParseIds(const WCHAR* text, std::vector<DWORD>& ids) {
    DWORD value = 0;
    bool digits = false;
    bool bad = false;
    for (const WCHAR* c = text;; ++c) {
        if (*c == u',' || *c == 0) {
            if (digits && !bad) ids.push_back(value);
            value = 0;
            digits = bad = false;
            if (*c == 0) break;
        } else if (*c >= u'0' && *c <= u'9') {
            value = value * 10 + static_cast<DWORD>(*c - u'0');
            if (value > 0xFFFF) bad = true;
            digits = true;
        } else if (*c != u' ' && *c != u'\t') {
            bad = true;
        }
    }
}

}  // namespace

std::vector<DWORD> ReadMacroIdList(const WCHAR* resultFile) {
    std::vector<DWORD> ids;
    for (std::size_t i = 0;; ++i) {
        WCHAR text[kListLength + 1] = {};
        GetPrivateProfileStringW(kMacroSection, ListKey(i).c_str(), kMissing, text, kListLength,
                                 resultFile);
        if (lstrcmpW(text, kMissing) == 0) break;
        ParseIds(text, ids);
    }
    return ids;
}

std::vector<std::u16string> MacroIdListTexts(const std::vector<DWORD>& ids) {
    std::vector<std::u16string> texts;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i % kMacroIdsPerKey == 0)
            texts.emplace_back();
        else
            texts.back() += u',';
        texts.back() += Decimal(ids[i]);
    }
    return texts;
}

void RecordMacro(const PrivateDevmode& settings) {
    const DWORD id = settings.macroId;
    std::vector<DWORD> ids = ReadMacroIdList(config::kDetectionResultFileName);
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
        // Keys the old list had beyond the new one are removed, so that no ID is
        // listed twice when a list of shorter keys is rewritten ten to a key.
        std::size_t oldKeys = 0;
        for (WCHAR text[kListLength + 1];; ++oldKeys) {
            GetPrivateProfileStringW(kMacroSection, ListKey(oldKeys).c_str(), kMissing, text,
                                     kListLength, config::kDetectionResultFileName);
            if (lstrcmpW(text, kMissing) == 0) break;
        }
        ids.push_back(id);
        std::sort(ids.begin(), ids.end());
        const std::vector<std::u16string> texts = MacroIdListTexts(ids);
        for (std::size_t i = 0; i < texts.size(); ++i)
            WritePrivateProfileStringW(kMacroSection, ListKey(i).c_str(), texts[i].c_str(),
                                       config::kDetectionResultFileName);
        for (std::size_t i = texts.size(); i < oldKeys; ++i)
            WritePrivateProfileStringW(kMacroSection, ListKey(i).c_str(), nullptr,
                                       config::kDetectionResultFileName);
    }
    WCHAR name[23] = {};
    lstrcpynW(name, settings.macroName, 23);
    const std::u16string key = Decimal(id);
    WritePrivateProfileStringW(kNameSection, key.c_str(), name, config::kDetectionResultFileName);
    if (settings.specialFlags & kKeepMacroItem)
        WritePrivateProfileStringW(kNameSection, (u"B" + key).c_str(), nullptr,
                                   config::kDetectionResultFileName);
}

}  // namespace events
