// What the printer events keep in order beside the printer itself: the language of
// the print processor's spooler program, the obsolete processor key, the watermark
// store and the help folder of the Quick Print Setup program.
#pragma once

#include <string>

#include "platform/types.h"

namespace events {

inline constexpr WCHAR kProcessorSettingsFile[] = u"KVPP2KA.INI";

// "SplLang" in the sections "ZUDIR00A" and "Kvspl97a" of "KVPP2KA.INI": resource
// string 4300, or "1033" when there is none.
void RegisterSpoolerLanguage();
std::u16string SpoolerLanguage();

// Deletes "ksplproc" below "SOFTWARE\corvale".
void DeleteObsoleteProcessorKey();

// Merges the shared watermarks into the user's store; with no watermark defined the
// printer's "Current" key goes.
void TidyWatermarkStore(const WCHAR* printerName);

// "ROZIZADO.HLP" below "Software\Microsoft\Windows\Help": the driver folder's "3".
void RegisterHelpFolder();

}  // namespace events
