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
constexpr DWORD kKeyListLength = 2044;
constexpr DWORD kNameLength = 60;
// Never a value of a list key: tells a missing key from an empty one.
constexpr WCHAR kMissing[] = u"\x01";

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

// The number of a key made only of decimal digits (at most five), -1 for others.
long KeyNumber(const std::u16string& digits) {
    if (digits.empty() || digits.size() > 5) return -1;
    long value = 0;
    for (char16_t c : digits) {
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

}  // namespace

std::vector<std::u16string> ProfileKeys(const WCHAR* file, const WCHAR* section, DWORD count) {
    std::vector<WCHAR> buffer(count + 2, u'\0');
    const DWORD n = GetPrivateProfileStringW(section, nullptr, u"", buffer.data(), count, file);
    std::vector<std::u16string> keys;
    // A list that did not fit ends in a key cut short: it is left out.
    const bool cut = count >= 2 && n == count - 2;
    const WCHAR* end = buffer.data() + (n < count ? n : count);
    for (const WCHAR* k = buffer.data(); k < end && *k; k += keys.back().size() + 1) {
        keys.emplace_back(k);
    }
    if (cut && !keys.empty()) keys.pop_back();
    return keys;
}

std::vector<DWORD> ReadMacroIdList(const WCHAR* resultFile, DWORD length) {
    std::vector<DWORD> ids;
    std::vector<WCHAR> text(length + 1);
    for (std::size_t i = 0;; ++i) {
        std::fill(text.begin(), text.end(), u'\0');
        GetPrivateProfileStringW(kMacroSection, ListKey(i).c_str(), kMissing, text.data(), length,
                                 resultFile);
        if (lstrcmpW(text.data(), kMissing) == 0) break;
        ParseIds(text.data(), ids);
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
        for (WCHAR text[kRecordListLength + 1];; ++oldKeys) {
            GetPrivateProfileStringW(kMacroSection, ListKey(oldKeys).c_str(), kMissing, text,
                                     kRecordListLength, config::kDetectionResultFileName);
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

std::vector<MacroName> ReconcileMacroNames(const WCHAR* resultFile, const std::vector<DWORD>& ids,
                                           bool keep) {
    std::vector<MacroName> names;
    const auto known = [&](long id) {
        return id >= 0 && std::find(ids.begin(), ids.end(), static_cast<DWORD>(id)) != ids.end();
    };
    for (const std::u16string& key : ProfileKeys(resultFile, kNameSection, kKeyListLength)) {
        WCHAR text[kNameLength + 1] = {};
        GetPrivateProfileStringW(kNameSection, key.c_str(), u"", text, kNameLength, resultFile);
        const bool kept = key[0] == u'B' || key[0] == u'b';
        const long id = KeyNumber(kept ? key.substr(1) : key);
        if (!keep) {
            // Without "Keep Macro Item" nothing is kept for IDs the printer lacks.
            if (!kept && known(id)) {
                names.push_back({static_cast<DWORD>(id), text});
            } else {
                WritePrivateProfileStringW(kNameSection, key.c_str(), nullptr, resultFile);
            }
            continue;
        }
        if (id < 0) continue;  // not a name of an ID: left as it is
        const std::u16string plain = Decimal(static_cast<DWORD>(id));
        if (known(id)) {
            names.push_back({static_cast<DWORD>(id), text});
            if (kept) {
                WritePrivateProfileStringW(kNameSection, plain.c_str(), text, resultFile);
                WritePrivateProfileStringW(kNameSection, key.c_str(), nullptr, resultFile);
            }
        } else if (!kept) {
            WritePrivateProfileStringW(kNameSection, (u"B" + plain).c_str(), text, resultFile);
            WritePrivateProfileStringW(kNameSection, key.c_str(), nullptr, resultFile);
        }
    }
    return names;
}

}  // namespace events
