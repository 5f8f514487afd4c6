// The built-in library "spoolss.dll": the spooler service's impersonation calls. A
// process of this platform runs as one user, so reverting to the spooler's identity
// changes nothing but the thread's record of tokens out; the token is a kernel
// handle that ImpersonatePrinterClient checks and closes.
#include <memory>

#include "internal/handles.h"
#include "internal/last_error.h"
#include "platform/builtin_libraries.h"
#include "platform/error.h"
#include "platform/spooler_service.h"

namespace {

struct ClientToken : platform::KernelObject {};

thread_local int tokensOut = 0;

}  // namespace

extern "C" HANDLE RevertToPrinterSelf() {
    HANDLE token = platform::AddHandle(std::make_shared<ClientToken>());
    ++tokensOut;
    return token;
}

extern "C" BOOL ImpersonatePrinterClient(HANDLE hToken) {
    if (!platform::LookupHandleOf<ClientToken>(hToken)) {
        return platform::FailWith(ERROR_INVALID_HANDLE);
    }
    platform::RemoveHandle(hToken);
    --tokensOut;
    return TRUE;
}

namespace ppdui {
int RevertedPrinterClients() {
    return tokensOut;
}
}  // namespace ppdui

namespace {
const ppdui::RegisterBuiltinExport kRevert{u"spoolss.dll", "RevertToPrinterSelf",
                                           reinterpret_cast<void*>(&RevertToPrinterSelf)};
const ppdui::RegisterBuiltinExport kImpersonate{u"spoolss.dll", "ImpersonatePrinterClient",
                                                reinterpret_cast<void*>(&ImpersonatePrinterClient)};
}  // namespace
