/*
 * Builds, loads, upgrades and saves the printer-wide record kept in the printer's data store.
 * Loading turns the stored block into a record, falls back to fresh defaults when the block is
 * absent or too short, and renews the option selections when the description's checksum differs.
 * Rebasing loads that way, brings an old record to the current layout and hands it to the save.
 * The save first writes the values derived from the record and the defaults data file, then the
 * record itself, whose result it returns.
 */
#include "config/printer_data.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "config/accessory_values.h"
#include "config/config_files.h"
#include "config/defaults_number.h"
#include "config/locale_family.h"
#include "config/printer_settings.h"
#include "config/printer_values.h"
#include "config/spooler_info.h"
#include "config/trays.h"
#include "platform/text.h"
#include "settings/default_settings.h"
#include "settings/settings_copy.h"

using namespace basics;
using namespace settings;

namespace config {

namespace {

void ResetSelections(PrinterData& r, const DescriptionFacts& d) {
    r.ppdChecksum = d.ppdChecksum;
    // The count is capped at the 64 bytes the record has for selections, so 70 installable
    // features are stored as 64; the copy below takes the whole array whatever the count.
    r.optionCount = std::min<WORD>(d.installableFeatureCount, sizeof r.optionSelections);
    std::memcpy(r.optionSelections, d.installableDefaults, sizeof r.optionSelections);
}

// The printer's default settings of this driver, or the defaults for its description.
std::unique_ptr<DriverDevmode> SettingsForSave(HANDLE printer, const DescriptionFacts& d) {
    auto settings = std::make_unique<DriverDevmode>();
    auto info = GetPrinterInfo2(printer);
    if (!info) {
        return nullptr;
    }
    const DEVMODEW* stored = info->pDevMode;
    // Both sizes must match exactly, because the copy takes a whole DriverDevmode out of the
    // spooler's block; anything else falls through to freshly built defaults.
    if (stored && IsDriverSettings(stored) && stored->dmSize == kPublicSize &&
        stored->dmDriverExtra == kPrivateSize) {
        std::memcpy(settings.get(), stored, sizeof(DriverDevmode));
        return settings;
    }
    BuildDefaultSettings(*settings, ppdui::WideView(info->pDriverName), d, UserLocaleIsMetric(),
                         printer);
    return settings;
}

std::u16string ReadDefaultsText(const WCHAR* key, const std::u16string& file) {
    WCHAR text[129] = {};
    const DWORD n = GetPrivateProfileStringW(kDefaultsSection, key, u"", text, 129, file.c_str());
    return std::u16string(text, std::min<DWORD>(n, 128));
}

}  // namespace

PrinterData DefaultPrinterData(HANDLE printer, const DescriptionFacts& d) {
    PrinterData r{};
    r.version = kPrinterDataVersion;
    r.size = kPrinterDataSize;
    r.freeMemory = d.firstVmBytes;
    r.languageIndex = 0;
    r.jobTimeout = d.jobTimeout;
    r.waitTimeout = d.waitTimeout;
    ResetSelections(r, d);

    DWORD value = 0;
    if (ReadPrinterDword(printer, u"FreeMem", value)) {
        // The stored value is in kilobytes and is widened before multiplying, so the comparison
        // sees the full product: 50 gives 51200 and is raised to 102400, while 8192 gives 8388608.
        const unsigned long long bytes = static_cast<unsigned long long>(value) * 1024;
        r.freeMemory = bytes <= kMinimumFreeMemory ? kMinimumFreeMemory : static_cast<DWORD>(bytes);
    }
    if (ReadPrinterDword(printer, u"PrinterHT", value) && value != 0) {
        r.flags |= kPrinterDataHalftone;
    }
    const auto country = UserCountryCode();
    // A country that cannot be read leaves the flag clear, the same as a letter-paper one.
    if (country && !IsLetterCountry(*country)) {
        r.flags |= kPrinterDataMetricCountry;
    }
    if (GetACP() != 1252) {
        r.flags |= kPrinterDataNot1252;
    }
    return r;
}

std::optional<PrinterData> PrinterDataFromBlock(std::span<const BYTE> block) {
    // Only the stored bytes are taken; whatever an older, shorter record lacks
    // reads as zero.
    if (block.size() < offsetof(PrinterData, flags)) {
        // Fewer than 4 bytes cannot hold the version and size words that precede flags.
        return std::nullopt;
    }
    PrinterData r{};
    std::memcpy(&r, block.data(), std::min(block.size(), sizeof r));
    return r;
}

PrinterData LoadPrinterData(HANDLE printer, const DescriptionFacts& d) {
    auto block = ReadPrinterBlock(printer, PrinterBlock::PrinterData);
    std::optional<PrinterData> stored;
    if (block) {
        stored = PrinterDataFromBlock(*block);
    }
    if (!stored) {
        return DefaultPrinterData(printer, d);
    }
    // Only the selections depend on the description's option list; memory, timeouts and flags stay
    // as stored.
    if (stored->ppdChecksum != d.ppdChecksum) {
        ResetSelections(*stored, d);
    }
    return *stored;
}

bool SavePrinterConfiguration(HANDLE printer, const DescriptionFacts& d, const PrinterData& record,
                              DWORD size) {
    SetPrinterDword(printer, u"FreeMem", record.freeMemory >> 10);
    // Moves the halftone bit, 0x02, down to 0 or 1. The value is written as four binary bytes,
    // which the DWORD read in DefaultPrinterData accepts because it ignores the type.
    const DWORD halftone = (record.flags >> 1) & 1;
    SetPrinterValue(printer, u"PrinterHT", REG_BINARY, &halftone, sizeof halftone);

    if (auto settings = SettingsForSave(printer, d)) {
        const std::u16string file = DefaultsFilePath();
        PrivateDevmode& p = settings->priv;
        const std::u16string accessories = ReadDefaultsText(u"Accessories", file);
        if (!accessories.empty()) {
            const AccessoryDefaults bits = ParseAccessoryDefaults(accessories);
            // The low half is masked so that its upper bits cannot spill into the high half: low 5
            // and high 1 pack to 0x00010005.
            const DWORD packed =
                (static_cast<DWORD>(bits.high) << 16) | (static_cast<DWORD>(bits.low) & 0xFFFF);
            // The settings are a local copy, so the new options and trays reach the printer only
            // through WriteAccessoryValues, and only once DEFACC has been written.
            if (WritePrinterDword(printer, u"DEFACC", packed)) {
                p.installedOptions = static_cast<WORD>(bits.low);
                p.installedOptionsHigh = static_cast<WORD>(bits.high);
                InstallTraysForDefaults(p);
                WriteAccessoryValues(printer, p);
            }
        }
        const UINT memory =
            GetPrivateProfileIntW(kDefaultsSection, u"PrinterMemory", 0, file.c_str());
        if (memory != 0 && WritePrinterDword(printer, u"RAM", memory)) {
            WritePrinterDword(printer, u"DEFRAM", memory);
        }
        const UINT support =
            GetPrivateProfileIntW(kDefaultsSection, u"VantageCenter", 1, file.c_str());
        // A missing key reads as 1, so both a missing key and an explicit 1 leave the printer
        // value untouched.
        if (support != 1) {
            WritePrinterDword(printer, u"CSC", support);
        }
        const UINT update = GetPrivateProfileIntW(kDefaultsSection, u"WebUpdate", 1, file.c_str());
        if (update != 1) {
            WritePrinterDword(printer, u"WU", update);
        }
    }
    return WritePrinterBlock(printer, PrinterBlock::PrinterData, &record, size);
}

bool RebasePrinterData(HANDLE printer, const DescriptionFacts& d) {
    PrinterData loaded = LoadPrinterData(printer, d);
    PrinterData record = loaded;
    if (loaded.version <= 320) {
        // Starting from zeros and copying no more than the record's own stated size keeps bytes
        // beyond an older, shorter layout at zero.
        record = PrinterData{};
        std::memcpy(&record, &loaded, std::min<std::size_t>(loaded.size, sizeof record));
        record.version = kPrinterDataVersion;
        record.size = kPrinterDataSize;
    }
    record.languageIndex = 0;
    SavePrinterConfiguration(printer, d, record, sizeof record);
    return true;
}

}  // namespace config
