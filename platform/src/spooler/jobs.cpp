// Raw jobs: a document's bytes go to a spool file of their own under the spool
// folder and stay there, byte for byte, after the document ends; the store lists
// each job with its document name and data type. A printer on a server queue gets
// each finished job handed over (server_queue.cpp).
#include <cstring>
#include <filesystem>
#include <system_error>

#include "internal/last_error.h"
#include "internal/root.h"
#include "internal/store.h"
#include "platform/spooler_admin.h"
#include "platform/text.h"
#include "spooler/jobs.h"
#include "spooler/server_queue.h"
#include "spooler/spooler_internal.h"

namespace platform::spooler {
namespace {

std::u16string SpoolFileName(std::int64_t id) {
    char name[32];
    std::snprintf(name, sizeof name, "%05lld.SPL", static_cast<long long>(id));
    return std::u16string(kSpoolDir) + u"\\" + ppdui::ToUtf16(name);
}

std::filesystem::path SpoolFileOf(std::uint32_t id) {
    return MapPath(SpoolFileName(id));
}

bool SetJob(DWORD id, const char* status, std::uint64_t size) {
    return store::Write([&] {
        store::Statement st("UPDATE jobs SET status=?, size=? WHERE id=?");
        st.bind(1, status)
            .bind(2, static_cast<std::int64_t>(size))
            .bind(3, static_cast<std::int64_t>(id));
        return st.run();
    });
}

std::vector<ppdui::JobRecord> QueryJobs(const char* where, std::int64_t id) {
    std::vector<ppdui::JobRecord> jobs;
    std::string sql =
        "SELECT id, printer, document, datatype, output, status, size, file,"
        " s.queue, s.server_job, s.server_state, s.error"
        " FROM jobs LEFT JOIN server_jobs s ON s.job = jobs.id ";
    sql += where;
    sql += " ORDER BY id";
    store::Statement st(sql);
    if (id >= 0) st.bind(1, id);
    while (st.step()) {
        ppdui::JobRecord j;
        j.id = static_cast<std::uint32_t>(st.i64(0));
        j.printer = st.text(1);
        j.document = st.text(2);
        j.datatype = st.text(3);
        j.outputFile = st.text(4);
        j.status = st.text(5);
        j.size = static_cast<std::uint64_t>(st.i64(6));
        j.file = MapPath(Wide(st.text(7))).string();
        j.queue = st.text(8);
        j.serverJobId = static_cast<std::uint32_t>(st.i64(9));
        j.serverState = st.text(10);
        j.error = st.text(11);
        jobs.push_back(std::move(j));
    }
    return jobs;
}

}  // namespace

bool FinishJob(PrinterHandle& h, bool keep) {
    bool ok = std::fclose(h.jobFile) == 0;
    h.jobFile = nullptr;
    std::uint32_t id = h.jobId;
    h.jobId = 0;
    h.inPage = false;
    if (!keep) {
        std::error_code ec;
        std::filesystem::remove(SpoolFileOf(id), ec);
        return store::Write([&] {
            store::Statement st("DELETE FROM jobs WHERE id=?");
            return st.bind(1, static_cast<std::int64_t>(id)).run();
        });
    }
    ok = SetJob(id, "complete", h.written) && ok;
    // A document sent to an output file is also copied there.
    auto jobs = QueryJobs("WHERE id=?", id);
    if (ok && !jobs.empty() && !jobs[0].outputFile.empty()) {
        std::error_code ec;
        std::filesystem::path out = MapPath(Wide(jobs[0].outputFile));
        if (out.empty()) return false;
        std::filesystem::copy_file(SpoolFileOf(id), out,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        ok = !ec;
    }
    return ok;
}

}  // namespace platform::spooler

using namespace platform::spooler;
namespace store = platform::store;

namespace {

// The handle of a printer that still exists; the job state is checked by each call.
std::shared_ptr<PrinterHandle> JobHandle(HANDLE hPrinter) {
    PrinterRow row;
    auto h = PrinterOf(hPrinter, row);
    if (!h) return nullptr;
    return h;
}

}  // namespace

extern "C" DWORD StartDocPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pDocInfo) {
    PrinterRow row;
    auto h = PrinterOf(hPrinter, row);
    if (!h) return 0;
    if (Level != 1) {
        return platform::FailWith(ERROR_INVALID_LEVEL, 0);
    }
    if (!pDocInfo) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, 0);
    }
    DOC_INFO_1W doc;
    std::memcpy(&doc, pDocInfo, sizeof doc);
    std::lock_guard lock(h->mutex);
    if (h->jobId) {
        return platform::FailWith(ERROR_INVALID_PRINTER_STATE, 0);
    }
    std::u16string datatype = doc.pDatatype && *doc.pDatatype ? std::u16string(doc.pDatatype)
                              : !h->datatype.empty()          ? h->datatype
                                                              : row.datatype;
    if (!ppdui::EqualsNoCase(datatype, kRawDatatype)) {
        return platform::FailWith(ERROR_INVALID_DATATYPE, 0);
    }
    std::u16string output = ppdui::WideView(doc.pOutputFile).empty()
                                ? std::u16string()
                                : std::u16string(ppdui::WideView(doc.pOutputFile));
    if (!output.empty() && platform::MapPath(output).empty()) {
        return platform::FailWith(ERROR_INVALID_NAME, 0);
    }
    std::error_code ec;
    std::filesystem::create_directories(platform::MapPath(kSpoolDir), ec);
    std::int64_t id = 0;
    bool ok = store::Write([&] {
        store::Statement st(
            "INSERT INTO jobs(printer, document, datatype, output, status, file)"
            " VALUES(?,?,?,?,'spooling','')");
        st.bind(1, ppdui::ToUtf8(row.name))
            .bind(2, Utf8(doc.pDocName))
            .bind(3, ppdui::ToUtf8(kRawDatatype))
            .bind(4, ppdui::ToUtf8(output));
        if (!st.run()) return false;
        store::Statement last("SELECT last_insert_rowid()");
        if (!last.step()) return false;
        id = last.i64(0);
        store::Statement file("UPDATE jobs SET file=? WHERE id=?");
        return file.bind(1, ppdui::ToUtf8(SpoolFileName(id))).bind(2, id).run();
    });
    if (!ok || id <= 0 || id > 0x7FFFFFFF) {
        return platform::FailWith(ERROR_WRITE_FAULT, 0);
    }
    h->jobFile = std::fopen(SpoolFileOf(static_cast<std::uint32_t>(id)).c_str(), "wb");
    if (!h->jobFile) {
        store::Write([&] {
            store::Statement st("DELETE FROM jobs WHERE id=?");
            return st.bind(1, id).run();
        });
        return platform::FailWith(ERROR_WRITE_FAULT, 0);
    }
    h->jobId = static_cast<DWORD>(id);
    h->written = 0;
    h->inPage = false;
    return h->jobId;
}

