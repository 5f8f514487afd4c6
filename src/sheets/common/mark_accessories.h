// The marking operation the pages share after the printer's installed options or
// memory changed: it keeps the settings that follow from the options in step and
// raises the refresh bits the other pages answer when they next become active.
#pragma once

#include "settings/driver_devmode.h"

namespace sheets {

// Requests, combined with '|'.
constexpr BYTE kMarkSources = 0x01;       // the sources: both go to auto select
constexpr BYTE kMarkDuplex = 0x02;        // the Duplex group
constexpr BYTE kMarkMemory = 0x04;        // the printer memory shown by the Device Options
constexpr BYTE kMarkDestination = 0x08;   // the mailboxes and the destination
constexpr BYTE kMarkPaperTexts = 0x10;    // the Basic page's paper texts
constexpr BYTE kMarkOutputPapers = 0x20;  // the Advanced page's output-paper list

// The pendingRefresh bits the pages answer at activation.
constexpr BYTE kRefreshSources = 0x01;       // Basic page: source lists and printer picture
constexpr BYTE kRefreshDestination = 0x02;   // Advanced page: Destination group
constexpr BYTE kRefreshDuplex = 0x04;        // Advanced page: Duplex group
constexpr BYTE kRefreshMemory = 0x08;        // Advanced page: printer memory
constexpr BYTE kRefreshPaperTexts = 0x10;    // Basic page: paper texts
constexpr BYTE kRefreshOutputPapers = 0x20;  // Advanced page: output-paper list
constexpr BYTE kManualFeedSource = 0x40;     // not a request: a manual-feed source on family 2

// Sets collateCapable from the storage-device options, then does the requests.
void MarkAccessoriesChanged(settings::DriverDevmode& settings, BYTE requests);

}  // namespace sheets
