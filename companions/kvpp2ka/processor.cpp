// The print processor "KvPrint": it takes raw jobs only and passes them through
// unchanged; the spooler keeps a raw job's bytes as the application wrote them, so
// printing a document leaves them as they are. Pausing and cancelling are kept per
// opened job.
#include <cstring>
#include <new>

#include "platform/error.h"
#include "platform/print_processor.h"
#include "platform/strings.h"

#define PROCESSOR_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr WCHAR kRaw[] = u"RAW";
constexpr DWORD kMagic = 0x4B565050;  // marks a handle of this processor

struct OpenJob {
    DWORD magic;
    DWORD jobId;
    bool paused;
    bool cancelled;
};

OpenJob* JobOf(HANDLE handle) {
    auto* job = static_cast<OpenJob*>(handle);
    if (!job || job->magic != kMagic) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return job;
}

}  // namespace

PROCESSOR_EXPORT BOOL EnumPrintProcessorDatatypesW(LPWSTR, LPWSTR, DWORD level, LPBYTE datatypes,
                                                   DWORD size, LPDWORD needed, LPDWORD returned) {
    if (!needed || !returned || level != 1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *returned = 0;
    *needed = sizeof(DATATYPES_INFO_1W) + sizeof kRaw;
    if (!datatypes || size < *needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    // The name goes at the end of the buffer, the record points at it.
    auto* name = reinterpret_cast<WCHAR*>(datatypes + size - sizeof kRaw);
    std::memcpy(name, kRaw, sizeof kRaw);
    reinterpret_cast<DATATYPES_INFO_1W*>(datatypes)->pName = name;
    *returned = 1;
    return TRUE;
}

PROCESSOR_EXPORT HANDLE OpenPrintProcessor(LPWSTR, PRINTPROCESSOROPENDATA* data) {
    if (!data || !data->pDatatype || lstrcmpiW(data->pDatatype, kRaw) != 0) {
        SetLastError(ERROR_INVALID_DATATYPE);
        return nullptr;
    }
    auto* job = new (std::nothrow) OpenJob{kMagic, data->JobId, false, false};
    if (!job) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return job;
}

PROCESSOR_EXPORT BOOL PrintDocumentOnPrintProcessor(HANDLE handle, LPWSTR) {
    OpenJob* job = JobOf(handle);
    if (!job) return FALSE;
    // A raw job is printed as it was spooled: there is nothing to change.
    return job->cancelled ? FALSE : TRUE;
}

PROCESSOR_EXPORT BOOL ControlPrintProcessor(HANDLE handle, DWORD command) {
    OpenJob* job = JobOf(handle);
    if (!job) return FALSE;
    switch (command) {
        case JOB_CONTROL_PAUSE:
            job->paused = true;
            return TRUE;
        case JOB_CONTROL_RESUME:
            job->paused = false;
            return TRUE;
        case JOB_CONTROL_CANCEL:
            job->cancelled = true;
            return TRUE;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

PROCESSOR_EXPORT BOOL ClosePrintProcessor(HANDLE handle) {
    OpenJob* job = JobOf(handle);
    if (!job) return FALSE;
    job->magic = 0;
    delete job;
    return TRUE;
}
