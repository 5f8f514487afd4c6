// The job-interval history of a printer: port and server from the spooler, the
// table in the printer data value "JIT".
#include <vector>

#include "config/printer_values.h"
#include "config/spooler_info.h"
#include "events/job_intervals.h"
#include "platform/codepage.h"
#include "platform/spooler.h"
#include "platform/time.h"
#include "settings/private_devmode.h"

using namespace basics;
using namespace settings;
using namespace config;

namespace events {

namespace {

constexpr WCHAR kJobTableValue[] = u"JIT";
constexpr WORD kNetworkPrinter = 0x8000;
constexpr int kPortBytes = 128;

bool IsNetworkPath(const WCHAR* name) {
    return name && ((name[0] == u'\\' && name[1] == u'\\') || (name[0] == u'/' && name[1] == u'/'));
}

// The stored table; empty when there is none or it cannot be read.
std::vector<BYTE> ReadJobTable(HANDLE printer) {
    DWORD type = 0;
    DWORD needed = 0;
    const DWORD status = GetPrinterDataW(printer, kJobTableValue, &type, nullptr, 0, &needed);
    if ((status != ERROR_MORE_DATA && status != ERROR_SUCCESS) || needed == 0) return {};
    std::vector<BYTE> table(needed);
    if (GetPrinterDataW(printer, kJobTableValue, &type, table.data(), needed, &needed) !=
        ERROR_SUCCESS)
        return {};
    table.resize(needed);
    return table;
}

}  // namespace

void UpdateJobIntervals(HANDLE printer, PrivateDevmode* settings, JobMoment when) {
    auto info = GetPrinterInfo2(printer);
    if (!info) return;
    char port[kPortBytes + 1] = {};
    if (info->pPortName)
        WideCharToMultiByte(CP_ACP, 0, info->pPortName, -1, port, kPortBytes, nullptr, nullptr);
    const bool remote = info->pServerName && info->pServerName[0];
    if (remote && !settings) return;
    const bool network = IsNetworkPath(info->pPortName) || IsNetworkPath(info->pServerName);

    const std::vector<BYTE> table = ReadJobTable(printer);
    SYSTEMTIME now;
    GetLocalTime(&now);
    auto changed = UpdateJobTable(table, port, now, settings, when);
    if (changed)
        WritePrinterValue(printer, kJobTableValue, REG_BINARY, changed->data(),
                          static_cast<DWORD>(changed->size()));
    if (settings) {
        if (network)
            settings->autoSleepTime |= kNetworkPrinter;
        else
            settings->autoSleepTime &= static_cast<WORD>(~kNetworkPrinter);
    }
}

}  // namespace events
