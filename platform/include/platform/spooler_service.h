// The spooler service's calls a driver makes while the spooler runs it on behalf of
// a client: dropping the client's identity for the spooler's own and taking it back.
// They are exported by the built-in library "spoolss.dll"; drivers look them up by
// name with LoadLibraryW and GetProcAddress.
#pragma once

#include "platform/types.h"

extern "C" {
// Stops impersonating the client; returns the client's token (null on failure).
HANDLE RevertToPrinterSelf();
// Impersonates the client of the token again and closes the token.
BOOL ImpersonatePrinterClient(HANDLE hToken);
}

namespace ppdui {
// How many client tokens of this thread are out (reverted and not yet given back):
// a helper of this platform for tests.
int RevertedPrinterClients();
}  // namespace ppdui
