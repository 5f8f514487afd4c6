// Printers: opening, closing, level-2 information, adding and deleting.
#include <algorithm>

#include "internal/last_error.h"
#include "internal/store.h"
#include "platform/text.h"
#include "spooler/handles.h"
#include "spooler/jobs.h"
#include "spooler/pack.h"
#include "spooler/spooler_internal.h"

namespace platform::spooler {
namespace {

constexpr std::size_t kMaxPrinterName = 220;
constexpr ACCESS_MASK kAdministrativeRights =
    PRINTER_ACCESS_ADMINISTER | SERVER_ACCESS_ADMINISTER | WRITE_DAC | WRITE_OWNER | DELETE;

bool ValidPrinterName(std::u16string_view name) {
    return !name.empty() && name.size() <= kMaxPrinterName && !HasForbiddenNameChar(name, u"\\,\"");
}

bool IsRaw(std::u16string_view datatype) {
    return ppdui::EqualsNoCase(datatype, kRawDatatype);
}

void PackInfo2(Packer& p, std::size_t offset, const PrinterRow& r) {
    PRINTER_INFO_2W info{};
    info.pServerName = p.String(r.server, true);
    info.pPrinterName = p.String(r.name);
    info.pShareName = p.String(r.share, true);
    info.pPortName = p.String(r.port);
    info.pDriverName = p.String(r.driver);
    info.pComment = p.String(r.comment, true);
    info.pLocation = p.String(r.location, true);
    info.pDevMode = static_cast<DEVMODEW*>(p.Blob(r.devmode));
    info.pSepFile = p.String(r.sepFile, true);
    info.pPrintProcessor = p.String(r.processor);
    info.pDatatype = p.String(r.datatype);
    info.pParameters = p.String(r.parameters, true);
    info.Attributes = r.attributes;
    info.Priority = r.priority;
    info.DefaultPriority = r.defaultPriority;
    p.Put(offset, info);
}

void PackInfo4(Packer& p, std::size_t offset, const PrinterRow& r) {
    PRINTER_INFO_4W info{};
    info.pPrinterName = p.String(r.name);
    info.pServerName = p.String(r.server, true);
    info.Attributes = r.attributes;
    p.Put(offset, info);
}

// Checks the level-2 fields of a new or changed printer and fills `row` from them.
// Fields that are null keep the row's values.
bool ApplyInfo2(const PRINTER_INFO_2W& in, PrinterRow& row) {
    if (in.pPrinterName) {
        auto name = ppdui::WideView(in.pPrinterName);
        if (!ValidPrinterName(name)) {
            return platform::FailWith(ERROR_INVALID_PRINTER_NAME, false);
        }
        row.name = name;
    }
    if (in.pDriverName) {
        std::u16string driver(ppdui::WideView(in.pDriverName));
        if (!DriverExists(driver)) {
            return platform::FailWith(ERROR_UNKNOWN_PRINTER_DRIVER, false);
        }
        row.driver = driver;
    }
    if (in.pPortName) {
        // A port name may be an address ("ipp://host:631/printers/q"), but never
        // holds a control character or a quote.
        if (!*in.pPortName || HasForbiddenNameChar(ppdui::WideView(in.pPortName), u"\"")) {
            return platform::FailWith(ERROR_UNKNOWN_PORT, false);
        }
        row.port = ppdui::WideView(in.pPortName);
    }
    if (in.pPrintProcessor && *in.pPrintProcessor) {
        std::u16string processor(ppdui::WideView(in.pPrintProcessor));
        if (!ProcessorExists(processor)) {
            return platform::FailWith(ERROR_UNKNOWN_PRINTPROCESSOR, false);
        }
        row.processor = processor;
    }
    if (in.pDatatype && *in.pDatatype) {
        if (!IsRaw(ppdui::WideView(in.pDatatype))) {
            return platform::FailWith(ERROR_INVALID_DATATYPE, false);
        }
        row.datatype = kRawDatatype;
    }
    if (in.pDevMode && !CopyCallerDevmode(in.pDevMode, row.devmode)) return false;
    if (in.pServerName) row.server = ppdui::WideView(in.pServerName);
    if (in.pShareName) row.share = ppdui::WideView(in.pShareName);
    if (in.pComment) row.comment = ppdui::WideView(in.pComment);
    if (in.pLocation) row.location = ppdui::WideView(in.pLocation);
    if (in.pSepFile) row.sepFile = ppdui::WideView(in.pSepFile);
    if (in.pParameters) row.parameters = ppdui::WideView(in.pParameters);
    row.attributes = in.Attributes;
    row.priority = std::clamp<DWORD>(in.Priority, 1, 99);
    row.defaultPriority = in.DefaultPriority;
    return true;
}

bool StorePrinter(const PrinterRow& r) {
    store::Statement st(
        "INSERT OR REPLACE INTO printers(key, name, server, share, port, driver, comment,"
        " location, sepfile, processor, datatype, parameters, attributes, priority,"
        " default_priority, devmode) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    st.bind(1, r.key)
        .bind(2, ppdui::ToUtf8(r.name))
        .bind(3, ppdui::ToUtf8(r.server))
        .bind(4, ppdui::ToUtf8(r.share))
        .bind(5, ppdui::ToUtf8(r.port))
        .bind(6, ppdui::ToUtf8(r.driver))
        .bind(7, ppdui::ToUtf8(r.comment))
        .bind(8, ppdui::ToUtf8(r.location))
        .bind(9, ppdui::ToUtf8(r.sepFile))
        .bind(10, ppdui::ToUtf8(r.processor))
        .bind(11, ppdui::ToUtf8(r.datatype))
        .bind(12, ppdui::ToUtf8(r.parameters))
        .bind(13, static_cast<std::int64_t>(r.attributes))
        .bind(14, static_cast<std::int64_t>(r.priority))
        .bind(15, static_cast<std::int64_t>(r.defaultPriority));
    if (r.devmode.empty())
        st.bindNull(16);
    else
        st.bindBlob(16, r.devmode);
    return st.run();
}

bool Exists(const std::string& key) {
    store::Statement st("SELECT 1 FROM printers WHERE key=?");
    st.bind(1, key);
    return st.step();
}

}  // namespace
}  // namespace platform::spooler

using namespace platform::spooler;
namespace store = platform::store;

extern "C" BOOL OpenPrinterW(LPCWSTR pPrinterName, HANDLE* phPrinter, PRINTER_DEFAULTSW* pDefault) {
    if (!phPrinter) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    *phPrinter = nullptr;
    auto h = std::make_shared<PrinterHandle>();
    h->access = pDefault && pDefault->DesiredAccess ? pDefault->DesiredAccess : PRINTER_ACCESS_USE;
    if ((h->access & kAdministrativeRights) != 0 && !UserIsAdmin()) {
        return platform::FailWith(ERROR_ACCESS_DENIED);
    }
    if (IsLocalServer(pPrinterName)) {
        h->server = true;
    } else {
        h->key = Key(ppdui::WideView(pPrinterName));
        auto row = LoadPrinter(h->key);
        if (!row) {
            return platform::FailWith(ERROR_INVALID_PRINTER_NAME);
        }
        h->datatype = row->datatype;
    }
    if (pDefault && pDefault->pDatatype && *pDefault->pDatatype) {
        if (!IsRaw(ppdui::WideView(pDefault->pDatatype))) {
            return platform::FailWith(ERROR_INVALID_DATATYPE);
        }
        h->datatype = kRawDatatype;
    }
    if (pDefault && !CopyCallerDevmode(pDefault->pDevMode, h->devmode)) return FALSE;
    *phPrinter = AddHandle(std::move(h));
    return TRUE;
}

extern "C" BOOL ClosePrinter(HANDLE hPrinter) {
    auto h = TakeHandle(hPrinter);
    if (!h) return FALSE;
    std::lock_guard lock(h->mutex);
    if (h->jobId) FinishJob(*h, true);
    return TRUE;
}

extern "C" BOOL GetPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pPrinter, DWORD cbBuf,
                            LPDWORD pcbNeeded) {
    PrinterRow row;
    if (!PrinterOf(hPrinter, row)) return FALSE;
    if (!pcbNeeded) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    switch (Level) {
        case 2:
            return PackInto(pPrinter, cbBuf, pcbNeeded, sizeof(PRINTER_INFO_2W),
                            [&](Packer& p) { PackInfo2(p, 0, row); });
        case 4:
            return PackInto(pPrinter, cbBuf, pcbNeeded, sizeof(PRINTER_INFO_4W),
                            [&](Packer& p) { PackInfo4(p, 0, row); });
        default:
            return platform::FailWith(ERROR_INVALID_LEVEL);
    }
}

