// The support web site of the Support page: where it is (a setting of the machine,
// never built in) and the address the page opens.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "basics/platform_records.h"

namespace sheets {

// The printer data value, and the key of the defaults file's section, that name the
// support site, e.g. "https://support.example.com".
inline constexpr WCHAR kSupportSiteValue[] = u"SupportSite";

// The site's address for the model and the site language: the site followed by
// "/cgi-bin/vantages.cgi?MDL=prn417&LNG=<language>&SRC=DRIVER". Nothing unless the
// site is "http://" or "https://" with a host name (and port) alone, and the language
// is a short code of letters, digits and '-': a setting can only ever name a web site.
std::optional<std::u16string> SupportAddress(std::u16string_view site,
                                             std::u16string_view language);

// The configured site: the printer's data value, else the defaults file; empty when
// neither names one.
std::u16string ConfiguredSupportSite(HANDLE printer);

// Opens the support site with the shell's "open" verb when the site language text
// loads and a site is configured; otherwise nothing happens. True when opened.
bool OpenSupportSite(HWND page, HANDLE printer);

}  // namespace sheets
