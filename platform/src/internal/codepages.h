// The 8-bit code pages as tables: what each byte or byte pair means in UTF-16
// and which bytes each UTF-16 unit becomes.
#pragma once

#include <array>
#include <vector>

#include "platform/types.h"

namespace platform::codepage {

struct Table {
    UINT id = 0;
    std::array<char16_t, 256> single{};  // meaning of a byte that is not a lead byte
    std::array<bool, 256> defined{};     // whether a single byte has a meaning
    std::array<bool, 256> lead{};        // lead bytes of double-byte characters
    std::vector<char16_t> pair;          // lead << 8 | trail -> unit, 0 = undefined
    std::vector<std::uint16_t> encode;   // unit -> byte (< 0x100) or byte pair, 0 = none;
                                         // units past its end have none
    char16_t undefinedUnit = 0xFFFD;     // what an undefined sequence becomes
};

// The table of code page 1252 or 932 (built on first use), or null.
const Table* TableOf(UINT codePage);
// The machine's code page (the "codepage" setting), read once per change.
UINT MachineCodePage();
// CP_ACP and CP_THREAD_ACP resolve to the machine's code page.
UINT ResolveCodePage(UINT codePage);

}  // namespace platform::codepage
