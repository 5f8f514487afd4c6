// The job-settings record of this driver: the platform's public settings record
// followed by the private part.
#pragma once

#include <cstddef>

#include "basics/platform_records.h"
#include "settings/private_devmode.h"

namespace settings {

struct DriverDevmode {
    DEVMODEW dm;
    PrivateDevmode priv;
};

static_assert(sizeof(DriverDevmode) == 2472);
static_assert(offsetof(DriverDevmode, priv) == 220);

constexpr WORD kDriverVersion = 321;
constexpr WORD kPublicSize = 220;
constexpr WORD kSpecVersion = 0x0401;
constexpr WORD kJobTicketOffsetInRecord = kPublicSize + kPrivateSize - kJobTicketSize;
static_assert(kJobTicketOffsetInRecord == 1476);

inline int ModelFamily(const DriverDevmode& settings) {
    return ModelFamily(settings.priv);
}

// Paper and bin codes the settings rules name.
constexpr SHORT kPaperLetter = 1;
constexpr SHORT kPaperExecutive = 7;
constexpr SHORT kPaperA4 = 9;
constexpr SHORT kPaperB5 = 34;
constexpr SHORT kPaperUser = 256;
constexpr SHORT kBinManual = 4;
constexpr SHORT kBinAuto = 7;
constexpr SHORT kBinMpTray = 258;

// The records are laid out with natural alignment: every field sits at an offset
// that is a multiple of its size, so no packing is needed and fields can be
// referenced directly.
static_assert(alignof(DriverDevmode) <= 4);

}  // namespace settings
