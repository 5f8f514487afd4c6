// Settings records of any shape, as callers and documents hand them in: the platform's
// validity check first, then the merge, the conversions and the print-time check of
// a printer installed from the demo PPD. Nothing may read outside the record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/printer_settings.h"
#include "core/shared_description.h"
#include "entry/print_check.h"
#include "entry/settings_entry_points.h"
#include "platform/machine.h"
#include "platform/spooler.h"
#include "platform/spooler_admin.h"
#include "settings/merge_settings.h"

using namespace settings;
using namespace config;
using namespace core;
using namespace entry;

namespace {

HANDLE gPrinter = nullptr;
DescriptionFacts* gFacts = nullptr;

// A machine with one printer whose driver's data file is the demo PPD.
bool InstallPrinter() {
    char folder[] = "/tmp/ppdui-fuzz-XXXXXX";
    if (!mkdtemp(folder)) return false;
    ppdui::SetMachineRoot(folder);
    ppdui::SetMachineSetting("admin", "yes");
    WCHAR dir[MAX_PATH];
    DWORD needed = 0;
    if (!GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<LPBYTE>(dir), sizeof dir,
                                    &needed))
        return false;
    std::filesystem::path target = ppdui::HostPathOf(std::u16string(dir) + u"\\3");
    std::filesystem::create_directories(target);
    std::filesystem::copy_file(PPDUI_SOURCE_DIR "/host/demo/CV7350.PPD", target / "CV7350.PPD");
    std::u16string driver = u"Demo", data = u"CV7350.PPD";
    DRIVER_INFO_3W info{};
    info.cVersion = 3;
    info.pName = driver.data();
    info.pDataFile = data.data();
    if (!AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&info))) return false;
    std::u16string name = u"P", port = u"USB001", processor = u"winprint";
    PRINTER_INFO_2W p{};
    p.pPrinterName = name.data();
    p.pPortName = port.data();
    p.pDriverName = driver.data();
    p.pPrintProcessor = processor.data();
    HANDLE added = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&p));
    if (!added) return false;
    ClosePrinter(added);
    return OpenPrinterW(u"P", &gPrinter, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!InstallPrinter()) std::abort();
    description::PackedDescription* d = AcquireDescription(gPrinter, 1);
    if (!d) std::abort();
    gFacts = new DescriptionFacts(ReadDescriptionFacts(*d));
    ReleaseDescription(d);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The record in a block of exactly its size, so any read past it is caught.
    std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[size ? size : 1]);
    std::memcpy(block.get(), data, size);
    auto* record = reinterpret_cast<DEVMODEW*>(block.get());
    if (!IsValidDevmodeW(record, size)) return 0;

    auto current = std::make_unique<DriverDevmode>();
    BuildDefaultSettings(*current, u"Demo", *gFacts, false, gPrinter);
    MergeSettings(*current, record, *gFacts, gPrinter);

    auto output = std::make_unique<DriverDevmode>();
    LONG needed = sizeof(DriverDevmode);
    std::memcpy(output.get(), current.get(), sizeof(DriverDevmode));
    ConvertDevMode(u"P", record, &output->dm, &needed, CDM_CONVERT);
    needed = sizeof(DriverDevmode);
    ConvertDevMode(u"P", record, &output->dm, &needed, CDM_CONVERT351);

    WCHAR message[64];
    DEVQUERYPRINT_INFO query{sizeof query, 1, gPrinter, record, message, 64, 0};
    QueryPrint(query);
    return 0;
}
