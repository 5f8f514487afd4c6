/*
 * Builds a complete settings record from the facts of a printer description, the metric choice and
 * a few resource texts. BuildDefaultSettingsFrom clears the record, fills the public part, then
 * the private part, and lastly the ticket through DefaultJobTicket. Later steps lean on earlier
 * ones: bins, paper codes and scale are copied from the public fields, and dmFields starts from a
 * fixed mask that the facts then widen or narrow. DefaultJobTicket touches nothing but the ticket,
 * so it can also be called alone.
 */
#include "settings/default_settings.h"

#include <cstring>

#include "settings/settings_text.h"

using namespace basics;

namespace settings {

namespace {

constexpr DWORD kDefaultFields = DM_ORIENTATION | DM_PAPERSIZE | DM_SCALE | DM_COPIES |
                                 DM_DEFAULTSOURCE | DM_PRINTQUALITY | DM_TTOPTION | DM_FORMNAME;
// Pins the mask, so that a change to the list above cannot silently alter which public fields are
// announced as valid.
static_assert(kDefaultFields == 0x14713);

// Bits of defaultSwitches. The value 0x37 that DescriptionFacts starts with turns on all of them
// except kSwitchGrayText.
constexpr DWORD kSwitchQuickPrintSetup = 0x01;
constexpr DWORD kSwitchMailboxMonitor = 0x02;
constexpr DWORD kSwitchStatusMonitor = 0x04;
constexpr DWORD kSwitchGrayText = 0x08;
constexpr DWORD kSwitchReprint = 0x10;
constexpr DWORD kSwitchPrinterFonts = 0x20;

// Skips spaces and tabs and stops at the first character that is not a digit: " 12ab" gives 12 and
// a text without digits gives 0. Only the low 16 bits are kept, so "65537" gives 1.
WORD LeadingNumber(std::u16string_view text) {
    DWORD value = 0;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) {
        ++i;
    }
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + static_cast<DWORD>(text[i] - u'0');
    }
    return static_cast<WORD>(value);
}

void DefaultColorAdjustment(ColorAdjustment& c) {
    c = {};
    c.caSize = sizeof(ColorAdjustment);
    // A gamma of 10000 means no correction in GDI; the fields not named here stay 0.
    c.caRedGamma = c.caGreenGamma = c.caBlueGamma = 10000;
    c.caReferenceWhite = 10000;
}

// Clears both bits first, so at most one is set on return. A ttMode of 0xFFFF means the
// description has none, and the capabilities decide: TrueType is kept only with hardware copies
// and without kCapsTrueTypeAsGraphics. Mode 1 leaves both bits clear.
DWORD TrueTypeBits(DWORD flags, WORD caps, WORD ttMode) {
    flags &= ~(kTrueTypeAsTrueType | kTrueTypeAsBitmap);
    if (ttMode == 0xFFFF) {
        if (!(caps & kCapsTrueTypeAsGraphics) && (caps & kCapsHardwareCopies)) {
            flags |= kTrueTypeAsTrueType;
        }
    } else if (ttMode == 0) {
        flags |= kTrueTypeAsTrueType;
    } else if (ttMode == 2) {
        flags |= kTrueTypeAsBitmap;
    }
    return flags;
}

}  // namespace

void DefaultJobTicket(JobTicket& t, WORD caps, WORD installedOptions) {
    std::memset(&t, 0, sizeof t);
    // Must follow the memset, which clears the program name. The defaults start with the spooler
    // program set.
    SetSpoolerProgram(t, true);
    t.ticketVersion = 4;
    t.ticketSize = static_cast<WORD>(kJobTicketSize);
    t.layoutMode = 1;
    t.reserved1336 = 1;
    t.reserved1338 = -1;
    t.landscapeAngle = (caps & kCapsHardwareCopies) ? 270 : 90;
    t.watermark.rasterOp = kWatermarkBackground;
    t.watermark.scale = 100;
    t.borderLine = 1;
    t.ticketFlags = static_cast<BYTE>(kTicketFeedRule | ((caps & kCapsTicketFlag) ? 0x01 : 0));
    t.dateTimeBackgroundCopy = 0xFFFFFF;
    t.reserved1684 = 1;
    // The value -1 stands for no fitting to a paper, as in the adjustment when scalingMode is not
    // 1.
    t.fitDocumentPaper = -1;
    t.fitOutputPaper = -1;
    t.scaleCopy = 100;
    t.optionsCopy = installedOptions;
    t.endSignature = kTicketEndSignature;
}

