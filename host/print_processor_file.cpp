#include "print_processor_file.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "command.h"
#include "file_replace.h"
#include "platform/spooler.h"
#include "platform/spooler_admin.h"
#include "platform/text.h"
#include "spooler_util.h"

namespace host {

void InstallPrintProcessorFile() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) throw Failure{"cannot find the folder of this program"};
    const std::filesystem::path from = self.parent_path().parent_path() / "lib" / "KVPP2KA.DLL";
    if (!std::filesystem::is_regular_file(from, ec))
        throw Failure{"the print processor '" + from.string() + "' is missing; build it first"};
    WCHAR dir[MAX_PATH] = {};
    DWORD needed = 0;
    if (!GetPrintProcessorDirectoryW(nullptr, nullptr, 1, reinterpret_cast<LPBYTE>(dir), sizeof dir,
                                     &needed))
        throw Failure{"the print-processor folder cannot be had"};
    const std::filesystem::path folder = ppdui::HostPathOf(dir);
    std::filesystem::create_directories(folder, ec);
    const std::string error = InstallCopy(from, folder / "KVPP2KA.DLL");
    if (!error.empty())
        throw Failure{"cannot install the print processor into the print-processor folder: " +
                      error};
}

void KeepPrintProcessor(const std::string& name, const std::string& processor) {
    Printer printer(name, PRINTER_ALL_ACCESS);
    const auto block = ReadPrinterInfo2(printer.get());
    if (!block) throw Failure{SpoolerError(GetLastError(), name)};
    auto* info = reinterpret_cast<PRINTER_INFO_2W*>(block.get());
    std::u16string wanted = ppdui::ToUtf16(processor);
    if (info->pPrintProcessor &&
        ppdui::EqualsNoCase(ppdui::WideView(info->pPrintProcessor), wanted))
        return;
    info->pPrintProcessor = wanted.data();
    if (!SetPrinterW(printer.get(), 2, reinterpret_cast<LPBYTE>(info), 0))
        throw Failure{SpoolerError(GetLastError(), name)};
}

}  // namespace host
