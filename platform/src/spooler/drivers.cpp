// Printer drivers: adding a driver (its files go to the driver directory's
// version folder "3"), its information at levels 1 to 3, and the driver directory.
#include <filesystem>
#include <system_error>

#include "internal/last_error.h"
#include "internal/root.h"
#include "internal/store.h"
#include "platform/text.h"
#include "spooler/handles.h"
#include "spooler/pack.h"
#include "spooler/row_cache.h"
#include "spooler/spooler_internal.h"

namespace platform::spooler {
namespace {

struct DriverRow {
    DWORD version = kDriverVersion3;
    std::u16string name;
    std::u16string driverPath;
    std::u16string dataFile;
    std::u16string configFile;
    std::u16string helpFile;
    std::u16string dependentFiles;  // names, each ended by a zero
    std::u16string monitor;
    std::u16string defaultDatatype;
};

std::optional<std::shared_ptr<const DriverRow>> ReadDriver(const std::string& key) {
    store::Statement st(
        "SELECT version, name, driver_path, data_file, config_file, help_file, dependent_files,"
        " monitor, default_datatype FROM drivers WHERE env=? AND key=?");
    st.bind(1, ppdui::ToUtf8(kEnvironment)).bind(2, key);
    if (!st.step()) {
        if (st.failed()) return std::nullopt;
        return nullptr;
    }
    auto row = std::make_shared<DriverRow>();
    DriverRow& d = *row;
    d.version = static_cast<DWORD>(st.i64(0));
    d.name = Wide(st.text(1));
    d.driverPath = Wide(st.text(2));
    d.dataFile = Wide(st.text(3));
    d.configFile = Wide(st.text(4));
    d.helpFile = Wide(st.text(5));
    auto deps = st.blob(6);
    for (std::size_t i = 0; i + 1 < deps.size(); i += 2)
        d.dependentFiles.push_back(static_cast<char16_t>(deps[i] | (deps[i + 1] << 8)));
    d.monitor = Wide(st.text(7));
    d.defaultDatatype = Wide(st.text(8));
    return row;
}

std::shared_ptr<const DriverRow> LoadDriver(const std::u16string& name) {
    static RowCache<DriverRow> cache;
    const std::string key = Key(name);
    return cache.Get(key, [&] { return ReadDriver(key); });
}

// Finds a driver file named by the caller (a full platform path, or a bare name in
// the driver directory or its version folder) and brings it into the version
// folder. Returns its platform path there; empty with the last error set when the
// file does not exist or cannot be copied.
std::u16string InstallDriverFile(std::u16string_view given) {
    std::u16string source(given);
    bool bare = given.find_first_of(u"\\/:") == std::u16string_view::npos;
    std::u16string target =
        DriverVersionDirectory() + u"\\" + std::u16string(platform::FileNamePart(given));
    if (bare) {
        source = DriverVersionDirectory() + u"\\" + source;
        if (!std::filesystem::is_regular_file(MapPath(source)))
            source = DriverDirectory() + u"\\" + std::u16string(given);
    }
    std::filesystem::path from = MapPath(source);
    std::error_code ec;
    if (from.empty() || !std::filesystem::is_regular_file(from, ec)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return {};
    }
    std::filesystem::create_directories(MapPath(DriverVersionDirectory()), ec);
    std::filesystem::path to = MapPath(target);
    if (to.empty()) {
        SetLastError(ERROR_INVALID_NAME);
        return {};
    }
    if (!std::filesystem::equivalent(from, to, ec)) {
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            SetLastError(ERROR_WRITE_FAULT);
            return {};
        }
    }
    return UnmapPath(to);
}

void PackDriver(Packer& p, DWORD level, const DriverRow& d) {
    if (level == 1) {
        DRIVER_INFO_1W info{p.String(d.name)};
        p.Put(0, info);
        return;
    }
    DRIVER_INFO_3W info{};
    info.cVersion = d.version;
    info.pName = p.String(d.name);
    info.pEnvironment = p.String(kEnvironment);
    info.pDriverPath = p.String(d.driverPath);
    info.pDataFile = p.String(d.dataFile);
    info.pConfigFile = p.String(d.configFile);
    if (level == 2) {
        DRIVER_INFO_2W two{info.cVersion,    info.pName,     info.pEnvironment,
                           info.pDriverPath, info.pDataFile, info.pConfigFile};
        p.Put(0, two);
        return;
    }
    info.pHelpFile = p.String(d.helpFile, true);
    // The dependent files end with an empty name: one more zero after the last.
    if (!d.dependentFiles.empty()) {
        std::u16string list = d.dependentFiles + u'\0';
        info.pDependentFiles = p.String(list);
    }
    info.pMonitorName = p.String(d.monitor, true);
    info.pDefaultDataType = p.String(d.defaultDatatype, true);
    p.Put(0, info);
}

}  // namespace
}  // namespace platform::spooler

using namespace platform::spooler;
namespace store = platform::store;

