// Keeps the printer data values "UserName" and "ComputerName" in line with the
// user and computer using the printer.
#include <cstring>
#include <string>
#include <vector>

#include "config/printer_data.h"
#include "config/printer_values.h"

using namespace basics;
using namespace settings;

namespace config {

namespace {

// A stored 8-bit text value: its stored size, then the value in a buffer of that
// size. Nothing when it is not stored.
std::optional<std::string> ReadStoredText(HANDLE printer, const WCHAR* name) {
    DWORD type = 0;
    DWORD needed = 0;
    GetPrinterDataW(printer, const_cast<LPWSTR>(name), &type, nullptr, 0, &needed);
    if (needed == 0) {
        return std::nullopt;
    }
    std::vector<char> buffer(needed + 1, '\0');
    if (GetPrinterDataW(printer, const_cast<LPWSTR>(name), &type,
                        reinterpret_cast<LPBYTE>(buffer.data()), needed, &needed) != 0) {
        return std::nullopt;
    }
    return std::string(buffer.data());  // up to the first zero, never past the buffer
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// Writes the name with its terminating zero unless the stored text is the same.
void KeepCurrent(HANDLE printer, const WCHAR* valueName, const std::string& current) {
    const auto stored = ReadStoredText(printer, valueName);
    if (stored && EqualIgnoringCase(*stored, current)) {
        return;
    }
    WritePrinterValue(printer, valueName, REG_BINARY, current.c_str(),
                      static_cast<DWORD>(current.size() + 1));
}

}  // namespace

void SyncUserAndComputerName(HANDLE printer) {
    DWORD length = 0;
    GetUserNameA(nullptr, &length);
    if (length > 0) {
        std::vector<char> user(length + 1, '\0');
        if (GetUserNameA(user.data(), &length)) {
            KeepCurrent(printer, u"UserName", std::string(user.data()));
        }
    }
    char computer[16] = {};
    DWORD size = sizeof computer;
    if (!GetComputerNameA(computer, &size)) {
        return;
    }
    KeepCurrent(printer, u"ComputerName", std::string(computer, strnlen(computer, 15)));
}

}  // namespace config
