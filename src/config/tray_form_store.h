// The tray-to-form table as stored in the printer data.
#pragma once

#include <optional>
#include <vector>

#include "basics/platform_records.h"

namespace config {

// The stored table when it is in the current layout and well formed.
class TrayFormTableBlock {
  public:
    explicit TrayFormTableBlock(std::vector<BYTE> block) : block_(std::move(block)) {}
    // The first entry for NextTrayFormEntry.
    const WCHAR* entries() const;

  private:
    std::vector<BYTE> block_;
};
std::optional<TrayFormTableBlock> ReadTrayFormTable(HANDLE printer);

// Converts a stored table of the older layout at upgrade; false when the stored
// table cannot be walked cleanly (it is then left as it was).
bool ConvertTrayFormTable(HANDLE printer);

}  // namespace config