void BuildDefaultSettingsFrom(DriverDevmode& d, std::u16string_view deviceName,
                              const DescriptionFacts& desc, bool metric, bool ownProcessor,
                              const DefaultTexts& texts) {
    std::memset(&d, 0, sizeof d);
    DEVMODEW& dm = d.dm;
    PrivateDevmode& s = d.priv;

    SetWideField(dm.dmDeviceName, deviceName);
    dm.dmSpecVersion = kSpecVersion;
    dm.dmDriverVersion = kDriverVersion;
    dm.dmSize = kPublicSize;
    dm.dmDriverExtra = kPrivateSize;
    dm.dmFields = kDefaultFields;
    if (ownProcessor) {
        dm.dmFields |= DM_COLLATE;
    }

    dm.dmCollate = 0;
    dm.dmOrientation = 1;
    dm.dmDuplex = 1;
    dm.dmTTOption = 1;
    dm.dmColor = 1;
    dm.dmDefaultSource = desc.defaultBin;

    // The paper code and the form name describe the same sheet and must change together, since
    // both are announced in dmFields.
    dm.dmPaperSize = metric ? kPaperA4 : kPaperLetter;
    SetWideField(dm.dmFormName, metric ? u"A4" : u"Letter");
    dm.dmScale = 100;
    dm.dmCopies = 1;

    dm.dmPrintQuality = dm.dmYResolution = desc.defaultResolution;
    if (desc.colorDevice) {
        dm.dmFields |= DM_COLOR;
        dm.dmColor = 2;
    }
    if (desc.duplexHasOptions) {
        dm.dmFields |= DM_DUPLEX;
    }
    if (desc.collateTrueInvocation) {
        dm.dmFields |= DM_COLLATE;
    }

    // Only the low 16 bits of the description's capabilities go into the record.
    const WORD caps = static_cast<WORD>(desc.printerCaps & 0xFFFF);
    s.signature = kPrivateSignature;
    s.printerCaps = caps;
    // The copies field is withdrawn when no count is allowed, while dmCopies keeps its 1.
    if (MaximumCopies(caps, ownProcessor) == 0) {
        dm.dmFields &= ~DM_COPIES;
    }
    if (desc.landscapeMinus90) {
        s.privateFlags |= kLandscapeMinus90;
    }
    if (desc.languageLevel > 1) {
        s.privateFlags |= kLanguageLevel2;
    }
    DefaultColorAdjustment(s.colorAdjustment);

    s.ppdChecksum = desc.ppdChecksum;
    // The option table in the facts has 64 entries, so a description with 100 features is recorded
    // as having 64.
    s.featureCount = desc.documentFeatureCount > 64 ? 64 : desc.documentFeatureCount;
    std::memcpy(s.featureOptions, desc.documentDefaults, sizeof s.featureOptions);

    s.sleepTime = desc.sleepTime;
    s.sleepMode = 1;
    s.pagesPerSheet = desc.multiplePage;
    s.tonerSave = desc.tonerSaveMode;
    s.mediaType = desc.mediaType;
    s.hrc = desc.hrc;
    s.pageProtect = desc.pageProtect;

    s.printerCapsBit5 = (caps >> 5) & 1;
    s.privateFlags |= kPrivateAlways;
    if (desc.defaultSwitches & kSwitchPrinterFonts) {
        s.privateFlags |= kUsePrinterFonts;
    }
    // Follows the other flag assignments and changes only the two TrueType bits, so the flags
    // gathered so far survive.
    s.privateFlags = TrueTypeBits(s.privateFlags, caps, desc.ttMode);

    s.graphicsMode = desc.graphicsMode;
    s.showBiasVolt = desc.showBiasVolt ? 1 : 0;
    if (desc.showBiasVolt) {
        s.biasVolt = s.biasVoltDefault = static_cast<BYTE>(desc.biasVolt);
    }
    s.scalePercent = static_cast<WORD>(dm.dmScale);
    s.customUnit = metric ? 0 : 1;
    s.bindingFlags = metric ? 0 : 1;
    s.customWidth = 735;
    s.customLength = 1160;
    s.quickPrintSetup = (desc.defaultSwitches & kSwitchQuickPrintSetup) ? 1 : 0;
    s.compMode1028 = desc.compMode1028 ? 1 : 0;
    s.mailboxMonitor = (desc.defaultSwitches & kSwitchMailboxMonitor) ? 1 : 0;
    // The value 3 sets both low bits, which WantedMonitorState requires for "on".
    s.statusMonitor = (desc.defaultSwitches & kSwitchStatusMonitor) ? 3 : 0;
    s.grayImprove = (desc.defaultSwitches & kSwitchGrayText) ? 1 : 0;
    s.jobSpooling = (desc.defaultSwitches & kSwitchReprint) ? kUseReprint : 0;
    s.avoidFull = 1;
    s.firstPageSource = s.otherPagesSource = dm.dmDefaultSource;
    s.autoSleepTime = s.sleepTime;
    s.defaultSource = 7;
    s.memorySize = 16;
    s.jobPassword = -1;
    s.modelFlags = 0x1D;
    s.documentPaper = s.outputPaper = dm.dmPaperSize;
    s.densityDefault = 1;
    s.scaleReset = 1;
    s.processorMode = 1;
    // Counted from the start of the whole record, not of the private part: 220 + 2252 - 996 =
    // 1476.
    s.jobTicketOffset = kJobTicketOffsetInRecord;
    s.macroPage = 1;

    s.dateTimeFlags = 6;
    s.dateTimeColor = 0;
    s.dateTimeBackground = 0xFFFFFF;
    s.dateTimeFont.lfHeight = 14;
    s.dateTimeFont.lfCharSet = 1;
    SetWideField(s.dateTimeFont.lfFaceName,
                 texts.dateTimeFace.empty() ? u"Arial" : texts.dateTimeFace);

    s.trays[0] = {kTrayUnassigned, kTrayUnassigned};
    // The loop leaves out the first and the last slot. The MP tray slot gets its own pair
    // afterwards, so the loop cannot overwrite it.
    for (int i = 1; i < kTrayCount - 1; ++i) {
        s.trays[i] = {kTrayNotInstalled, kTrayNotInstalled};
    }
    s.trays[kMpTraySlot] = {kTrayUnassigned, kTrayNotInstalled};

    // installedOptions is still 0 from the memset here, so the ticket starts with no options.
    DefaultJobTicket(s.ticket, caps, s.installedOptions);

    if (!texts.languageCode.empty()) {
        s.languageCode = LeadingNumber(texts.languageCode);
    }

    // A printer that offers 1200 dpi does not announce dmPrintQuality as valid, though the value
    // stays filled in. The base of 600 is set only when the default resolution itself is 1200.
    if (desc.HasResolution(1200)) {
        dm.dmFields &= ~DM_PRINTQUALITY;
    }
    s.highResolutionBase = dm.dmPrintQuality == 1200 ? 600 : 0;
}

}  // namespace settings
