/*
 * Fills the icon order and the device-function order of the UiContext from numbered lists in a
 * profile file. Each reader first writes a complete built-in order and then lays the file's list
 * over it, so a missing or broken list leaves usable defaults. The language rule for the function
 * list runs last and therefore holds for both sources.
 */
#include "sheets/advanced/advanced_config.h"

#include "config/config_files.h"
#include "config/profile_text.h"
#include "sheets/advanced/advanced_frame.h"

using namespace core;

namespace sheets {
namespace {

constexpr int kMaxDeviceFunctions = 9;
constexpr int kStoredDeviceFunctions = 15;
constexpr WORD kBuiltInDeviceFunctionCount = 10;
constexpr WORD kTrueTypeFunction = 11;
constexpr WORD kDoubleByteLanguage = 11;

}  // namespace

// Values are gathered in `read` and copied only when the last key has been found, so a failure
// leaves `entries` and `count` as they were. `most` may not exceed the 16 slots of `read`, and
// `entries` needs room for `most` values.
bool ReadNumberedOrder(const std::u16string& file, const std::u16string& section, int most,
                       WORD* entries, WORD& count) {
    if (config::ProfileText(file, section, u"NUM").empty()) return false;
    const int number = config::ProfileInt(file, section, u"NUM", 0);
    if (number < 1 || number > most) return false;
    WORD read[16] = {};
    for (int i = 0; i < number; ++i) {
        const std::u16string key = config::DecimalText(i);
        // The text is tested first because ProfileInt would give 0 for a missing key, and 0 is
        // also a valid entry.
        if (config::ProfileText(file, section, key).empty()) return false;
        read[i] = static_cast<WORD>(config::ProfileInt(file, section, key, 0));
    }
    for (int i = 0; i < number; ++i)
        entries[i] = read[i];
    count = static_cast<WORD>(number);
    return true;
}

void ResetIconBar(UiContext& context) {
    for (WORD i = 0; i < 7; ++i)
        context.iconPages[i] = i;
    context.iconCount = kMaxIcons;
    context.currentIcon = 0;
}

void ReadIconBar(UiContext& context, const std::u16string& file) {
    ResetIconBar(context);
    WORD order[kMaxIcons] = {};
    WORD count = 0;
    if (!ReadNumberedOrder(file, u"ICONDLG", kMaxIcons, order, count)) return;
    for (WORD i = 0; i < count; ++i)
        context.iconPages[i] = order[i];
    context.iconCount = count;
}

void ReadDeviceFunctions(UiContext& context, const std::u16string& file) {
    // The numbers 5 and 6 are skipped: slot 4 holds 4, slot 5 holds 7 and slot 9 holds 11, the
    // last of the ten listed.
    for (WORD i = 0; i < kStoredDeviceFunctions; ++i)
        context.deviceFunctions[i] = i <= 4 ? i : static_cast<WORD>(i + 2);
    context.deviceFunctionCount = kBuiltInDeviceFunctionCount;
    context.currentDeviceFunction = 0;
    WORD order[kMaxDeviceFunctions] = {};
    WORD count = 0;
    if (ReadNumberedOrder(file, u"DEVICEDLG", kMaxDeviceFunctions, order, count)) {
        // Slots past `count` keep their built-in numbers, so with a list of three, 11 still stands
        // in slot 9 but is not listed.
        for (WORD i = 0; i < count; ++i)
            context.deviceFunctions[i] = order[i];
        context.deviceFunctionCount = count;
    }
    if (context.settings.priv.languageCode != kDoubleByteLanguage) return;
    // The TrueType entry goes; the count drops only when the entry was listed.
    for (int i = 0; i < kStoredDeviceFunctions; ++i) {
        if (context.deviceFunctions[i] != kTrueTypeFunction) continue;
        for (int j = i; j + 1 < kStoredDeviceFunctions; ++j)
            context.deviceFunctions[j] = context.deviceFunctions[j + 1];
        context.deviceFunctions[kStoredDeviceFunctions - 1] = 0;
        if (i < context.deviceFunctionCount) --context.deviceFunctionCount;
        return;
    }
}

std::u16string PageConfigurationFile() {
    return config::DriverSubfolderFile(config::kDefaultsFileName);
}

}  // namespace sheets
