#include "sheets/support/support_web.h"

#include <algorithm>

#include "basics/resource_texts.h"
#include "config/config_files.h"
#include "config/profile_text.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "resource_ids.h"

namespace sheets {
namespace {

constexpr char16_t kModelCode[] = u"prn417";
constexpr std::size_t kSiteChars = 256;
constexpr std::size_t kLanguageChars = 16;

bool IsAlnum(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

bool StartsNoCase(std::u16string_view text, std::u16string_view prefix) {
    return text.size() >= prefix.size() &&
           ppdui::EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// "http://" or "https://" and a host name with an optional port, nothing more (a
// closing '/' is left out).
bool IsSiteAddress(std::u16string_view site) {
    std::size_t start = 0;
    if (StartsNoCase(site, u"https://")) {
        start = 8;
    } else if (StartsNoCase(site, u"http://")) {
        start = 7;
    } else {
        return false;
    }
    const std::u16string_view host = site.substr(start);
    if (host.empty() || !IsAlnum(host.front())) return false;
    bool port = false;
    for (char16_t c : host) {
        if (c == u':') {
            if (port) return false;
            port = true;
        } else if (port ? !(c >= u'0' && c <= u'9') : !(IsAlnum(c) || c == u'.' || c == u'-')) {
            return false;
        }
    }
    return host.back() != u':';
}

bool IsLanguageCode(std::u16string_view language) {
    if (language.empty() || language.size() > kLanguageChars) return false;
    for (char16_t c : language)
        if (!IsAlnum(c) && c != u'-') return false;
    return true;
}

// A text value of the printer's data, empty when it is missing, not a text or too long.
std::u16string PrinterText(HANDLE printer, const WCHAR* name) {
    WCHAR buffer[kSiteChars] = {};
    DWORD type = 0;
    DWORD needed = 0;
    if (!printer ||
        GetPrinterDataW(printer, name, &type, reinterpret_cast<LPBYTE>(buffer),
                        sizeof buffer - sizeof(WCHAR), &needed) != ERROR_SUCCESS ||
        type != REG_SZ)
        return {};
    const std::size_t chars = std::min<std::size_t>(needed / sizeof(WCHAR), kSiteChars - 1);
    return std::u16string(ppdui::WideView(buffer).substr(0, chars));
}

}  // namespace

std::optional<std::u16string> SupportAddress(std::u16string_view site,
                                             std::u16string_view language) {
    while (!site.empty() && site.back() == u'/')
        site.remove_suffix(1);
    if (site.size() >= kSiteChars || !IsSiteAddress(site) || !IsLanguageCode(language))
        return std::nullopt;
    std::u16string address(site);
    address += u"/cgi-bin/vantages.cgi?MDL=";
    address += kModelCode;
    address += u"&LNG=";
    address += language;
    address += u"&SRC=DRIVER";
    return address;
}

std::u16string ConfiguredSupportSite(HANDLE printer) {
    std::u16string site = PrinterText(printer, kSupportSiteValue);
    if (site.empty())
        site = config::ProfileText(config::DefaultsFilePath(), config::kDefaultsSection,
                                   kSupportSiteValue, {}, kSiteChars);
    return site;
}

bool OpenSupportSite(HWND page, HANDLE printer) {
    const std::u16string language = basics::LoadResourceText(ids::IDS_SITE_LANGUAGE);
    if (language.empty()) return false;
    const auto address = SupportAddress(ConfiguredSupportSite(printer), language);
    if (!address) return false;
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(page, u"open", address->c_str(), nullptr, u"C:\\", SW_SHOWNORMAL));
    return result > 32;
}

}  // namespace sheets
