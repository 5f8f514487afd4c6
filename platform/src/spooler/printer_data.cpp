// Printer data: named, typed values of a printer, each written in one transaction
// of the machine store so that readers in other processes never see part of one.
#include <algorithm>
#include <cstring>

#include "internal/last_error.h"
#include "internal/store.h"
#include "platform/text.h"
#include "spooler/handles.h"
#include "spooler/spooler_internal.h"

namespace platform::spooler {
namespace {

constexpr std::size_t kMaxValueName = 16383;

struct Value {
    DWORD type = REG_NONE;
    std::vector<std::uint8_t> data;
};

std::optional<Value> LoadValue(const std::string& printer, std::u16string_view name) {
    store::Statement st("SELECT type, data FROM printer_data WHERE printer=? AND key=?");
    st.bind(1, printer).bind(2, Key(name));
    if (!st.step()) return std::nullopt;
    return Value{static_cast<DWORD>(st.i64(0)), st.blob(1)};
}

bool IsText(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// Hands a value to the caller: type, needed size, and the bytes when they fit.
DWORD Deliver(const Value& v, LPDWORD pType, LPBYTE pData, DWORD nSize, LPDWORD pcbNeeded) {
    if (pType) *pType = v.type;
    *pcbNeeded = static_cast<DWORD>(v.data.size());
    if (nSize < v.data.size() || (!pData && !v.data.empty()))
        return platform::FailWithCode(ERROR_MORE_DATA);
    if (!v.data.empty()) std::memcpy(pData, v.data.data(), v.data.size());
    return ERROR_SUCCESS;
}

DWORD GetValue(HANDLE hPrinter, std::u16string_view name, bool ansi, LPDWORD pType, LPBYTE pData,
               DWORD nSize, LPDWORD pcbNeeded) {
    PrinterRow row;
    if (!PrinterOf(hPrinter, row)) return GetLastError();
    if (!pcbNeeded) return platform::FailWithCode(ERROR_INVALID_PARAMETER);
    auto v = LoadValue(row.key, name);
    if (!v) return platform::FailWithCode(ERROR_FILE_NOT_FOUND);
    if (ansi && IsText(v->type)) {
        std::u16string text(v->data.size() / 2, u'\0');
        std::memcpy(text.data(), v->data.data(), text.size() * 2);
        std::string narrow = ToAnsi(text);
        v->data.assign(narrow.begin(), narrow.end());
    }
    return Deliver(*v, pType, pData, nSize, pcbNeeded);
}

}  // namespace
}  // namespace platform::spooler

using namespace platform::spooler;
namespace store = platform::store;

extern "C" DWORD GetPrinterDataW(HANDLE hPrinter, LPCWSTR pValueName, LPDWORD pType, LPBYTE pData,
                                 DWORD nSize, LPDWORD pcbNeeded) {
    if (!pValueName) return platform::FailWithCode(ERROR_INVALID_PARAMETER);
    return GetValue(hPrinter, ppdui::WideView(pValueName), false, pType, pData, nSize, pcbNeeded);
}

extern "C" DWORD GetPrinterDataA(HANDLE hPrinter, LPCSTR pValueName, LPDWORD pType, LPBYTE pData,
                                 DWORD nSize, LPDWORD pcbNeeded) {
    if (!pValueName) return platform::FailWithCode(ERROR_INVALID_PARAMETER);
    return GetValue(hPrinter, FromAnsi(pValueName), true, pType, pData, nSize, pcbNeeded);
}

extern "C" DWORD SetPrinterDataW(HANDLE hPrinter, LPCWSTR pValueName, DWORD Type, const BYTE* pData,
                                 DWORD cbData) {
    PrinterRow row;
    auto h = PrinterOf(hPrinter, row);
    if (!h) return GetLastError();
    auto name = ppdui::WideView(pValueName);
    if (name.empty() || name.size() > kMaxValueName || (!pData && cbData > 0))
        return platform::FailWithCode(ERROR_INVALID_PARAMETER);
    if (!MayAdminister(*h)) return platform::FailWithCode(ERROR_ACCESS_DENIED);
    std::span<const std::uint8_t> bytes(pData, pData ? cbData : 0);
    bool ok = store::Write([&] {
        store::Statement st(
            "INSERT INTO printer_data(printer, key, name, type, data) VALUES(?,?,?,?,?)"
            " ON CONFLICT(printer, key) DO UPDATE SET name=excluded.name, type=excluded.type,"
            " data=excluded.data");
        st.bind(1, row.key)
            .bind(2, Key(name))
            .bind(3, ppdui::ToUtf8(name))
            .bind(4, static_cast<std::int64_t>(Type))
            .bindBlob(5, bytes);
        return st.run();
    });
    return ok ? ERROR_SUCCESS : platform::FailWithCode(ERROR_WRITE_FAULT);
}

extern "C" DWORD DeletePrinterDataW(HANDLE hPrinter, LPCWSTR pValueName) {
    PrinterRow row;
    auto h = PrinterOf(hPrinter, row);
    if (!h) return GetLastError();
    if (!pValueName) return platform::FailWithCode(ERROR_INVALID_PARAMETER);
    if (!MayAdminister(*h)) return platform::FailWithCode(ERROR_ACCESS_DENIED);
    int changed = 0;
    bool ok = store::Write([&] {
        store::Statement st("DELETE FROM printer_data WHERE printer=? AND key=?");
        st.bind(1, row.key).bind(2, Key(ppdui::WideView(pValueName)));
        if (!st.run()) return false;
        changed = store::Changes();
        return true;
    });
    if (!ok) return platform::FailWithCode(ERROR_WRITE_FAULT);
    return changed ? ERROR_SUCCESS : platform::FailWithCode(ERROR_FILE_NOT_FOUND);
}

extern "C" DWORD EnumPrinterDataW(HANDLE hPrinter, DWORD dwIndex, LPWSTR pValueName,
                                  DWORD cbValueName, LPDWORD pcbValueName, LPDWORD pType,
                                  LPBYTE pData, DWORD cbData, LPDWORD pcbData) {
    PrinterRow row;
    if (!PrinterOf(hPrinter, row)) return GetLastError();
    if (!pcbValueName || !pcbData) return platform::FailWithCode(ERROR_INVALID_PARAMETER);
    if (cbValueName == 0 && cbData == 0) {
        // The sizes of the largest name (with its zero) and the largest data.
        store::Statement st(
            "SELECT name, length(data) FROM printer_data WHERE printer=? ORDER BY key");
        st.bind(1, row.key);
        DWORD maxName = 0;
        DWORD maxData = 0;
        bool any = false;
        while (st.step()) {
            any = true;
            auto n = static_cast<DWORD>((Wide(st.text(0)).size() + 1) * sizeof(WCHAR));
            maxName = std::max(maxName, n);
            maxData = std::max(maxData, static_cast<DWORD>(st.i64(1)));
        }
        if (!any) return platform::FailWithCode(ERROR_NO_MORE_ITEMS);
        *pcbValueName = maxName;
        *pcbData = maxData;
        return ERROR_SUCCESS;
    }
    store::Statement st(
        "SELECT name, type, data FROM printer_data WHERE printer=? ORDER BY key LIMIT 1 OFFSET ?");
    st.bind(1, row.key).bind(2, static_cast<std::int64_t>(dwIndex));
    if (!st.step()) return platform::FailWithCode(ERROR_NO_MORE_ITEMS);
    std::u16string name = Wide(st.text(0));
    Value v{static_cast<DWORD>(st.i64(1)), st.blob(2)};
    auto nameBytes = static_cast<DWORD>((name.size() + 1) * sizeof(WCHAR));
    *pcbValueName = nameBytes;
    *pcbData = static_cast<DWORD>(v.data.size());
    if (pType) *pType = v.type;
    if (!pValueName || cbValueName < nameBytes || cbData < v.data.size() ||
        (!pData && !v.data.empty()))
        return platform::FailWithCode(ERROR_MORE_DATA);
    std::memcpy(pValueName, name.c_str(), nameBytes);
    if (!v.data.empty()) std::memcpy(pData, v.data.data(), v.data.size());
    return ERROR_SUCCESS;
}
