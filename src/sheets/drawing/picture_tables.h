// Which of the module's bitmaps a picture of the pages shows for given settings.
// Each function answers a bitmap id, or 0 when the picture shows no bitmap.
#pragma once

#include <vector>

#include "settings/driver_devmode.h"

namespace sheets {

// The three places the printer picture appears.
enum class PrinterVariant { kBasic, kDestination, kAccessories };

int PagePictureId(const settings::DriverDevmode& settings);
int CopiesPictureId(const settings::DriverDevmode& settings);
int QualityPictureId(const settings::DriverDevmode& settings);
int DuplexPictureId(const settings::DriverDevmode& settings);

// The page bitmap of the page-setting preview for a sheet of that shape.
int PreviewPageId(bool upright, BYTE printEffects);

// The printer picture: its base bitmap first, then every overlay in drawing order.
std::vector<int> PrinterPictureIds(const settings::DriverDevmode& settings, PrinterVariant variant);

}  // namespace sheets
