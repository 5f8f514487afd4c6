// GetDriveTypeW: the drives of the machine root are fixed drives (drive X: is the
// root's folder drive_x, when it exists); Z: is the host's own file system, which
// the platform serves like a network drive.
#include <sys/stat.h>

#include <string>

#include "internal/root.h"
#include "platform/files.h"
#include "platform/text.h"

extern "C" UINT GetDriveTypeW(LPCWSTR lpRootPathName) {
    std::u16string_view root = lpRootPathName ? ppdui::WideView(lpRootPathName) : u"C:\\";
    if (root.size() < 2 || root.size() > 3 || root[1] != u':' ||
        (root.size() == 3 && root[2] != u'\\' && root[2] != u'/'))
        return DRIVE_NO_ROOT_DIR;
    const char16_t letter = ppdui::FoldCase(root[0]);
    if (letter < u'A' || letter > u'Z') return DRIVE_NO_ROOT_DIR;
    if (letter == u'Z') return DRIVE_REMOTE;
    const std::filesystem::path folder =
        platform::RootPath() / (std::string("drive_") + static_cast<char>(letter - u'A' + 'a'));
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? DRIVE_FIXED
                                                                   : DRIVE_NO_ROOT_DIR;
}