extern "C" BOOL StartPagePrinter(HANDLE hPrinter) {
    auto h = JobHandle(hPrinter);
    if (!h) return FALSE;
    std::lock_guard lock(h->mutex);
    if (!h->jobId || h->inPage) {
        return platform::FailWith(ERROR_INVALID_PRINTER_STATE);
    }
    h->inPage = true;
    return TRUE;
}

extern "C" BOOL WritePrinter(HANDLE hPrinter, LPVOID pBuf, DWORD cbBuf, LPDWORD pcWritten) {
    auto h = JobHandle(hPrinter);
    if (!h) return FALSE;
    if (!pcWritten || (!pBuf && cbBuf > 0)) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    *pcWritten = 0;
    std::lock_guard lock(h->mutex);
    if (!h->jobId) {
        return platform::FailWith(ERROR_INVALID_PRINTER_STATE);
    }
    std::size_t n = cbBuf ? std::fwrite(pBuf, 1, cbBuf, h->jobFile) : 0;
    *pcWritten = static_cast<DWORD>(n);
    h->written += n;
    if (n != cbBuf) {
        return platform::FailWith(ERROR_WRITE_FAULT);
    }
    return TRUE;
}

extern "C" BOOL EndPagePrinter(HANDLE hPrinter) {
    auto h = JobHandle(hPrinter);
    if (!h) return FALSE;
    std::lock_guard lock(h->mutex);
    if (!h->jobId || !h->inPage) {
        return platform::FailWith(ERROR_INVALID_PRINTER_STATE);
    }
    h->inPage = false;
    return TRUE;
}

extern "C" BOOL EndDocPrinter(HANDLE hPrinter) {
    PrinterRow row;
    auto h = PrinterOf(hPrinter, row);
    if (!h) return FALSE;
    std::uint32_t id = 0;
    {
        std::lock_guard lock(h->mutex);
        if (!h->jobId) {
            return platform::FailWith(ERROR_INVALID_PRINTER_STATE);
        }
        id = h->jobId;
        if (!FinishJob(*h, true)) {
            return platform::FailWith(ERROR_WRITE_FAULT);
        }
    }
    // The document is kept whatever the server does: a job it does not take waits
    // here with the reason, so ending the document succeeds either way.
    if (ppdui::IsServerQueuePort(ppdui::ToUtf8(row.port))) {
        std::string error;
        HandOverJob(id, error);
    }
    return TRUE;
}

extern "C" BOOL AbortPrinter(HANDLE hPrinter) {
    auto h = JobHandle(hPrinter);
    if (!h) return FALSE;
    std::lock_guard lock(h->mutex);
    if (!h->jobId) {
        return platform::FailWith(ERROR_SPOOL_FILE_NOT_FOUND);
    }
    FinishJob(*h, false);
    return TRUE;
}

namespace ppdui {

std::vector<JobRecord> ListJobs() {
    return QueryJobs("", -1);
}

std::optional<JobRecord> FindJob(std::uint32_t id) {
    auto jobs = QueryJobs("WHERE id=?", id);
    if (jobs.empty()) return std::nullopt;
    return jobs[0];
}

std::string HostPathOf(const std::u16string& platformPath) {
    return platform::MapPath(platformPath).string();
}

}  // namespace ppdui
