// The default job settings of a printer.
#include <gtest/gtest.h>

#include <memory>

#include "settings/default_settings.h"
#include "settings/settings_text.h"

using namespace settings;

namespace {

// Shared starting facts; tests change a copy of them. The highest resolution is 600, so the high
// resolution rules stay out of play unless a test adds 1200.
DescriptionFacts ModelFacts() {
    DescriptionFacts f;
    f.defaultBin = 7;
    f.defaultResolution = 600;
    f.resolutions = {600, 300};
    f.duplexHasOptions = true;
    f.printerCaps = 0x18020;  // bit 15 and bit 5, and a bit above the low half
    f.languageLevel = 2;
    f.ppdChecksum = 0x1234;
    f.documentFeatureCount = 3;
    f.documentDefaults[0] = 2;
    // 255 has to reach the feature options unchanged, like an ordinary option index.
    f.documentDefaults[1] = 255;
    f.documentDefaults[2] = 1;
    f.sleepTime = 15;
    f.multiplePage = 1;
    f.mediaType = 3;
    f.graphicsMode = 2;
    return f;
}

// Builds into a fresh record, so nothing carries over between calls. ownProcessor defaults to
// true, which on its own is enough to offer copies and collation.
std::unique_ptr<DriverDevmode> Build(const DescriptionFacts& f, bool metric,
                                     bool ownProcessor = true, DefaultTexts texts = {}) {
    auto d = std::make_unique<DriverDevmode>();
    BuildDefaultSettingsFrom(*d, u"Model 7350", f, metric, ownProcessor, texts);
    return d;
}

TEST(DefaultSettings, PublicFieldsOfBothPaperFamilies) {
    auto a4 = Build(ModelFacts(), true);
    EXPECT_EQ(WideField(a4->dm.dmDeviceName), u"Model 7350");
    EXPECT_EQ(a4->dm.dmSpecVersion, 0x0401);
    EXPECT_EQ(a4->dm.dmDriverVersion, 321);
    EXPECT_EQ(a4->dm.dmSize, 220);
    EXPECT_EQ(a4->dm.dmDriverExtra, 2252);
    // The constant covers orientation, paper size, scale, copies, source, print quality, TrueType
    // option and form name. Color is absent because the model is not a color device, and
    // DM_YRESOLUTION is absent although dmYResolution is filled in.
    EXPECT_EQ(a4->dm.dmFields, 0x14713u | DM_COLLATE | DM_DUPLEX);
    EXPECT_EQ(a4->dm.dmPaperSize, 9);
    EXPECT_EQ(WideField(a4->dm.dmFormName), u"A4");
    EXPECT_EQ(a4->dm.dmPrintQuality, 600);
    EXPECT_EQ(a4->dm.dmYResolution, 600);
    EXPECT_EQ(a4->dm.dmDuplex, 1);
    EXPECT_EQ(a4->dm.dmColor, 1);
    EXPECT_EQ(a4->priv.customUnit, 0);
    EXPECT_EQ(a4->priv.bindingFlags, 0);

    // The metric flag moves several fields together: paper code, form name, custom unit and
    // binding flags, as well as the document and output paper in the private part.
    auto letter = Build(ModelFacts(), false);
    EXPECT_EQ(letter->dm.dmPaperSize, 1);
    EXPECT_EQ(WideField(letter->dm.dmFormName), u"Letter");
    EXPECT_EQ(letter->priv.customUnit, 1);
    EXPECT_EQ(letter->priv.bindingFlags, 1);
    EXPECT_EQ(letter->priv.documentPaper, 1);
    EXPECT_EQ(letter->priv.outputPaper, 1);
}

// Here the print processor is not the driver's own, so copies rest on capability bit 0x8000 and
// collation on collateTrueInvocation.
TEST(DefaultSettings, FieldsFollowTheDescription) {
    auto f = ModelFacts();
    f.colorDevice = true;
    f.duplexHasOptions = false;
    f.collateTrueInvocation = true;
    auto d = Build(f, true, false);
    EXPECT_TRUE(d->dm.dmFields & DM_COLOR);
    EXPECT_EQ(d->dm.dmColor, 2);
    EXPECT_FALSE(d->dm.dmFields & DM_DUPLEX);
    // Without duplex options the field bit goes away, but the value is still 1, one-sided.
    EXPECT_EQ(d->dm.dmDuplex, 1);
    EXPECT_TRUE(d->dm.dmFields & DM_COLLATE);
    EXPECT_TRUE(d->dm.dmFields & DM_COPIES);

    // No hardware copies and not the driver's own print processor: no copies.
    f.printerCaps = 0;
    f.collateTrueInvocation = false;
    auto noCopies = Build(f, true, false);
    EXPECT_FALSE(noCopies->dm.dmFields & DM_COPIES);
    EXPECT_FALSE(noCopies->dm.dmFields & DM_COLLATE);
    // The same facts with the driver's own print processor bring both bits back, as it can do the
    // work that the printer cannot.
    auto ownCopies = Build(f, true, true);
    EXPECT_TRUE(ownCopies->dm.dmFields & DM_COPIES);
    EXPECT_TRUE(ownCopies->dm.dmFields & DM_COLLATE);
}

// Having 1200 in the list is enough to drop the DM_PRINTQUALITY bit, even when the default is 600;
// the value itself is still stored. The base stays 0 until the default is the high resolution, and
// then becomes 600.
TEST(DefaultSettings, HighResolutionRemovesPrintQuality) {
    auto f = ModelFacts();
    f.resolutions = {600, 1200};
    auto d = Build(f, true);
    EXPECT_FALSE(d->dm.dmFields & DM_PRINTQUALITY);
    EXPECT_EQ(d->dm.dmPrintQuality, 600);
    EXPECT_EQ(d->priv.highResolutionBase, 0);
    f.defaultResolution = 1200;
    auto high = Build(f, true);
    EXPECT_EQ(high->dm.dmPrintQuality, 1200);
    EXPECT_EQ(high->priv.highResolutionBase, 600);
}

// Mode 0xFFFF leaves the choice to the capabilities: 0x8000 alone gives TrueType, while adding 0x2
// or 0x4, or lacking 0x8000, gives neither bit. The other modes ignore the capabilities: 0 forces
// TrueType, 2 forces bitmaps and 1 gives neither.
TEST(DefaultSettings, TrueTypeRules) {
    struct Case {
        DWORD caps;
        WORD ttMode;
        DWORD bits;
    } cases[] = {
        {0x8000, 0xFFFF, kTrueTypeAsTrueType},
        {0x8002, 0xFFFF, 0},
        {0x8004, 0xFFFF, 0},
        {0x0000, 0xFFFF, 0},
        {0x0000, 0, kTrueTypeAsTrueType},
        {0x8002, 2, kTrueTypeAsBitmap},
        {0x8000, 1, 0},
    };
    for (const Case& c : cases) {
        auto f = ModelFacts();
        f.printerCaps = c.caps;
        f.ttMode = c.ttMode;
        auto d = Build(f, true);
        // The private flags carry unrelated bits as well, so just the two TrueType bits are
        // compared.
        EXPECT_EQ(d->priv.privateFlags & (kTrueTypeAsTrueType | kTrueTypeAsBitmap), c.bits)
            << std::hex << c.caps << " " << c.ttMode;
    }
}

TEST(DefaultSettings, PrivateRegion) {
    auto f = ModelFacts();
    f.landscapeMinus90 = true;
    f.defaultSwitches = 0x3F;
    f.showBiasVolt = true;
    f.biasVolt = 3;
    f.compMode1028 = true;
    auto d = Build(f, true);
    const PrivateDevmode& s = d->priv;
    // Counted from the start of the whole record: 1476 plus the ticket's 996 bytes gives 2472,
    // which is dmSize 220 plus dmDriverExtra 2252. A change in the layout before the ticket has to
    // keep these numbers in step.
    EXPECT_EQ(s.jobTicketOffset, 1476);
    EXPECT_EQ(s.signature, 0x56495250u);
    EXPECT_EQ(s.privateFlags, 0x2000u | 0x200 | 0x40 | 0x80 | 0x8000);
    EXPECT_EQ(s.colorAdjustment.caSize, 24);
    // In a COLORADJUSTMENT a gamma of 10000 means no correction.
    EXPECT_EQ(s.colorAdjustment.caRedGamma, 10000);
    EXPECT_EQ(s.colorAdjustment.caReferenceWhite, 10000);
    EXPECT_EQ(s.ppdChecksum, 0x1234);
    EXPECT_EQ(s.featureCount, 3);
    EXPECT_EQ(s.featureOptions[0], 2);
    EXPECT_EQ(s.featureOptions[1], 255);
    EXPECT_EQ(s.sleepTime, 15);
    EXPECT_EQ(s.autoSleepTime, 15);
    EXPECT_EQ(s.sleepMode, 1);
    EXPECT_EQ(s.mediaType, 3);
    EXPECT_EQ(s.graphicsMode, 2);
    // The description's 0x18020 is cut to the low 16 bits, which leaves 0x8020. Bit 5 of it is
    // also kept in a field of its own.
    EXPECT_EQ(s.printerCaps, 0x8020);
    EXPECT_EQ(s.printerCapsBit5, 1);
    EXPECT_EQ(s.showBiasVolt, 1);
    EXPECT_EQ(s.biasVolt, 3);
    EXPECT_EQ(s.biasVoltDefault, 3);
    EXPECT_EQ(s.quickPrintSetup, 1);
    EXPECT_EQ(s.mailboxMonitor, 1u);
    EXPECT_EQ(s.statusMonitor, 3u);
    EXPECT_EQ(s.grayImprove, 1);
    EXPECT_EQ(s.jobSpooling, 0x100);
    EXPECT_EQ(s.compMode1028, 1);
    EXPECT_EQ(s.scalePercent, 100);
    EXPECT_EQ(s.customWidth, 735);
    EXPECT_EQ(s.customLength, 1160);
    EXPECT_EQ(s.avoidFull, 1);
    // The description's default bin 7 is stored three times, for the first page, the other pages
    // and the general default.
    EXPECT_EQ(s.firstPageSource, 7);
    EXPECT_EQ(s.otherPagesSource, 7);
    EXPECT_EQ(s.defaultSource, 7u);
    EXPECT_EQ(s.memorySize, 16);
    EXPECT_EQ(s.jobPassword, -1);
    // 0x1C with family 1 in the low two bits, the same split that the adjustment tests use.
    EXPECT_EQ(s.modelFlags, 0x1D);
    EXPECT_EQ(s.densityDefault, 1u);
    EXPECT_EQ(s.scaleReset, 1);
    EXPECT_EQ(s.processorMode, 1u);
    EXPECT_EQ(s.macroPage, 1);
    EXPECT_EQ(s.dateTimeFlags, 6u);
    EXPECT_EQ(s.dateTimeBackground, 0xFFFFFFu);
    EXPECT_EQ(s.dateTimeFont.lfHeight, 14);
    EXPECT_EQ(s.dateTimeFont.lfCharSet, 1);
    EXPECT_EQ(WideField(s.dateTimeFont.lfFaceName), u"Arial");
    // The tray table has a distinct entry at each end: -1 for both codes in the first, -1 and -2
    // in the last. The ten between them hold -2 for both, so the loop runs from 1 to 10.
    EXPECT_EQ(s.trays[0].paperCode, -1);
    EXPECT_EQ(s.trays[0].trayId, -1);
    for (int i = 1; i < 11; ++i) {
        EXPECT_EQ(s.trays[i].paperCode, -2);
        EXPECT_EQ(s.trays[i].trayId, -2);
    }
    EXPECT_EQ(s.trays[11].paperCode, -1);
    EXPECT_EQ(s.trays[11].trayId, -2);
}

// The counterpart of the 0x3F case above: with the switches at 0 these fields must be written as
// 0, and the printer fonts flag must be missing.
TEST(DefaultSettings, DefaultSwitchesOff) {
    auto f = ModelFacts();
    f.defaultSwitches = 0;
    auto d = Build(f, true);
    EXPECT_EQ(d->priv.quickPrintSetup, 0);
    EXPECT_EQ(d->priv.mailboxMonitor, 0u);
    EXPECT_EQ(d->priv.statusMonitor, 0u);
    EXPECT_EQ(d->priv.jobSpooling, 0);
    EXPECT_EQ(d->priv.privateFlags & kUsePrinterFonts, 0u);
}

TEST(DefaultSettings, JobTicket) {
    auto f = ModelFacts();
    f.printerCaps = 0x9000;
    auto d = Build(f, true);
    const JobTicket& t = d->priv.ticket;
    EXPECT_EQ(WideField(t.spoolerProgram), u"ZUDIR00A.EXE");
    EXPECT_EQ(t.ticketVersion, 4);
    EXPECT_EQ(t.ticketSize, 996);
    // One page per sheet; the adjustment gives the same value for page counts 0 and 1.
    EXPECT_EQ(t.layoutMode, 1);
    EXPECT_EQ(t.reserved1336, 1);
    EXPECT_EQ(t.reserved1338, -1);
    EXPECT_EQ(t.landscapeAngle, 270);
    EXPECT_EQ(t.watermark.rasterOp, 0x8800C6u);
    EXPECT_EQ(t.watermark.scale, 100);
    EXPECT_EQ(t.borderLine, 1);
    // Bit 0x40 is the feed rule that the adjustment later decides anew. Bit 0x01 comes from the
    // capabilities, as the rebuild with capabilities 0 gives 0x40.
    EXPECT_EQ(t.ticketFlags, 0x41);
    EXPECT_EQ(t.dateTimeBackgroundCopy, 0xFFFFFFu);
    EXPECT_EQ(t.reserved1684, 1u);
    EXPECT_EQ(t.fitDocumentPaper, -1);
    EXPECT_EQ(t.fitOutputPaper, -1);
    EXPECT_EQ(t.scaleCopy, 100u);
    EXPECT_EQ(t.endSignature, 0x43534F45u);
    // Only the capabilities change, so the turn from 270 to 90 degrees and the lost flag bit both
    // come from them. The record built earlier is not affected.
    f.printerCaps = 0;
    EXPECT_EQ(Build(f, true)->priv.ticket.landscapeAngle, 90);
    EXPECT_EQ(Build(f, true)->priv.ticket.ticketFlags, 0x40);
}

TEST(DefaultSettings, ResourceTexts) {
    // A face name field holds 32 characters including the terminator, so 40 characters must be cut
    // to 31.
    const std::u16string longFace(40, u'F');
    DefaultTexts texts{longFace, u"11"};
    auto d = Build(ModelFacts(), true, true, texts);
    EXPECT_EQ(WideField(d->priv.dateTimeFont.lfFaceName), std::u16string(31, u'F'));
    // The language text is parsed as a decimal number, so "11" is stored as 11.
    EXPECT_EQ(d->priv.languageCode, 11);
    auto none = Build(ModelFacts(), true);
    EXPECT_EQ(none->priv.languageCode, 0);
}

}  // namespace
