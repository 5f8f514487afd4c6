#include "events/driver_paths.h"

#include "platform/spooler.h"

std::u16string DriverDirectory() {
    WCHAR directory[MAX_PATH + 1] = {};
    DWORD needed = 0;
    if (!GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<LPBYTE>(directory),
                                    sizeof directory - sizeof(WCHAR), &needed))
        return {};
    return std::u16string(directory);
}

std::u16string DriverSubfolderFile(std::u16string_view name) {
    std::u16string path = DriverDirectory();
    path += u"\\3\\";
    path += name;
    return path;
}
