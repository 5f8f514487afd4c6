#include "spooler_util.h"

#include <cstdio>

#include "platform/machine.h"

#include "platform/text.h"

namespace host {

Printer::Printer(const std::string& name, ACCESS_MASK access) {
    std::u16string wide = ppdui::ToUtf16(name);
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, access};
    if (name.empty() || !OpenPrinterW(wide.c_str(), &handle_, &defaults))
        throw Failure{
            SpoolerError(name.empty() ? ERROR_INVALID_PRINTER_NAME : GetLastError(), name)};
}

Printer::~Printer() {
    if (handle_) ClosePrinter(handle_);
}

std::string SpoolerError(DWORD code, const std::string& subject) {
    switch (code) {
        case ERROR_INVALID_PRINTER_NAME:
            return "unknown printer '" + subject + "'";
        case ERROR_PRINTER_DELETED:
            return "the printer '" + subject + "' has been removed";
        case ERROR_ACCESS_DENIED:
            return "access denied: the user is not an administrator (ppdui machine set admin yes)";
        case ERROR_PRINTER_ALREADY_EXISTS:
            return "a printer named '" + subject + "' already exists";
        case ERROR_UNKNOWN_PRINTER_DRIVER:
            return "unknown printer driver '" + subject + "'";
        case ERROR_UNKNOWN_PRINTPROCESSOR:
            return "unknown print processor '" + subject + "'";
        case ERROR_FILE_NOT_FOUND:
            return "'" + subject + "' not found";
        case ERROR_INVALID_HANDLE:
            return "invalid printer handle";
        case ERROR_WRITE_FAULT:
            return "the machine store could not be written for '" + subject +
                   "' (is the disk full?)";
        case ERROR_UNKNOWN_PORT:
            return "invalid port for '" + subject + "'";
        default:
            return "spooler error " + std::to_string(code) + " for '" + subject + "'";
    }
}

void RequireMachineStore() {
    if (std::string why = ppdui::TakeMachineStoreError(); !why.empty())
        throw Failure{"cannot use the machine store: " + why};
}

std::string ForbiddenNameCharacter(std::u16string_view name, std::u16string_view forbidden) {
    for (char16_t c : name) {
        if (c == u'\n' || c == u'\r') return "a line break";
        if (c == u'\t') return "a tab";
        if (c < 0x20 || c == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(c));
            return std::string("the control character U+") + code;
        }
        if (forbidden.find(c) != std::u16string_view::npos)
            return "the character '" + ppdui::ToUtf8(std::u16string_view(&c, 1)) + "'";
    }
    return {};
}

std::string Utf8(const WCHAR* s) {
    return ppdui::ToUtf8(ppdui::WideView(s));
}

SpoolerBlock ReadPrinterInfo2(HANDLE printer) {
    return FetchSpoolerBlock(
        [&](LPBYTE b, DWORD n, LPDWORD need) { return GetPrinterW(printer, 2, b, n, need); });
}

}  // namespace host
