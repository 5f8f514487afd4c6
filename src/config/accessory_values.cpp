#include "config/accessory_values.h"

#include "config/printer_values.h"
#include "config/trays.h"

using namespace basics;
using namespace settings;

namespace config {

namespace {

// The tray values in the order they are read and written, and where each lives.
enum class TrayMember { Paper, TrayId, DefaultSource };
struct TrayValue {
    const WCHAR* name;
    int slot;
    TrayMember member;
};
constexpr TrayValue kTrayValues[] = {
    {u"Tray1", 0, TrayMember::Paper},
    {u"Tray2", 1, TrayMember::Paper},
    {u"UNDEFTray", 0, TrayMember::DefaultSource},
    {u"Tray3", 2, TrayMember::Paper},
    {u"Tray4", 3, TrayMember::Paper},
    {u"TF1", 4, TrayMember::Paper},
    {u"TF2", 5, TrayMember::Paper},
    {u"TF3", 6, TrayMember::Paper},
    {u"TF4", 7, TrayMember::Paper},
    {u"TF5", 8, TrayMember::Paper},
    {u"TF6", 9, TrayMember::Paper},
    {u"TF7", 10, TrayMember::Paper},
    {u"Tray1ID", 0, TrayMember::TrayId},
    {u"Tray2ID", 1, TrayMember::TrayId},
    {u"Tray3ID", 2, TrayMember::TrayId},
    {u"Tray4ID", 3, TrayMember::TrayId},
    {u"MPTray", kMpTraySlot, TrayMember::Paper},
};

DWORD Get(const PrivateDevmode& p, const TrayValue& v) {
    switch (v.member) {
        case TrayMember::Paper:
            return static_cast<DWORD>(p.trays[v.slot].paperCode);
        case TrayMember::TrayId:
            return static_cast<DWORD>(p.trays[v.slot].trayId);
        case TrayMember::DefaultSource:
            break;
    }
    return p.defaultSource;
}

void Put(PrivateDevmode& p, const TrayValue& v, DWORD value) {
    switch (v.member) {
        case TrayMember::Paper:
            p.trays[v.slot].paperCode = static_cast<LONG>(value);
            break;
        case TrayMember::TrayId:
            p.trays[v.slot].trayId = static_cast<LONG>(value);
            break;
        case TrayMember::DefaultSource:
            p.defaultSource = value;
            break;
    }
}

}  // namespace

void ReadAccessoryValues(HANDLE printer, PrivateDevmode& p) {
    DWORD value = 0;
    if (ReadPrinterDword(printer, u"ACC", value)) {
        p.installedOptions = static_cast<WORD>(value & 0xFFFF);
        p.installedOptionsHigh = static_cast<WORD>(value >> 16);
        p.mailboxBins = MailboxBinsFor(value, ModelFamily(p));
    }
    if (ReadPrinterDword(printer, u"RAM", value)) {
        p.memorySize = static_cast<WORD>(value & 0xFFFF);
    }
    if (p.installedOptions & kOptionStorageDevices) {
        p.storageFlags |= kCollateCapable;
    } else {
        p.storageFlags &= static_cast<BYTE>(~kCollateCapable);
    }
    for (const TrayValue& v : kTrayValues) {
        if (ReadPrinterDword(printer, v.name, value)) {
            Put(p, v, value);
        }
    }
}

void WriteAccessoryValues(HANDLE printer, const PrivateDevmode& p) {
    WritePrinterDword(printer, u"ACC",
                      (static_cast<DWORD>(p.installedOptionsHigh) << 16) | p.installedOptions);
    WritePrinterDword(printer, u"RAM", p.memorySize);
    for (const TrayValue& v : kTrayValues) {
        WritePrinterDword(printer, v.name, Get(p, v));
    }
}

}  // namespace config
