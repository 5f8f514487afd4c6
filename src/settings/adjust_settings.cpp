/*
 * Derives the job ticket from the rest of a settings record and decides whether the job spooler
 * program is needed. AdjustSettingsFor calls the helpers for feed, staple, sorter and duplex;
 * after that its local spooler flag can only be turned on, until SetSpoolerProgram takes the
 * result. Some ticket fields are inputs too, such as needsSpooler, the watermark and, without a
 * collate field, collate, so the ticket must hold valid values beforehand. Order matters: the date
 * flags are tested after they are copied, and the collation steps at the end override
 * spoolerCopies.
 */
#include "settings/adjust_settings.h"

#include <cstring>

#include "settings/settings_text.h"
#include "settings/sheet_lie.h"

using namespace basics;

namespace settings {

namespace {

constexpr DWORD kOptionsStandardTray = 0x80000000u;

// Both parts are required: a low-bits kind of 1 without kUseReprint gives false. For such jobs the
// ticket's duplex copy, spoolerCopies and the printer-collates bit all end up cleared.
bool SecureOrPublicJob(WORD jobSpooling) {
    const WORD kind = jobSpooling & 0x7;
    return (jobSpooling & kUseReprint) && (kind == 1 || kind == 2);
}

// Feed rule and the bin the print processor feeds from.
void AdjustFeed(DriverDevmode& d) {
    PrivateDevmode& s = d.priv;
    JobTicket& t = s.ticket;
    const SHORT source = d.dm.dmDefaultSource;
    const bool manualOrMp = source == kBinMpTray || source == kBinManual;
    const int family = ModelFamily(s);
    const bool mpFeeder = (s.installedOptions & kOptionMpFeeder) != 0;
    const bool standardTray = s.outputDestination == 0;

    bool feedRule;
    // For family 2 the rule is on exactly when effectiveSource below comes out as neither
    // kBinMpTray nor kBinManual, so the two chains must change together. A user size with the
    // feeder option gives kBinMpTray and no rule; without the option it gives 2 and the rule.
    if (family == 2) {
        if (d.dm.dmPaperSize == kPaperUser) {
            feedRule = !mpFeeder;
        } else if (source == kBinAuto) {
            feedRule = !(mpFeeder && standardTray);
        } else {
            feedRule = !manualOrMp;
        }
    } else {
        feedRule = source == kBinAuto || manualOrMp;
    }
    t.ticketFlags = feedRule ? (t.ticketFlags | kTicketFeedRule)
                             : (t.ticketFlags & static_cast<BYTE>(~kTicketFeedRule));

    if (family <= 1) {
        t.effectiveSource = static_cast<WORD>(source == kBinAuto ? kBinMpTray : source);
    } else if (d.dm.dmPaperSize == kPaperUser) {
        t.effectiveSource = mpFeeder ? kBinMpTray : 2;
    } else if (source == kBinAuto) {
        t.effectiveSource = (mpFeeder && standardTray) ? kBinMpTray : 2;
    } else {
        t.effectiveSource = static_cast<WORD>(source);
    }

    t.optionsCopy = s.installedOptions;
    if (family <= 1) {
        // These families feed kBinAuto from kBinMpTray whatever is installed, and their options
        // copy reports the feeder even when installedOptions lacks it.
        t.optionsCopy |= kOptionMpFeeder;
    }
    if (standardTray) {
        t.optionsCopy |= kOptionsStandardTray;
    } else {
        t.optionsCopy &= ~kOptionsStandardTray;
    }
}

BYTE StaplePosition(const DriverDevmode& d) {
    const PrivateDevmode& s = d.priv;
    if (s.staple == 0) {
        return 0;
    }
    const SHORT paper = d.dm.dmPaperSize;
    if (paper == kPaperLetter || paper == kPaperA4 || paper == kPaperExecutive ||
        paper == kPaperB5) {
        return 1;
    }
    return SheetLieOf(d) == SheetLie::kOnItsSide ? 3 : 2;
}

void AdjustSorter(PrivateDevmode& s) {
    // The early return leaves the ticket's sorter fields as they were; it does not clear them.
    if (s.storageFlags & kCollateCapable) {
        return;
    }
    JobTicket& t = s.ticket;
    if (s.mailboxBins != 0 && s.outputDestination == -2 && s.mailboxProtect != 1 &&
        s.collateCopy != 0) {
        t.sorterMode = -1;
        t.sorterFlags |= 0x01;
        t.sorterOn = 1;
        // A mailboxProtect of 0 uses all mailboxBins, otherwise one less than its value, so 4
        // gives 3 bins. The condition above rules out 1, which would give 0 bins.
        t.sorterBins =
            static_cast<BYTE>(s.mailboxProtect == 0 ? s.mailboxBins : s.mailboxProtect - 1);
    } else {
        t.sorterMode = 0;
        t.sorterFlags = 0;
        t.sorterOn = 0;
        t.sorterBins = 0;
    }
}

// Duplex copy; returns whether the spooler program is needed for duplex.
bool AdjustDuplex(DriverDevmode& d) {
    PrivateDevmode& s = d.priv;
    JobTicket& t = s.ticket;
    bool needed = false;
    const WORD copy = SecureOrPublicJob(s.jobSpooling) ? 0 : s.duplexFlags;
    t.duplexFlagsCopy = copy;
    // The tests read s.duplexFlags, not the copy, so a secure or public job can still need the
    // spooler program. Its copy stays 0 throughout, because the steps below only clear bits or put
    // back bits the copy already had.
    if (s.duplexFlags & kDuplexOn) {
        if (s.duplexFlags & kDuplexUnit) {
            t.duplexFlagsCopy = copy & static_cast<WORD>(~(kDuplexOn | kDuplexUnit));
            if (d.dm.dmPaperSize == kPaperUser) {
                // A user size goes through the unit page by page: the copy keeps
                // the duplex-on bit it had.
                t.duplexFlagsCopy |= copy & kDuplexOn;
                needed = true;
            }
        } else {
            needed = true;
        }
        // The public field then says simplex while duplexFlags keeps its on bit, so the private
        // flags are the ones that tell duplex is wanted.
        if (needed && !(d.dm.dmFields & DM_DUPLEX)) {
            d.dm.dmDuplex = 1;
        }
    } else {
        d.dm.dmDuplex = 1;
    }
    return needed;
}

}  // namespace

void AdjustSettingsFor(DriverDevmode& d, const ActiveApplication& application) {
    PrivateDevmode& s = d.priv;
    JobTicket& t = s.ticket;

    AdjustFeed(d);

    if (s.scalingMode == 1) {
        t.fitDocumentPaper = s.documentPaper;
        t.fitOutputPaper = s.outputPaper;
    } else {
        t.fitDocumentPaper = -1;
        t.fitOutputPaper = -1;
    }
    t.scaleCopy = s.scalePercent;

    const bool reverse = (s.printEffects & 0x02) != 0;
    t.reverseOrder = reverse ? 1 : 0;
    t.rotation = reverse ? 180 : 0;

    t.staplePosition = StaplePosition(d);
    t.jobOffsetCopy = s.jobOffset;
    AdjustSorter(s);

    t.dateTimeFlagsCopy = s.dateTimeFlags;
    t.dateTimeFontCopy = s.dateTimeFont;
    t.dateTimeColorCopy = s.dateTimeColor;
    t.dateTimeBackgroundCopy = s.dateTimeBackground;

    bool spooler = AdjustDuplex(d);

    t.bindingOffsetCopy = (s.bindingFlags & 0x02) ? s.bindingOffset : 0;

    // Values 0 and 1 both become layout 1. A value of 4, or a negative poster value, is copied
    // unchanged and needs the spooler program.
    if (s.pagesPerSheet < 0 || s.pagesPerSheet >= 2) {
        t.layoutMode = s.pagesPerSheet;
        spooler = true;
    } else {
        t.layoutMode = 1;
    }

    if (s.collateField != 0) {
        const BYTE on = d.dm.dmCollate == 1 ? 1 : 0;
        t.collate = on;
        t.spoolerCopies = on;
        spooler = spooler || on;
    } else {
        t.spoolerCopies = t.collate ? 1 : 0;
        spooler = spooler || t.collate;
    }
    // Without hardware copies the spooler has to repeat the pages; opusApp forces this even for a
    // single copy.
    if (!(s.printerCaps & kCapsHardwareCopies) && (d.dm.dmCopies > 1 || application.opusApp)) {
        t.spoolerCopies = 1;
        spooler = true;
    }

    t.appFlags = application.flwApp ? (t.appFlags | 0x01) : (t.appFlags & 0xFE);

    if (t.needsSpooler || (t.watermark.flags & kWatermarkOn) || (t.dateTimeFlagsCopy & 0x80) ||
        ((s.jobSpooling & kUseReprint) && !(s.specialFlags & 0x04) &&
         (s.jobSpooling & 0xFF) != 0)) {
        spooler = true;
    }
    SetSpoolerProgram(t, spooler);

    // The spooler program is already chosen here, so clearing spoolerCopies changes who makes the
    // copies but does not take the program back.
    if (s.storageFlags & kCollateCapable) {
        if (t.collate && !(t.watermark.pageFlags & kWatermarkFromSecondCopy)) {
            s.storageFlags |= kPrinterCollates;
            t.spoolerCopies = 0;
            s.printerCopies = static_cast<WORD>(d.dm.dmCopies);
        }
    } else {
        s.storageFlags &= static_cast<BYTE>(~kPrinterCollates);
    }
    // Has to follow the block above, since it undoes the collation bit that block may just have
    // set.
    if (SecureOrPublicJob(s.jobSpooling)) {
        s.storageFlags &= static_cast<BYTE>(~kPrinterCollates);
        t.spoolerCopies = 0;
    }
}

}  // namespace settings