extern "C" BOOL SetPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pPrinter, DWORD Command) {
    PrinterRow row;
    auto h = PrinterOf(hPrinter, row);
    if (!h) return FALSE;
    if (Level != 2 || Command != 0) {
        return platform::FailWith(Level != 2 ? ERROR_INVALID_LEVEL : ERROR_INVALID_PRINTER_COMMAND);
    }
    if (!pPrinter) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    if (!MayAdminister(*h)) {
        return platform::FailWith(ERROR_ACCESS_DENIED);
    }
    PRINTER_INFO_2W info;
    std::memcpy(&info, pPrinter, sizeof info);
    PrinterRow changed = row;
    if (!ApplyInfo2(info, changed)) return FALSE;
    changed.key = Key(changed.name);
    DWORD error = ERROR_SUCCESS;
    bool ok = store::Write([&] {
        if (changed.key != row.key) {
            if (Exists(changed.key)) {
                error = ERROR_PRINTER_ALREADY_EXISTS;
                return false;
            }
            store::Statement del("DELETE FROM printers WHERE key=?");
            store::Statement moveData("UPDATE printer_data SET printer=? WHERE printer=?");
            moveData.bind(1, changed.key).bind(2, row.key);
            if (!del.bind(1, row.key).run() || !moveData.run()) return false;
        }
        return StorePrinter(changed);
    });
    if (!ok) {
        return platform::FailWith(error ? error : ERROR_WRITE_FAULT);
    }
    std::lock_guard lock(h->mutex);
    h->key = changed.key;
    return TRUE;
}

