#include "settings_json.h"

#include <cstdio>
#include <string>

#include "platform/text.h"
#include "settings/settings_text.h"

using namespace settings;
using namespace config;

namespace host {
namespace {

template <std::size_t N>
std::string Wide(const WCHAR (&field)[N]) {
    return ppdui::ToUtf8(WideField(field));
}

// 8-bit text of the printing side: ASCII as it stands, other bytes as Latin-1.
std::string Narrow(const char* text, std::size_t count) {
    std::u16string wide;
    for (std::size_t i = 0; i < count && text[i]; ++i) {
        wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(text[i])));
    }
    return ppdui::ToUtf8(wide);
}

template <typename T, std::size_t N>
nlohmann::ordered_json Array(const T (&values)[N], std::size_t count = N) {
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < count && i < N; ++i) {
        a.push_back(values[i]);
    }
    return a;
}

nlohmann::ordered_json WatermarkJson(const WatermarkSettings& w) {
    nlohmann::ordered_json j;
    j["flags"] = w.flags;
    j["text"] = Narrow(w.text, sizeof w.text);
    j["font"] = LogFontJson(w.font);
    j["darkness"] = w.darkness;
    j["offsetX"] = w.offsetX;
    j["offsetY"] = w.offsetY;
    j["rasterOp"] = w.rasterOp;
    j["outline"] = w.outline;
    j["scale"] = w.scale;
    j["pageFlags"] = w.pageFlags;
    return j;
}

}  // namespace

nlohmann::ordered_json LogFontJson(const LOGFONTW& f) {
    nlohmann::ordered_json j;
    j["lfHeight"] = f.lfHeight;
    j["lfWidth"] = f.lfWidth;
    j["lfEscapement"] = f.lfEscapement;
    j["lfOrientation"] = f.lfOrientation;
    j["lfWeight"] = f.lfWeight;
    j["lfItalic"] = f.lfItalic;
    j["lfUnderline"] = f.lfUnderline;
    j["lfStrikeOut"] = f.lfStrikeOut;
    j["lfCharSet"] = f.lfCharSet;
    j["lfOutPrecision"] = f.lfOutPrecision;
    j["lfClipPrecision"] = f.lfClipPrecision;
    j["lfQuality"] = f.lfQuality;
    j["lfPitchAndFamily"] = f.lfPitchAndFamily;
    j["lfFaceName"] = Wide(f.lfFaceName);
    return j;
}

