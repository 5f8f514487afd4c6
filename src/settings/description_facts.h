// What the settings rules read from a printer description, gathered once so that
// the rules themselves are plain functions of numbers.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

namespace settings {

// One option of the PageSize or Paper feature.
struct PaperFacts {
    std::string keyword;      // 8-bit, system code page
    std::string translation;  // empty when none
    LONG width = 0;           // Fixed points; PageSize only
    LONG height = 0;
    int code = 0;  // PageSize: the paper code of its keyword; Paper: its invocation's number
};

struct DescriptionFacts {
    SHORT defaultBin = 7;           // bin code of the default input slot
    SHORT defaultResolution = 300;  // dots per inch
    std::vector<int> resolutions;   // leading numbers of the Resolution options
    bool colorDevice = false;
    bool duplexHasOptions = false;
    bool collateTrueInvocation = false;  // the Collate option "True" has code
    DWORD printerCaps = 0;
    bool landscapeMinus90 = false;
    DWORD languageLevel = 1;
    WORD ppdChecksum = 0;
    WORD documentFeatureCount = 0;
    BYTE documentDefaults[64] = {};
    WORD sleepTime = 1;  // the second number of the sleep-mode list
    DWORD defaultSwitches = 0x37;
    bool showBiasVolt = false;
    bool compMode1028 = false;
    // Numeric defaults of the plain-number features (0 when absent; TTMODE 0xFFFF).
    SHORT multiplePage = 0;
    SHORT tonerSaveMode = 0;
    SHORT mediaType = 0;
    SHORT hrc = 0;
    SHORT pageProtect = 0;
    SHORT graphicsMode = 0;
    WORD ttMode = 0xFFFF;
    SHORT biasVolt = 0;

    // Printer-wide record.
    DWORD firstVmBytes = 0;  // memory of the first VMOption option, 0 without one
    DWORD jobTimeout = 0;
    DWORD waitTimeout = 240;
    WORD installableFeatureCount = 0;
    BYTE installableDefaults[64] = {};  // selections with constraints resolved

    // Paper sizes.
    bool hasPageSize = false;
    std::vector<PaperFacts> pageSizes;
    bool hasPaper = false;
    std::vector<PaperFacts> papers;

    bool HasResolution(int dpi) const {
        for (int r : resolutions) {
            if (r == dpi) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace settings
