// Locale information and names from the machine settings.
#include <string>

#include "internal/ansi_text.h"
#include "internal/last_error.h"
#include "platform/codepage.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/machine.h"
#include "platform/text.h"

namespace {

std::u16string Setting(const char* key) {
    return ppdui::ToUtf16(ppdui::GetMachineSetting(key));
}

// The platform's rule for these calls: a size of 0 asks for the size needed
// (with the terminator); a buffer too small fails with ERROR_INSUFFICIENT_BUFFER.
template <class C>
int DeliverCounted(const std::basic_string<C>& value, C* out, int size) {
    int needed = static_cast<int>(value.size()) + 1;
    if (size == 0) return needed;
    if (!out || size < needed) {
        return platform::FailWith(ERROR_INSUFFICIENT_BUFFER, 0);
    }
    value.copy(out, value.size());
    out[value.size()] = 0;
    return needed;
}

}  // namespace

extern "C" int GetLocaleInfoW(LCID Locale, LCTYPE LCType, LPWSTR lpLCData, int cchData) {
    if (cchData < 0 || (cchData > 0 && !lpLCData)) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, 0);
    }
    // The user's and the system's locale are the machine's; other locales are not known.
    if (Locale != LOCALE_USER_DEFAULT && Locale != LOCALE_SYSTEM_DEFAULT && Locale != 0) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, 0);
    }
    std::u16string value;
    switch (LCType & ~LOCALE_NOUSEROVERRIDE) {
        case LOCALE_ICOUNTRY:
            value = Setting("country");
            break;
        case LOCALE_IMEASURE:
            value = Setting("country") == u"1" ? u"1" : u"0";
            break;
        case LOCALE_IDEFAULTANSICODEPAGE:
            value = GetACP() == 932 ? u"932" : u"1252";
            break;
        default:
            return platform::FailWith(ERROR_INVALID_FLAGS, 0);
    }
    return DeliverCounted(value, lpLCData, cchData);
}

extern "C" int GetLocaleInfoA(LCID Locale, LCTYPE LCType, LPSTR lpLCData, int cchData) {
    if (cchData < 0 || (cchData > 0 && !lpLCData)) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, 0);
    }
    WCHAR wide[64];
    if (GetLocaleInfoW(Locale, LCType, wide, 64) == 0) return 0;
    std::string value;
    for (const WCHAR* p = wide; *p; ++p)
        value.push_back(static_cast<char>(*p));  // locale answers here are ASCII digits
    return DeliverCounted(value, lpLCData, cchData);
}

namespace {

// GetUserName: the size in and out counts the terminator.
template <class C>
BOOL DeliverUserName(const std::basic_string<C>& name, C* out, LPDWORD size) {
    if (!size) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    DWORD needed = static_cast<DWORD>(name.size() + 1);
    if (!out || *size < needed) {
        *size = needed;
        return platform::FailWith(ERROR_INSUFFICIENT_BUFFER);
    }
    name.copy(out, name.size());
    out[name.size()] = 0;
    *size = needed;
    return TRUE;
}

// GetComputerName: the size out does not count the terminator; too small
// fails with ERROR_BUFFER_OVERFLOW and the size needed with it.
template <class C>
BOOL DeliverComputerName(const std::basic_string<C>& name, C* out, LPDWORD size) {
    if (!size) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    if (!out || *size < name.size() + 1) {
        *size = static_cast<DWORD>(name.size() + 1);
        return platform::FailWith(ERROR_BUFFER_OVERFLOW);
    }
    name.copy(out, name.size());
    out[name.size()] = 0;
    *size = static_cast<DWORD>(name.size());
    return TRUE;
}

}  // namespace

extern "C" BOOL GetUserNameW(LPWSTR lpBuffer, LPDWORD pcbBuffer) {
    return DeliverUserName(Setting("user"), lpBuffer, pcbBuffer);
}

extern "C" BOOL GetUserNameA(LPSTR lpBuffer, LPDWORD pcbBuffer) {
    return DeliverUserName(platform::ToAnsi(Setting("user")), lpBuffer, pcbBuffer);
}

extern "C" BOOL GetComputerNameW(LPWSTR lpBuffer, LPDWORD nSize) {
    return DeliverComputerName(Setting("computer"), lpBuffer, nSize);
}

extern "C" BOOL GetComputerNameA(LPSTR lpBuffer, LPDWORD nSize) {
    return DeliverComputerName(platform::ToAnsi(Setting("computer")), lpBuffer, nSize);
}