nlohmann::ordered_json PublicSettingsJson(const DEVMODEW& d, std::size_t size) {
    nlohmann::ordered_json j;
    auto has = [size](std::size_t offset, std::size_t width) { return offset + width <= size; };
#define PPDUI_FIELD(name)                                \
    if (has(offsetof(DEVMODEW, name), sizeof(d.name))) { \
        j[#name] = d.name;                               \
    }
    if (has(offsetof(DEVMODEW, dmDeviceName), sizeof d.dmDeviceName)) {
        j["dmDeviceName"] = Wide(d.dmDeviceName);
    }
    PPDUI_FIELD(dmSpecVersion)
    PPDUI_FIELD(dmDriverVersion)
    PPDUI_FIELD(dmSize)
    PPDUI_FIELD(dmDriverExtra)
    PPDUI_FIELD(dmFields)
    PPDUI_FIELD(dmOrientation)
    PPDUI_FIELD(dmPaperSize)
    PPDUI_FIELD(dmPaperLength)
    PPDUI_FIELD(dmPaperWidth)
    PPDUI_FIELD(dmScale)
    PPDUI_FIELD(dmCopies)
    PPDUI_FIELD(dmDefaultSource)
    PPDUI_FIELD(dmPrintQuality)
    PPDUI_FIELD(dmColor)
    PPDUI_FIELD(dmDuplex)
    PPDUI_FIELD(dmYResolution)
    PPDUI_FIELD(dmTTOption)
    PPDUI_FIELD(dmCollate)
    if (has(offsetof(DEVMODEW, dmFormName), sizeof d.dmFormName)) {
        j["dmFormName"] = Wide(d.dmFormName);
    }
    PPDUI_FIELD(dmLogPixels)
    PPDUI_FIELD(dmBitsPerPel)
    PPDUI_FIELD(dmPelsWidth)
    PPDUI_FIELD(dmPelsHeight)
    PPDUI_FIELD(dmNup)
    PPDUI_FIELD(dmDisplayFrequency)
    PPDUI_FIELD(dmICMMethod)
    PPDUI_FIELD(dmICMIntent)
    PPDUI_FIELD(dmMediaType)
    PPDUI_FIELD(dmDitherType)
    PPDUI_FIELD(dmPanningWidth)
    PPDUI_FIELD(dmPanningHeight)
#undef PPDUI_FIELD
    return j;
}

nlohmann::ordered_json PrivateSettingsJson(const PrivateDevmode& p) {
    nlohmann::ordered_json j;
    j["jobTicketOffset"] = p.jobTicketOffset;
    j["signature"] = p.signature;
    j["privateFlags"] = p.privateFlags;
    const ColorAdjustment& c = p.colorAdjustment;
    j["colorAdjustment"] = {{"caSize", c.caSize},
                            {"caFlags", c.caFlags},
                            {"caIlluminantIndex", c.caIlluminantIndex},
                            {"caRedGamma", c.caRedGamma},
                            {"caGreenGamma", c.caGreenGamma},
                            {"caBlueGamma", c.caBlueGamma},
                            {"caReferenceBlack", c.caReferenceBlack},
                            {"caReferenceWhite", c.caReferenceWhite},
                            {"caContrast", c.caContrast},
                            {"caBrightness", c.caBrightness},
                            {"caColorfulness", c.caColorfulness},
                            {"caRedGreenTint", c.caRedGreenTint}};
    j["ppdChecksum"] = p.ppdChecksum;
    j["featureCount"] = p.featureCount;
    j["featureOptions"] = Array(p.featureOptions, p.featureCount);
    j["sleepTime"] = p.sleepTime;
    j["sleepMode"] = p.sleepMode;
    j["pagesPerSheet"] = p.pagesPerSheet;
    j["tonerSave"] = p.tonerSave;
    j["mediaType"] = p.mediaType;
    j["hrc"] = p.hrc;
    j["pageProtect"] = p.pageProtect;
    j["printerCapsBit5"] = p.printerCapsBit5;
    j["printerCaps"] = p.printerCaps;
    j["highResolutionBase"] = p.highResolutionBase;
    j["graphicsMode"] = p.graphicsMode;
    j["macroId"] = p.macroId;
    j["collateField"] = p.collateField;
    j["macroFlags"] = p.macroFlags;
    j["macroPage"] = p.macroPage;
    j["showBiasVolt"] = p.showBiasVolt;
    j["biasVolt"] = p.biasVolt;
    j["biasVoltDefault"] = p.biasVoltDefault;
    j["scalePercent"] = p.scalePercent;
    j["customUnit"] = p.customUnit;
    j["customWidth"] = p.customWidth;
    j["customLength"] = p.customLength;
    j["customPaperName"] = Wide(p.customPaperName);
    j["dateTimeFlags"] = p.dateTimeFlags;
    j["dateTimeFont"] = LogFontJson(p.dateTimeFont);
    j["dateTimeColor"] = p.dateTimeColor;
    j["dateTimeBackground"] = p.dateTimeBackground;
    j["duplexFlags"] = p.duplexFlags;
    j["bindingFlags"] = p.bindingFlags;
    j["quickPrintSetup"] = p.quickPrintSetup;
    j["mailboxBins"] = p.mailboxBins;
    j["languageCode"] = p.languageCode;
    j["compMode1028"] = p.compMode1028;
    j["mailboxProtect"] = p.mailboxProtect;
    j["avoidFull"] = p.avoidFull;
    j["outputDestination"] = p.outputDestination;
    j["bandingInfo"] = p.bandingInfo;
    j["mailboxMonitor"] = p.mailboxMonitor;
    j["userSettingIndex"] = p.userSettingIndex;
    j["staple"] = p.staple;
    j["printEffects"] = p.printEffects;
    j["otherSourceDiffers"] = p.otherSourceDiffers;
    j["scalingMode"] = p.scalingMode;
    j["pendingRefresh"] = p.pendingRefresh;
    j["firstPageSource"] = p.firstPageSource;
    j["otherPagesSource"] = p.otherPagesSource;
    j["installedOptions"] = p.installedOptions;
    j["installedOptionsHigh"] = p.installedOptionsHigh;
    j["memorySize"] = p.memorySize;
    j["specialFlags"] = p.specialFlags;
    j["specialFlags2"] = p.specialFlags2;
    j["scaleReset"] = p.scaleReset;
    j["processorMode"] = p.processorMode;
    j["jobSpooling"] = p.jobSpooling;
    j["jobPassword"] = p.jobPassword;
    j["jobUserName"] = Wide(p.jobUserName);
    j["jobName"] = Wide(p.jobName);
    j["jobSpoolingState"] = p.jobSpoolingState;
    j["jobSpoolingKey"] = Wide(p.jobSpoolingKey);
    j["storageFlags"] = p.storageFlags;
    j["printerCopies"] = p.printerCopies;
    nlohmann::ordered_json trays = nlohmann::ordered_json::array();
    for (const TrayRecord& t : p.trays) {
        trays.push_back({{"paperCode", t.paperCode}, {"trayId", t.trayId}});
    }
    j["trays"] = trays;
    j["modelFlags"] = p.modelFlags;
    j["documentPaper"] = p.documentPaper;
    j["outputPaper"] = p.outputPaper;
    j["statusMonitor"] = p.statusMonitor;
    j["autoSleepTime"] = p.autoSleepTime;
    j["bindingOffset"] = p.bindingOffset;
    j["jobInterval"] = p.jobInterval;
    j["jobOffset"] = p.jobOffset;
    j["collateCopy"] = p.collateCopy;
    j["grayImprove"] = p.grayImprove;
    j["hiddenItems"] = p.hiddenItems;
    j["defaultSource"] = p.defaultSource;
    j["densityDefault"] = p.densityDefault;
    j["density"] = p.density;
    j["macroName"] = Wide(p.macroName);
    j["macroNameFlag"] = p.macroNameFlag;
    j["mailboxUser"] = Wide(p.mailboxUser);
    return j;
}

nlohmann::ordered_json JobTicketJson(const JobTicket& t) {
    nlohmann::ordered_json j;
    j["spoolerProgram"] = Wide(t.spoolerProgram);
    j["ticketVersion"] = t.ticketVersion;
    j["ticketSize"] = t.ticketSize;
    j["duplexFlagsCopy"] = t.duplexFlagsCopy;
    j["bindingOffsetCopy"] = t.bindingOffsetCopy;
    j["layoutMode"] = t.layoutMode;
    j["collate"] = t.collate;
    j["spoolerCopies"] = t.spoolerCopies;
    j["needsSpooler"] = t.needsSpooler;
    j["landscapeAngle"] = t.landscapeAngle;
    j["watermark"] = WatermarkJson(t.watermark);
    j["borderLine"] = t.borderLine;
    j["ticketFlags"] = t.ticketFlags;
    j["dateTimeFlagsCopy"] = t.dateTimeFlagsCopy;
    j["dateTimeFontCopy"] = LogFontJson(t.dateTimeFontCopy);
    j["dateTimeColorCopy"] = t.dateTimeColorCopy;
    j["dateTimeBackgroundCopy"] = t.dateTimeBackgroundCopy;
    nlohmann::ordered_json days = nlohmann::ordered_json::array();
    for (const auto& name : t.weekdayNames) {
        days.push_back(Narrow(name, sizeof name));
    }
    j["weekdayNames"] = days;
    nlohmann::ordered_json months = nlohmann::ordered_json::array();
    for (const auto& name : t.monthNames) {
        months.push_back(Narrow(name, sizeof name));
    }
    j["monthNames"] = months;
    j["staplePosition"] = t.staplePosition;
    j["jobOffsetCopy"] = t.jobOffsetCopy;
    j["sorterMode"] = t.sorterMode;
    j["sorterFlags"] = t.sorterFlags;
    j["sorterBins"] = t.sorterBins;
    j["sorterOn"] = t.sorterOn;
    j["reverseOrder"] = t.reverseOrder;
    j["rotation"] = t.rotation;
    j["fitDocumentPaper"] = t.fitDocumentPaper;
    j["fitOutputPaper"] = t.fitOutputPaper;
    j["scaleCopy"] = t.scaleCopy;
    j["optionsCopy"] = t.optionsCopy;
    j["effectiveSource"] = t.effectiveSource;
    j["appFlags"] = t.appFlags;
    j["endSignature"] = t.endSignature;
    return j;
}

nlohmann::ordered_json PrinterDataJson(const PrinterData& d) {
    nlohmann::ordered_json j;
    j["version"] = d.version;
    j["size"] = d.size;
    j["flags"] = d.flags;
    j["freeMemory"] = d.freeMemory;
    j["jobTimeout"] = d.jobTimeout;
    j["waitTimeout"] = d.waitTimeout;
    j["languageIndex"] = d.languageIndex;
    j["ppdChecksum"] = d.ppdChecksum;
    j["optionCount"] = d.optionCount;
    j["optionSelections"] = Array(d.optionSelections, d.optionCount);
    return j;
}

void PrintFlat(const nlohmann::ordered_json& j, const std::string& prefix) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string name = prefix.empty() ? it.key() : prefix + "." + it.key();
        if (it->is_object()) {
            PrintFlat(*it, name);
        } else if (it->is_array() && !it->empty() && it->front().is_object()) {
            for (std::size_t i = 0; i < it->size(); ++i) {
                PrintFlat((*it)[i], name + "[" + std::to_string(i) + "]");
            }
        } else if (it->is_string()) {
            std::printf("%-40s \"%s\"\n", name.c_str(), it->get<std::string>().c_str());
        } else {
            std::printf("%-40s %s\n", name.c_str(), it->dump().c_str());
        }
    }
}

}  // namespace host
