// Handing a finished job to the server queue its printer's port names.
#pragma once

#include <cstdint>
#include <string>

namespace platform::spooler {

// Sends the kept job's bytes to its printer's server queue and keeps the server's
// job id and state, or the reason it did not take the job (then the job waits);
// false with that reason in `error`. Waits no longer than the hand-over's deadline.
bool HandOverJob(std::uint32_t id, std::string& error);

}  // namespace platform::spooler
