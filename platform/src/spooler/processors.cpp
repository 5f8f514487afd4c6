// Print processors: the installed list and adding one whose file is in the
// print-processor directory.
#include <cstring>
#include <filesystem>
#include <system_error>

#include "internal/last_error.h"
#include "internal/root.h"
#include "internal/store.h"
#include "platform/text.h"
#include "spooler/pack.h"
#include "spooler/spooler_internal.h"

using namespace platform::spooler;
namespace store = platform::store;

extern "C" BOOL EnumPrintProcessorsW(LPCWSTR pName, LPCWSTR pEnvironment, DWORD Level,
                                     LPBYTE pPrintProcessorInfo, DWORD cbBuf, LPDWORD pcbNeeded,
                                     LPDWORD pcReturned) {
    if (!pcbNeeded || !pcReturned) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    *pcReturned = 0;
    if (!IsLocalServer(pName)) {
        return platform::FailWith(ERROR_INVALID_NAME);
    }
    if (!IsKnownEnvironment(pEnvironment)) {
        return platform::FailWith(ERROR_INVALID_ENVIRONMENT);
    }
    if (Level != 1) {
        return platform::FailWith(ERROR_INVALID_LEVEL);
    }
    std::vector<std::u16string> names;
    store::Statement st("SELECT name FROM print_processors WHERE env=? ORDER BY key");
    st.bind(1, ppdui::ToUtf8(kEnvironment));
    while (st.step())
        names.push_back(Wide(st.text(0)));
    bool ok = PackInto(pPrintProcessorInfo, cbBuf, pcbNeeded,
                       names.size() * sizeof(PRINTPROCESSOR_INFO_1W), [&](Packer& p) {
                           for (std::size_t i = 0; i < names.size(); ++i) {
                               PRINTPROCESSOR_INFO_1W info{p.String(names[i])};
                               p.Put(i * sizeof info, info);
                           }
                       });
    if (ok) *pcReturned = static_cast<DWORD>(names.size());
    return ok ? TRUE : FALSE;
}

extern "C" BOOL AddPrintProcessorW(LPCWSTR pName, LPCWSTR pEnvironment, LPCWSTR pPathName,
                                   LPCWSTR pPrintProcessorName) {
    if (!IsLocalServer(pName)) {
        return platform::FailWith(ERROR_INVALID_NAME);
    }
    if (!IsKnownEnvironment(pEnvironment)) {
        return platform::FailWith(ERROR_INVALID_ENVIRONMENT);
    }
    auto file = ppdui::WideView(pPathName);
    auto name = ppdui::WideView(pPrintProcessorName);
    if (file.empty() || name.empty() || platform::FileNamePart(file) != file) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    if (!UserIsAdmin()) {
        return platform::FailWith(ERROR_ACCESS_DENIED);
    }
    // The file must already be in the print-processor directory.
    std::error_code ec;
    std::filesystem::path host =
        platform::MapPath(PrintProcessorDirectory() + u"\\" + std::u16string(file));
    if (host.empty() || !std::filesystem::is_regular_file(host, ec)) {
        return platform::FailWith(ERROR_FILE_NOT_FOUND);
    }
    DWORD error = ERROR_SUCCESS;
    bool ok = store::Write([&] {
        store::Statement st("INSERT OR IGNORE INTO print_processors VALUES(?,?,?,?)");
        st.bind(1, ppdui::ToUtf8(kEnvironment))
            .bind(2, Key(name))
            .bind(3, ppdui::ToUtf8(name))
            .bind(4, ppdui::ToUtf8(file));
        if (!st.run()) return false;
        if (store::Changes() == 0) {
            error = ERROR_PRINT_PROCESSOR_ALREADY_INSTALLED;
            return false;
        }
        return true;
    });
    if (!ok) {
        return platform::FailWith(error ? error : ERROR_WRITE_FAULT);
    }
    return TRUE;
}

extern "C" BOOL AddPrintProcessorA(LPCSTR pName, LPCSTR pEnvironment, LPCSTR pPathName,
                                   LPCSTR pPrintProcessorName) {
    auto wide = [](LPCSTR s) { return s ? std::optional(FromAnsi(s)) : std::nullopt; };
    auto name = wide(pName), env = wide(pEnvironment), path = wide(pPathName),
         processor = wide(pPrintProcessorName);
    auto ptr = [](const std::optional<std::u16string>& s) { return s ? s->c_str() : nullptr; };
    return AddPrintProcessorW(ptr(name), ptr(env), ptr(path), ptr(processor));
}

extern "C" BOOL GetPrintProcessorDirectoryW(LPWSTR pName, LPWSTR pEnvironment, DWORD Level,
                                            LPBYTE pPrintProcessorInfo, DWORD cbBuf,
                                            LPDWORD pcbNeeded) {
    if (!IsLocalServer(pName)) {
        return platform::FailWith(ERROR_INVALID_NAME);
    }
    if (!pcbNeeded) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    if (Level != 1) {
        return platform::FailWith(ERROR_INVALID_LEVEL);
    }
    if (!IsKnownEnvironment(pEnvironment)) {
        return platform::FailWith(ERROR_INVALID_ENVIRONMENT);
    }
    const std::u16string dir = PrintProcessorDirectory();
    std::error_code ec;
    std::filesystem::create_directories(platform::MapPath(dir), ec);
    // The directory is returned as a bare string, not as a record.
    const DWORD needed = static_cast<DWORD>((dir.size() + 1) * sizeof(WCHAR));
    *pcbNeeded = needed;
    if (!pPrintProcessorInfo || cbBuf < needed) {
        return platform::FailWith(ERROR_INSUFFICIENT_BUFFER);
    }
    std::memcpy(pPrintProcessorInfo, dir.c_str(), needed);
    return TRUE;
}
