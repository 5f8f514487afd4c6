// The document events: the job's settings at device-context creation, and the idle
// time history at the start and end of every document.
#include <cstring>

#include "events/entry_points.h"
#include "events/job_intervals.h"
#include "events/macro_lists.h"
#include "events/status_monitor.h"
#include "platform/driver_events.h"
#include "settings/private_devmode.h"

using namespace basics;
using namespace settings;
using namespace events;

namespace {

constexpr WORD kAutomaticSleep = 0;

// A device context is about to be created with the caller's settings: an automatic
// sleep time is computed into the record itself, which the job then prints with;
// the status monitor and the macro lists follow the settings.
void PrepareDeviceContext(HANDLE printer, ULONG inputSize, const void* input, ULONG outputSize,
                          void* output) {
    if (!input || inputSize < sizeof(DOCEVENT_CREATEDCPRE)) return;
    DOCEVENT_CREATEDCPRE request;
    std::memcpy(&request, input, sizeof request);
    DEVMODEW* record = request.pdm;
    if (!record || record->dmDriverExtra < sizeof(PrivateDevmode)) return;
    BYTE* privateBytes = reinterpret_cast<BYTE*>(record) + record->dmSize;
    PrivateDevmode settings;
    std::memcpy(&settings, privateBytes, sizeof settings);
    if (settings.signature != kPrivateSignature) return;
    if (settings.sleepMode == kAutomaticSleep) {
        UpdateJobIntervals(printer, &settings, JobMoment::Start);
        std::memcpy(privateBytes + offsetof(PrivateDevmode, autoSleepTime), &settings.autoSleepTime,
                    sizeof settings.autoSleepTime);
        std::memcpy(privateBytes + offsetof(PrivateDevmode, jobInterval), &settings.jobInterval,
                    sizeof settings.jobInterval);
        if (output && outputSize >= sizeof(DEVMODEW*)) std::memcpy(output, &record, sizeof record);
    }
    LaunchStatusMonitor(printer, settings);
    RecordMacro(settings);
}

}  // namespace

extern "C" PPDUI_EXPORT int DrvDocumentEvent(HANDLE printer, HDC, int event, ULONG inputSize,
                                             PVOID input, ULONG outputSize, PVOID output) {
    switch (event) {
        case DOCUMENTEVENT_CREATEDCPRE:
            PrepareDeviceContext(printer, inputSize, input, outputSize, output);
            break;
        case DOCUMENTEVENT_STARTDOC:
            UpdateJobIntervals(printer, nullptr, JobMoment::Start);
            break;
        case DOCUMENTEVENT_ENDDOC:
            UpdateJobIntervals(printer, nullptr, JobMoment::End);
            break;
        default:
            break;
    }
    return DOCUMENTEVENT_SUCCESS;
}
