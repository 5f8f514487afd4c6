#include "events/printer_setup.h"

#include "basics/resource_texts.h"
#include "config/profile_text.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "resource_ids.h"
#include "stores/watermark_store.h"

using namespace basics;
using namespace settings;
using namespace config;
using namespace stores;

namespace events {

namespace {

constexpr WCHAR kDefaultLanguage[] = u"1033";

}  // namespace

std::u16string SpoolerLanguage() {
    std::u16string language = LoadResourceText(ids::IDS_SPOOL_LANGUAGE);
    return language.empty() ? kDefaultLanguage : language;
}

void RegisterSpoolerLanguage() {
    const std::u16string language = SpoolerLanguage();
    WCHAR windows[MAX_PATH] = {};
    const UINT n = GetWindowsDirectoryW(windows, MAX_PATH);
    // A result of MAX_PATH or more is the size that would be needed and not a length, so the
    // buffer holds no usable path then.
    if (n > 0 && n < MAX_PATH) {
        const std::u16string path = std::u16string(windows, n) + u"\\" + kProcessorSettingsFile;
        WritePrivateProfileStringW(u"ZUDIR00A", u"SplLang", language.c_str(), path.c_str());
    }
    // A file name without a path is looked up in the Windows folder by the profile calls, so this
    // entry does not depend on the folder query above.
    WritePrivateProfileStringW(u"Kvspl97a", u"SplLang", language.c_str(), kProcessorSettingsFile);
}

void DeleteObsoleteProcessorKey() {
    HKEY key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\corvale", 0, KEY_ALL_ACCESS, &key) !=
        ERROR_SUCCESS)
        return;
    // RegDeleteKeyW removes the key only when it has no subkeys.
    RegDeleteKeyW(key, u"ksplproc");
    RegCloseKey(key);
}

void TidyWatermarkStore(const WCHAR* printerName) {
    const std::u16string store = WatermarkFilePath();
    // Merged first, so that a watermark that comes from the shared ones already counts in the
    // check below.
    MergeSharedWatermarks(store);
    WCHAR first[8] = {};
    // Key "0" stands for the whole list here: a value in it means that the printer's choice is
    // kept.
    GetPrivateProfileStringW(u":kvwatermark:", u"0", u"", first, 8, store.c_str());
    if (first[0]) return;
    std::u16string section = printerName ? printerName : u"";
    // Sections go by the bare printer name, so "\\server\Laser" becomes "Laser".
    const auto slash = section.find_last_of(u'\\');
    if (slash != std::u16string::npos) section = section.substr(slash + 1);
    WritePrivateProfileStringW(section.c_str(), u"Current", nullptr, store.c_str());
}

void RegisterHelpFolder() {
    HKEY key;
    WCHAR folderClass[] = u"Folder";
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Microsoft\\Windows\\Help", 0, folderClass,
                        REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return;
    const std::u16string folder = DriverDirectory().substr(0, MAX_PATH) + u"\\3";
    RegSetValueExW(key, u"ROZIZADO.HLP", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                   static_cast<DWORD>((folder.size() + 1) * sizeof(WCHAR)));
    RegCloseKey(key);
}

}  // namespace events
