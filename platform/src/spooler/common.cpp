// Names, keys, folders and printer rows shared by the spooler's calls.
#include <filesystem>

#include "internal/last_error.h"
#include "internal/root.h"
#include "internal/store.h"
#include "platform/codepage.h"
#include "platform/machine.h"
#include "platform/text.h"
#include "spooler/row_cache.h"
#include "spooler/spooler_internal.h"

namespace platform::spooler {
namespace {

const store::SchemaPart kSchema{
    "spooler",
    "CREATE TABLE IF NOT EXISTS printers("
    "  key TEXT PRIMARY KEY, name TEXT NOT NULL, server TEXT, share TEXT, port TEXT,"
    "  driver TEXT, comment TEXT, location TEXT, sepfile TEXT, processor TEXT,"
    "  datatype TEXT, parameters TEXT, attributes INTEGER, priority INTEGER,"
    "  default_priority INTEGER, devmode BLOB);"
    "CREATE TABLE IF NOT EXISTS drivers("
    "  env TEXT NOT NULL, key TEXT NOT NULL, name TEXT NOT NULL, version INTEGER,"
    "  driver_path TEXT, data_file TEXT, config_file TEXT, help_file TEXT,"
    "  dependent_files BLOB, monitor TEXT, default_datatype TEXT, PRIMARY KEY(env, key));"
    "CREATE TABLE IF NOT EXISTS printer_data("
    "  printer TEXT NOT NULL, key TEXT NOT NULL, name TEXT NOT NULL, type INTEGER NOT NULL,"
    "  data BLOB NOT NULL, PRIMARY KEY(printer, key));"
    "CREATE TABLE IF NOT EXISTS print_processors("
    "  env TEXT NOT NULL, key TEXT NOT NULL, name TEXT NOT NULL, file TEXT NOT NULL,"
    "  PRIMARY KEY(env, key));"
    "INSERT OR IGNORE INTO print_processors VALUES('Windows x64', 'WINPRINT', 'winprint',"
    "  'winprint.dll');"
    "CREATE TABLE IF NOT EXISTS jobs("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT, printer TEXT NOT NULL, document TEXT,"
    "  datatype TEXT, output TEXT, status TEXT NOT NULL, size INTEGER NOT NULL DEFAULT 0,"
    "  file TEXT NOT NULL);"};

std::u16string Column(const store::Statement& st, int column) {
    return ppdui::ToUtf16(st.text(column));
}

}  // namespace

std::string Key(std::u16string_view name) {
    std::u16string folded(name);
    for (auto& c : folded)
        c = ppdui::FoldCase(c);
    return ppdui::ToUtf8(folded);
}

std::string Utf8(const WCHAR* s) {
    return ppdui::ToUtf8(ppdui::WideView(s));
}

std::u16string Wide(const std::string& utf8) {
    return ppdui::ToUtf16(utf8);
}

bool UserIsAdmin() {
    return ppdui::GetMachineSetting("admin") == "yes";
}

bool IsLocalServer(LPCWSTR name) {
    auto n = ppdui::WideView(name);
    if (n.empty()) return true;
    if (!n.starts_with(u"\\\\")) return false;
    return ppdui::EqualsNoCase(n.substr(2), Wide(ppdui::GetMachineSetting("computer")));
}

bool IsKnownEnvironment(LPCWSTR environment) {
    return !environment || ppdui::EqualsNoCase(ppdui::WideView(environment), kEnvironment);
}

std::u16string DriverDirectory() {
    return std::u16string(u"C:\\WINDOWS\\System32\\spool\\drivers\\") + kEnvironmentFolder;
}

std::u16string DriverVersionDirectory() {
    return DriverDirectory() + u"\\3";
}

std::u16string PrintProcessorDirectory() {
    return std::u16string(kPrintProcessorsDir) + u"\\" + kEnvironmentFolder;
}

namespace {

std::optional<std::shared_ptr<const PrinterRow>> ReadPrinter(const std::string& key) {
    store::Statement st(
        "SELECT key, name, server, share, port, driver, comment, location, sepfile, processor,"
        " datatype, parameters, attributes, priority, default_priority, devmode"
        " FROM printers WHERE key=?");
    st.bind(1, key);
    if (!st.step()) {
        if (st.failed()) return std::nullopt;
        return nullptr;
    }
    auto row = std::make_shared<PrinterRow>();
    PrinterRow& r = *row;
    r.key = st.text(0);
    r.name = Column(st, 1);
    r.server = Column(st, 2);
    r.share = Column(st, 3);
    r.port = Column(st, 4);
    r.driver = Column(st, 5);
    r.comment = Column(st, 6);
    r.location = Column(st, 7);
    r.sepFile = Column(st, 8);
    r.processor = Column(st, 9);
    r.datatype = Column(st, 10);
    r.parameters = Column(st, 11);
    r.attributes = static_cast<DWORD>(st.i64(12));
    r.priority = static_cast<DWORD>(st.i64(13));
    r.defaultPriority = static_cast<DWORD>(st.i64(14));
    r.devmode = st.blob(15);
    return row;
}

RowCache<PrinterRow>& Printers() {
    static RowCache<PrinterRow> cache;
    return cache;
}

}  // namespace

std::optional<PrinterRow> LoadPrinter(const std::string& key) {
    auto row = Printers().Get(key, [&] { return ReadPrinter(key); });
    if (!row) return std::nullopt;
    return *row;
}

std::vector<PrinterRow> LoadPrinters() {
    std::vector<std::string> keys;
    store::Read([&] {
        store::Statement st("SELECT key FROM printers ORDER BY key");
        while (st.step())
            keys.push_back(st.text(0));
        return true;
    });
    std::vector<PrinterRow> rows;
    for (const auto& k : keys) {
        if (auto r = LoadPrinter(k)) rows.push_back(std::move(*r));
    }
    return rows;
}

bool DriverExists(const std::u16string& name) {
    store::Statement st("SELECT 1 FROM drivers WHERE env=? AND key=?");
    st.bind(1, ppdui::ToUtf8(kEnvironment)).bind(2, Key(name));
    return st.step();
}

bool ProcessorExists(const std::u16string& name) {
    store::Statement st("SELECT 1 FROM print_processors WHERE env=? AND key=?");
    st.bind(1, ppdui::ToUtf8(kEnvironment)).bind(2, Key(name));
    return st.step();
}

bool CopyCallerDevmode(const DEVMODEW* dm, std::vector<std::uint8_t>& out) {
    if (!dm) {
        out.clear();
        return true;
    }
    std::size_t size = std::size_t{dm->dmSize} + dm->dmDriverExtra;
    std::vector<std::uint8_t> copy(reinterpret_cast<const std::uint8_t*>(dm),
                                   reinterpret_cast<const std::uint8_t*>(dm) + size);
    if (!IsValidDevmodeW(reinterpret_cast<DEVMODEW*>(copy.data()), copy.size())) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, false);
    }
    out = std::move(copy);
    return true;
}

bool HasForbiddenNameChar(std::u16string_view name, std::u16string_view forbidden) {
    for (char16_t c : name)
        if (c < 0x20 || c == 0x7F || forbidden.find(c) != std::u16string_view::npos) return true;
    return false;
}

}  // namespace platform::spooler
