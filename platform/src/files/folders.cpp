// The platform's fixed folders and its temporary files.
#include <sys/stat.h>

#include <chrono>
#include <cstdio>

#include "internal/files.h"
#include "internal/last_error.h"
#include "internal/paths.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"

extern "C" UINT GetWindowsDirectoryW(LPWSTR lpBuffer, UINT uSize) {
    return platform::CopyPathResult(platform::kWindowsDir, lpBuffer, uSize);
}

extern "C" UINT GetSystemDirectoryW(LPWSTR lpBuffer, UINT uSize) {
    return platform::CopyPathResult(platform::kSystemDir, lpBuffer, uSize);
}

extern "C" DWORD GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer) {
    return platform::CopyPathResult(platform::kTempDir, lpBuffer, nBufferLength);
}

extern "C" UINT GetTempFileNameW(LPCWSTR lpPathName, LPCWSTR lpPrefixString, UINT uUnique,
                                 LPWSTR lpTempFileName) {
    using namespace platform;
    if (!lpPathName || !lpTempFileName) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, 0);
    }
    auto folder = MapFileName(lpPathName);
    if (!folder) return 0;
    struct stat st;
    if (::stat(folder->c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        return platform::FailWith(ERROR_DIRECTORY, 0);
    }
    std::u16string base(ppdui::WideView(lpPathName));
    if (!base.empty() && base.back() != u'\\' && base.back() != u'/') base += u'\\';
    base += ppdui::WideView(lpPrefixString).substr(0, 3);
    auto nameFor = [&](UINT unique) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%X", unique & 0xFFFF);
        return base + ppdui::ToUtf16(hex) + u".TMP";
    };
    auto give = [&](const std::u16string& name, UINT unique) -> UINT {
        if (name.size() >= MAX_PATH) {
            return platform::FailWith(ERROR_BUFFER_OVERFLOW, 0);
        }
        name.copy(lpTempFileName, name.size());
        lpTempFileName[name.size()] = 0;
        return unique;
    };
    if (uUnique != 0) return give(nameFor(uUnique), uUnique & 0xFFFF);
    // Without a number the call finds a free one and creates the empty file.
    auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    UINT start = static_cast<UINT>(ticks) & 0xFFFF;
    for (UINT i = 0; i < 0x10000; ++i) {
        UINT unique = (start + i) & 0xFFFF;
        if (unique == 0) continue;
        std::u16string name = nameFor(unique);
        if (name.size() >= MAX_PATH) return give(name, unique);
        HANDLE h = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            CloseHandle(h);
            return give(name, unique);
        }
        if (GetLastError() != ERROR_FILE_EXISTS) return 0;
    }
    return platform::FailWith(ERROR_FILE_EXISTS, 0);
}