extern "C" HANDLE AddPrinterW(LPCWSTR pName, DWORD Level, LPBYTE pPrinter) {
    if (!IsLocalServer(pName)) {
        return platform::FailWith(ERROR_INVALID_NAME, nullptr);
    }
    if (Level != 2) {
        return platform::FailWith(ERROR_INVALID_LEVEL, nullptr);
    }
    if (!pPrinter) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, nullptr);
    }
    if (!UserIsAdmin()) {
        return platform::FailWith(ERROR_ACCESS_DENIED, nullptr);
    }
    PRINTER_INFO_2W info;
    std::memcpy(&info, pPrinter, sizeof info);
    if (!info.pPrinterName) {
        return platform::FailWith(ERROR_INVALID_PRINTER_NAME, nullptr);
    }
    if (!info.pDriverName) {
        return platform::FailWith(ERROR_UNKNOWN_PRINTER_DRIVER, nullptr);
    }
    if (!info.pPortName) {
        return platform::FailWith(ERROR_UNKNOWN_PORT, nullptr);
    }
    PrinterRow row;
    row.processor = kDefaultProcessor;
    row.datatype = kRawDatatype;
    if (!ApplyInfo2(info, row)) return nullptr;
    row.attributes |= PRINTER_ATTRIBUTE_LOCAL;
    row.key = Key(row.name);
    DWORD error = ERROR_SUCCESS;
    bool ok = store::Write([&] {
        if (Exists(row.key)) {
            error = ERROR_PRINTER_ALREADY_EXISTS;
            return false;
        }
        // Values left behind by an earlier printer of this name are not inherited.
        store::Statement clear("DELETE FROM printer_data WHERE printer=?");
        return clear.bind(1, row.key).run() && StorePrinter(row);
    });
    if (!ok) {
        return platform::FailWith(error ? error : ERROR_WRITE_FAULT, nullptr);
    }
    auto h = std::make_shared<PrinterHandle>();
    h->key = row.key;
    h->access = PRINTER_ALL_ACCESS;
    h->datatype = row.datatype;
    return AddHandle(std::move(h));
}

extern "C" BOOL DeletePrinter(HANDLE hPrinter) {
    PrinterRow row;
    auto h = PrinterOf(hPrinter, row);
    if (!h) return FALSE;
    if (!MayAdminister(*h)) {
        return platform::FailWith(ERROR_ACCESS_DENIED);
    }
    bool ok = store::Write([&] {
        store::Statement del("DELETE FROM printers WHERE key=?");
        store::Statement data("DELETE FROM printer_data WHERE printer=?");
        return del.bind(1, row.key).run() && data.bind(1, row.key).run();
    });
    if (!ok) {
        return platform::FailWith(ERROR_WRITE_FAULT);
    }
    return TRUE;
}

extern "C" BOOL EnumPrintersW(DWORD Flags, LPCWSTR Name, DWORD Level, LPBYTE pPrinterEnum,
                              DWORD cbBuf, LPDWORD pcbNeeded, LPDWORD pcReturned) {
    if (!pcbNeeded || !pcReturned) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    *pcReturned = 0;
    if (Level != 2 && Level != 4) {
        return platform::FailWith(ERROR_INVALID_LEVEL);
    }
    std::vector<PrinterRow> rows;
    if ((Flags & PRINTER_ENUM_LOCAL) != 0 && IsLocalServer(Name)) rows = LoadPrinters();
    std::size_t each = Level == 2 ? sizeof(PRINTER_INFO_2W) : sizeof(PRINTER_INFO_4W);
    bool ok = PackInto(pPrinterEnum, cbBuf, pcbNeeded, each * rows.size(), [&](Packer& p) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (Level == 2)
                PackInfo2(p, i * each, rows[i]);
            else
                PackInfo4(p, i * each, rows[i]);
        }
    });
    if (ok) *pcReturned = static_cast<DWORD>(rows.size());
    return ok ? TRUE : FALSE;
}
