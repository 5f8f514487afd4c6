#include "platform/devmode.h"

#include <cstring>

#include "platform/error.h"

namespace {

// The bytes needed to read dmSize and dmDriverExtra.
constexpr std::size_t kSizeFieldsEnd = offsetof(DEVMODEW, dmDriverExtra) + sizeof(WORD);

// Terminates a name field of `count` characters at byte `offset` when the record's
// public part holds the whole field.
void TerminateName(DEVMODEW* dm, std::size_t offset, std::size_t count) {
    if (dm->dmSize < offset + count * sizeof(WCHAR)) return;
    auto* bytes = reinterpret_cast<unsigned char*>(dm);
    for (std::size_t i = 0; i < count; ++i) {
        WCHAR c;
        std::memcpy(&c, bytes + offset + i * sizeof(WCHAR), sizeof c);
        if (c == 0) return;
    }
    const WCHAR zero = 0;
    std::memcpy(bytes + offset + (count - 1) * sizeof(WCHAR), &zero, sizeof zero);
}

}  // namespace

extern "C" BOOL IsValidDevmodeW(DEVMODEW* pDevmode, SIZE_T DevmodeSize) {
    if (!pDevmode) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (DevmodeSize < kSizeFieldsEnd) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    WORD size = 0;
    WORD extra = 0;
    std::memcpy(&size, reinterpret_cast<unsigned char*>(pDevmode) + offsetof(DEVMODEW, dmSize),
                sizeof size);
    std::memcpy(&extra,
                reinterpret_cast<unsigned char*>(pDevmode) + offsetof(DEVMODEW, dmDriverExtra),
                sizeof extra);
    if (size < kDevmodeOldestSize || size % 2 != 0) {
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
    }
    if (std::size_t{size} + extra > DevmodeSize) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    // Minor faults are mended: names without their terminating zero get one.
    TerminateName(pDevmode, offsetof(DEVMODEW, dmDeviceName), CCHDEVICENAME);
    TerminateName(pDevmode, offsetof(DEVMODEW, dmFormName), CCHFORMNAME);
    return TRUE;
}
