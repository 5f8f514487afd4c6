// Failing the platform's way: the calling thread's last error is set and the call
// gives the value by which it reports failure.
#pragma once

#include "platform/error.h"
#include "platform/types.h"

namespace platform {

// Sets the last error to code and returns failure: FALSE, 0, null or
// INVALID_HANDLE_VALUE, as the call documents.
template <typename T = BOOL>
T FailWith(DWORD code, T failure = T{}) {
    SetLastError(code);
    return failure;
}

// For the calls that return their error code as well as setting it.
inline DWORD FailWithCode(DWORD code) {
    SetLastError(code);
    return code;
}

}  // namespace platform
