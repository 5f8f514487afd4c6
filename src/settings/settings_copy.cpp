/*
 * Copies settings between records whose public and private parts may differ in size. CopySettings
 * works from the target's header, which must therefore be filled in beforehand; TransferSettings
 * prepares that header from the caller's input and the current settings, then hands over to it.
 * The private part is found through each record's own dmSize, so the sizes must be right before
 * any private byte moves.
 */
#include "settings/settings_copy.h"

#include <algorithm>
#include <cstring>

using namespace basics;

namespace settings {

namespace {

// Every record carries at least the fields up to and including dmFields; a shorter
// public size cannot hold the sizes this code reads and restores.
constexpr WORD kHeaderSize = offsetof(DEVMODEW, dmFields) + sizeof(DWORD);

const BYTE* PrivateOf(const DEVMODEW* record) {
    return reinterpret_cast<const BYTE*>(record) + record->dmSize;
}
BYTE* PrivateOf(DEVMODEW* record) {
    return reinterpret_cast<BYTE*>(record) + record->dmSize;
}

}  // namespace

bool IsDriverSettings(const DEVMODEW* record) {
    return record && record->dmDriverVersion == kDriverVersion;
}

WORD RecognizedVersion(const DEVMODEW* record) {
    // A public size below 76 bytes does not reach the end of dmFields, so it is refused whatever
    // version the record claims.
    if (!record || record->dmSize < kHeaderSize) {
        return 0;
    }
    switch (record->dmSize) {
        case 188:
            return 0x0320;
        case 212:
            return 0x0400;
        case 220:
            return 0x0401;
        default:
            // For other sizes the record's own dmSpecVersion decides, so a zero there also means
            // not recognizable.
            return record->dmSpecVersion;
    }
}

int CopySettings(const DEVMODEW* source, DEVMODEW* target) {
    const WORD sourceVersion = RecognizedVersion(source);
    const WORD targetVersion = RecognizedVersion(target);
    if (sourceVersion == 0 || targetVersion == 0) {
        return -1;
    }
    // The public copy overwrites the target's header, so these values are kept and put back
    // afterwards.
    const WORD size = target->dmSize;
    const WORD extra = target->dmDriverExtra;
    const WORD driverVersion = target->dmDriverVersion;

    // Only the overlap is copied: from 220 to 188 public bytes, 188 move. A larger target keeps
    // its remaining bytes as they were.
    const std::size_t publicBytes = std::min(size, source->dmSize);
    std::memmove(target, source, publicBytes);
    target->dmSpecVersion = targetVersion;
    target->dmSize = size;
    target->dmDriverExtra = extra;
    target->dmDriverVersion = driverVersion;

    const std::size_t privateBytes = std::min(extra, source->dmDriverExtra);
    // dmSize must already be restored here. In the 220 to 188 case, private bytes are read at
    // offset 220 and written at 188.
    std::memmove(PrivateOf(target), PrivateOf(source), privateBytes);
    return static_cast<int>(publicBytes + privateBytes);
}

int TransferSettings(const DEVMODEW* current, const DEVMODEW* callerInput, DEVMODEW* callerOutput) {
    if (!current || !callerOutput) {
        return 0;
    }
    if (!callerInput) {
        // The output takes the full current size, so the caller must provide room for both parts.
        std::memmove(callerOutput, current,
                     static_cast<std::size_t>(current->dmSize) + current->dmDriverExtra);
        return 1;
    }
    // Read the caller's input fields first: input and output may be one record.
    const WORD inFormatVersion = callerInput->dmSpecVersion;
    const WORD inSize = callerInput->dmSize;
    const WORD inDriverVersion = callerInput->dmDriverVersion;
    const WORD inExtra = callerInput->dmDriverExtra;
    // The public size becomes the smaller of the two, with the version from the same record. The
    // private size and driver version are paired likewise below.
    if (inSize < current->dmSize) {
        callerOutput->dmSpecVersion = inFormatVersion;
        callerOutput->dmSize = inSize;
    } else {
        callerOutput->dmSpecVersion = current->dmSpecVersion;
        callerOutput->dmSize = current->dmSize;
    }
    if (inExtra < current->dmDriverExtra) {
        callerOutput->dmDriverVersion = inDriverVersion;
        callerOutput->dmDriverExtra = inExtra;
    } else {
        callerOutput->dmDriverVersion = current->dmDriverVersion;
        callerOutput->dmDriverExtra = current->dmDriverExtra;
    }
    return CopySettings(current, callerOutput) > 0 ? 1 : 0;
}

}  // namespace settings
