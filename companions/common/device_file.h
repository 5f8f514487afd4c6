// The simulated printer the detection tool stand-in answers from: one profile file
// per printer, "C:\Devices\<printer>.ini", written by `ppdui device set`. Its
// sections are those of the tool's answers ("INTRAY", "OUTTRAY", "DX", "STORAGE",
// "STORAGECONFIG", "INTRAYCONFIG"), "MACROCONFIG" with the stored macros (ID =
// name), and "Device" with "Model" (the model it reports), "Delay" (milliseconds
// before it answers) and "Answer" ("no": it never answers).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace companion {

inline constexpr WCHAR kDeviceFolder[] = u"C:\\Devices";
inline constexpr WCHAR kDeviceSection[] = u"Device";
inline constexpr WCHAR kDefaultModel[] = u"Corvale KP-7350 series";

// The sections of the option answer, in the order the tool writes them.
inline constexpr const WCHAR* kOptionSections[] = {u"INTRAY",  u"OUTTRAY",       u"DX",
                                                   u"STORAGE", u"STORAGECONFIG", u"INTRAYCONFIG"};

// The device file of a printer: characters a file name cannot hold become "_".
std::u16string DeviceFilePath(std::u16string_view printerName);

// Keys of a section of a profile file, and a value.
std::vector<std::u16string> SectionKeys(const std::u16string& file, const WCHAR* section);
std::u16string SectionValue(const std::u16string& file, const WCHAR* section,
                            const std::u16string& key);

}  // namespace companion
