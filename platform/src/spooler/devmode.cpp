#include "platform/devmode.h"
#include "internal/last_error.h"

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
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    if (DevmodeSize < kSizeFieldsEnd) {
        return platform::FailWith(ERROR_INSUFFICIENT_BUFFER);
    }
    WORD size = 0;
    WORD extra = 0;
    std::memcpy(&size, reinterpret_cast<unsigned char*>(pDevmode) + offsetof(DEVMODEW, dmSize),
                sizeof size);
    std::memcpy(&extra,
                reinterpret_cast<unsigned char*>(pDevmode) + offsetof(DEVMODEW, dmDriverExtra),
                sizeof extra);
    if (size < kDevmodeOldestSize || size % 2 != 0) {
        return platform::FailWith(ERROR_INVALID_DATA);
    }
    if (std::size_t{size} + extra > DevmodeSize) {
        return platform::FailWith(ERROR_INSUFFICIENT_BUFFER);
    }
    // Minor faults are mended: names without their terminating zero get one.
    TerminateName(pDevmode, offsetof(DEVMODEW, dmDeviceName), CCHDEVICENAME);
    TerminateName(pDevmode, offsetof(DEVMODEW, dmFormName), CCHFORMNAME);
    return TRUE;
}
