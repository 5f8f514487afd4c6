// Shared pieces of the spooler: names and keys, the environment and its folders,
// the administrator rule, and the machine-store rows of printers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "internal/ansi_text.h"
#include "internal/paths.h"
#include "platform/spooler.h"

namespace platform::spooler {

// The one environment this platform serves and its folder name.
inline constexpr char16_t kEnvironment[] = u"Windows x64";
inline constexpr char16_t kEnvironmentFolder[] = u"x64";
inline constexpr char16_t kDefaultProcessor[] = u"winprint";
inline constexpr char16_t kRawDatatype[] = u"RAW";
inline constexpr char16_t kPrintProcessorsDir[] = u"C:\\WINDOWS\\System32\\spool\\prtprocs";
inline constexpr char16_t kSpoolDir[] = u"C:\\WINDOWS\\System32\\spool\\PRINTERS";

// The store key of a name that the spooler compares without regard to case.
std::string Key(std::u16string_view name);
std::string Utf8(const WCHAR* s);
std::u16string Wide(const std::string& utf8);

// True when a name holds a control character or one of `forbidden`: names of
// printers, ports and forms reach command lines and profile files, where such a
// character would end a line or change the quoting.
bool HasForbiddenNameChar(std::u16string_view name, std::u16string_view forbidden);

// Whether the machine's user is an administrator (the "admin" machine setting).
bool UserIsAdmin();

// True for the local machine: no name, an empty name, or "\\" and the computer name.
bool IsLocalServer(LPCWSTR name);

// The environment given (null meaning this platform's own); false for any other.
bool IsKnownEnvironment(LPCWSTR environment);

// C:\WINDOWS\System32\spool\drivers\x64, and its version folder "3".
std::u16string DriverDirectory();
std::u16string DriverVersionDirectory();
std::u16string PrintProcessorDirectory();

// A printer as the store keeps it.
struct PrinterRow {
    std::string key;
    std::u16string name;
    std::u16string server;
    std::u16string share;
    std::u16string port;
    std::u16string driver;
    std::u16string comment;
    std::u16string location;
    std::u16string sepFile;
    std::u16string processor;
    std::u16string datatype;
    std::u16string parameters;
    DWORD attributes = 0;
    DWORD priority = 1;
    DWORD defaultPriority = 0;
    std::vector<std::uint8_t> devmode;
};

std::optional<PrinterRow> LoadPrinter(const std::string& key);
std::vector<PrinterRow> LoadPrinters();

bool DriverExists(const std::u16string& name);
bool ProcessorExists(const std::u16string& name);

// Checks a settings record handed in by a caller, whose stated sizes the caller
// vouches for, and copies it; false (last error set) for a record that is not valid.
bool CopyCallerDevmode(const DEVMODEW* dm, std::vector<std::uint8_t>& out);

// Conversions between the machine's 8-bit code page and UTF-16.
using platform::FromAnsi;
using platform::ToAnsi;

}  // namespace platform::spooler
