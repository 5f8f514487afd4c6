#include "sheets/support/maintenance_jobs.h"

namespace sheets {
namespace {

constexpr SpoolerCalls kPlatformSpooler{OpenPrinterW, StartDocPrinterW, StartPagePrinter,
                                        WritePrinter, EndPagePrinter,   EndDocPrinter,
                                        ClosePrinter};

}  // namespace

std::string MaintenanceJobBytes(std::string_view command) {
    std::string bytes =
        "\x1B"
        "E"
        "\x1B%-12345X@PJL EXECUTE ";
    bytes += command;
    bytes += "\r\n";
    return bytes;
}

const SpoolerCalls& PlatformSpooler() {
    return kPlatformSpooler;
}

bool SendMaintenanceJob(const WCHAR* printerName, std::string_view command,
                        const SpoolerCalls& spooler) {
    if (!printerName) return false;
    HANDLE printer = nullptr;
    if (!spooler.openPrinter(printerName, &printer, nullptr) || !printer) return false;

    std::u16string document = u"Maintenance_ink_pr";
    std::u16string datatype = u"RAW";
    DOC_INFO_1W info{document.data(), nullptr, datatype.data()};
    bool done = false;
    if (spooler.startDoc(printer, 1, reinterpret_cast<LPBYTE>(&info)) != 0) {
        if (spooler.startPage(printer)) {
            std::string bytes = MaintenanceJobBytes(command);
            const auto size = static_cast<DWORD>(bytes.size());
            DWORD written = 0;
            done = spooler.write(printer, bytes.data(), size, &written) && written == size;
            done = spooler.endPage(printer) && done;
        }
        done = spooler.endDoc(printer) && done;
    }
    return spooler.closePrinter(printer) && done;
}

}  // namespace sheets