extern "C" BOOL AddPrinterDriverW(LPCWSTR pName, DWORD Level, LPBYTE pDriverInfo) {
    if (!IsLocalServer(pName)) {
        return platform::FailWith(ERROR_INVALID_NAME);
    }
    if (Level != 2 && Level != 3) {
        return platform::FailWith(ERROR_INVALID_LEVEL);
    }
    if (!pDriverInfo) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    DRIVER_INFO_3W in{};
    std::memcpy(&in, pDriverInfo, Level == 3 ? sizeof(DRIVER_INFO_3W) : sizeof(DRIVER_INFO_2W));
    if (!IsKnownEnvironment(in.pEnvironment)) {
        return platform::FailWith(ERROR_INVALID_ENVIRONMENT);
    }
    if (!in.pName || !*in.pName || !in.pDataFile || !*in.pDataFile) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    if (!UserIsAdmin()) {
        return platform::FailWith(ERROR_ACCESS_DENIED);
    }
    DriverRow d;
    d.name = ppdui::WideView(in.pName);
    struct File {
        LPWSTR given;
        std::u16string* stored;
    } files[] = {{in.pDriverPath, &d.driverPath},
                 {in.pDataFile, &d.dataFile},
                 {in.pConfigFile, &d.configFile},
                 {in.pHelpFile, &d.helpFile}};
    for (const File& f : files) {
        if (!f.given || !*f.given) continue;
        *f.stored = InstallDriverFile(ppdui::WideView(f.given));
        if (f.stored->empty()) return FALSE;
    }
    for (const WCHAR* dep = in.pDependentFiles; dep && *dep; dep += ppdui::WideLength(dep) + 1) {
        std::u16string stored = InstallDriverFile(ppdui::WideView(dep));
        if (stored.empty()) return FALSE;
        d.dependentFiles += std::u16string(platform::FileNamePart(stored)) + u'\0';
    }
    d.monitor = ppdui::WideView(in.pMonitorName);
    d.defaultDatatype = ppdui::WideView(in.pDefaultDataType);
    std::vector<std::uint8_t> deps;
    for (char16_t c : d.dependentFiles) {
        deps.push_back(static_cast<std::uint8_t>(c & 0xFF));
        deps.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    bool ok = store::Write([&] {
        store::Statement st(
            "INSERT OR REPLACE INTO drivers(env, key, name, version, driver_path, data_file,"
            " config_file, help_file, dependent_files, monitor, default_datatype)"
            " VALUES(?,?,?,?,?,?,?,?,?,?,?)");
        st.bind(1, ppdui::ToUtf8(kEnvironment))
            .bind(2, Key(d.name))
            .bind(3, ppdui::ToUtf8(d.name))
            .bind(4, static_cast<std::int64_t>(kDriverVersion3))
            .bind(5, ppdui::ToUtf8(d.driverPath))
            .bind(6, ppdui::ToUtf8(d.dataFile))
            .bind(7, ppdui::ToUtf8(d.configFile))
            .bind(8, ppdui::ToUtf8(d.helpFile))
            .bindBlob(9, deps)
            .bind(10, ppdui::ToUtf8(d.monitor))
            .bind(11, ppdui::ToUtf8(d.defaultDatatype));
        return st.run();
    });
    if (!ok) {
        return platform::FailWith(ERROR_WRITE_FAULT);
    }
    return TRUE;
}

extern "C" BOOL GetPrinterDriverW(HANDLE hPrinter, LPCWSTR pEnvironment, DWORD Level,
                                  LPBYTE pDriverInfo, DWORD cbBuf, LPDWORD pcbNeeded) {
    PrinterRow row;
    if (!PrinterOf(hPrinter, row)) return FALSE;
    if (!pcbNeeded) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    if (Level < 1 || Level > 3) {
        return platform::FailWith(ERROR_INVALID_LEVEL);
    }
    if (!IsKnownEnvironment(pEnvironment)) {
        return platform::FailWith(ERROR_INVALID_ENVIRONMENT);
    }
    auto driver = LoadDriver(row.driver);
    if (!driver) {
        return platform::FailWith(ERROR_UNKNOWN_PRINTER_DRIVER);
    }
    std::size_t fixed = Level == 1   ? sizeof(DRIVER_INFO_1W)
                        : Level == 2 ? sizeof(DRIVER_INFO_2W)
                                     : sizeof(DRIVER_INFO_3W);
    return PackInto(pDriverInfo, cbBuf, pcbNeeded, fixed,
                    [&](Packer& p) { PackDriver(p, Level, *driver); });
}

extern "C" BOOL GetPrinterDriverDirectoryW(LPCWSTR pName, LPCWSTR pEnvironment, DWORD Level,
                                           LPBYTE pDriverDirectory, DWORD cbBuf,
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
    std::u16string dir = DriverDirectory();
    std::error_code ec;
    std::filesystem::create_directories(platform::MapPath(dir), ec);
    // The directory is returned as a bare string, not as a record.
    DWORD needed = static_cast<DWORD>((dir.size() + 1) * sizeof(WCHAR));
    *pcbNeeded = needed;
    if (!pDriverDirectory || cbBuf < needed) {
        return platform::FailWith(ERROR_INSUFFICIENT_BUFFER);
    }
    std::memcpy(pDriverDirectory, dir.c_str(), needed);
    return TRUE;
}
