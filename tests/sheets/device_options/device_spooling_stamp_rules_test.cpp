// The job-spooling, secure-print, date-stamp and Quick Print Setup item rules as
// functions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "settings/driver_devmode.h"
#include "sheets/device_options/date_time_rules.h"
#include "sheets/device_options/job_spooling_rules.h"
#include "sheets/device_options/quick_print_items_dialog.h"
#include "stores/quick_print_exchange.h"

namespace {

using namespace sheets;
using settings::PrivateDevmode;

// A refused value is replaced as a whole and not repaired bit by bit: 0x0204 has a low byte one
// past mode 3, and its 0x200 bit is lost as well when 0x100 takes its place.
TEST(JobSpooling, StoredModeOutsideTheFourReadsAsReprintWithLastJob) {
    EXPECT_EQ(spooling::NormalizedJobSpooling(0x0007), 0x100);
    EXPECT_EQ(spooling::NormalizedJobSpooling(0x0204), 0x100);
    EXPECT_EQ(spooling::NormalizedJobSpooling(0x0303), 0x303);
    // Zero passes through unchanged, so a record with reprint off is not switched on by the
    // reading.
    EXPECT_EQ(spooling::NormalizedJobSpooling(0x0000), 0x000);
}

TEST(JobSpooling, NamesAreDemandedForSecureAndProofInTheTwoLanguages) {
    struct Case {
        WORD spooling;
        WORD language;
        bool demanded;
    };
    // A value splits into its high bits and a mode in the low byte. The demand needs both 0x100
    // and 0x200, mode 1 or 3, and language 11 or 12: 0x303 with 12 qualifies, 0x201 and 0x101 each
    // lack one high bit, 0x302 has the wrong mode, and 0x301 fails with language 9.
    const Case cases[] = {{0x301, 11, true},  {0x303, 12, true},  {0x302, 11, false},
                          {0x300, 11, false}, {0x201, 11, false}, {0x101, 11, false},
                          {0x301, 9, false}};
    for (const Case& c : cases) {
        PrivateDevmode p{};
        p.jobSpooling = c.spooling;
        p.languageCode = c.language;
        EXPECT_EQ(spooling::NamesDemanded(p), c.demanded) << std::hex << c.spooling;
    }
}

TEST(JobSpooling, ControlsByFamilyReprintAndPrinterDefaults) {
    using spooling::SpoolingControlsFor;
    // Family 1, reprint on: every mode can be chosen.
    auto all = SpoolingControlsFor(0x100, 1, true, false);
    // The index into mode and modeShown is the low byte of the value, so mode[1] is the control
    // for 0x101.
    EXPECT_TRUE(all.reprint && all.mode[0] && all.mode[1] && all.mode[2] && all.mode[3]);
    EXPECT_TRUE(all.modeShown[2] && all.modeShown[3]);
    EXPECT_FALSE(all.names);
    EXPECT_FALSE(all.picture);
    // Printer defaults with "SecureAppOnly": only reprint and the last job.
    auto blocked = SpoolingControlsFor(0x100, 1, true, true);
    EXPECT_TRUE(blocked.reprint && blocked.mode[0]);
    EXPECT_FALSE(blocked.mode[1] || blocked.mode[2] || blocked.mode[3]);
    // Family 0 offers the last job and secure print only.
    auto family0 = SpoolingControlsFor(0x101, 0, true, false);
    EXPECT_TRUE(family0.mode[0] && family0.mode[1]);
    // Modes that the family lacks are hidden as well as disabled, unlike the blocked case above,
    // which is only checked for being disabled.
    EXPECT_FALSE(family0.modeShown[2] || family0.modeShown[3] || family0.mode[2] ||
                 family0.mode[3]);
    EXPECT_TRUE(family0.picture);
    // Reprint off: no mode; own names: the boxes.
    auto off = SpoolingControlsFor(0x202, 2, true, false);
    // The reprint control stays enabled here, so the user can switch reprint on again. 0x202 has
    // 0x200 but not 0x100, hence the name boxes without any mode, although its low byte says 2.
    EXPECT_TRUE(off.reprint && off.names && off.systemName);
    EXPECT_FALSE(off.mode[0] || off.mode[1] || off.picture);
    // A page that may not be edited enables nothing.
    auto locked = SpoolingControlsFor(0x301, 1, false, false);
    // 0x301 carries both high bits and would otherwise enable modes and names, so the refusal
    // comes from the third argument alone.
    EXPECT_FALSE(locked.reprint || locked.mode[0] || locked.names || locked.systemName);
}

TEST(JobSpooling, RefusedNameCharacters) {
    for (char16_t c : std::u16string(u"\"*+,/;=?\\|"))
        EXPECT_TRUE(spooling::RefusedNameChar(c)) << static_cast<int>(c);
    // Latin-1 letters are accepted up to 0xFF; 0x100, checked next, is the first character refused
    // for its code alone.
    for (char16_t c : std::u16string(u"aZ09 -_.:()&'\u00e9\u00ff"))
        EXPECT_FALSE(spooling::RefusedNameChar(c)) << static_cast<int>(c);
    EXPECT_TRUE(spooling::RefusedNameChar(u'\u0100'));
    EXPECT_TRUE(spooling::RefusedNameChar(u'\u65e5'));
}

TEST(SecurePassword, FourDigitsStoredAsANumberShownWithZeros) {
    // The start value differs from the expected 42, so a successful parse has to write its output.
    SHORT password = -1;
    ASSERT_TRUE(spooling::ParsePassword(u"0042", password));
    EXPECT_EQ(password, 42);
    EXPECT_EQ(spooling::PasswordText(password), u"0042");
    ASSERT_TRUE(spooling::ParsePassword(u"9999", password));
    EXPECT_EQ(password, 9999);
    // " 042" and "-042" are four characters long, so a length check alone would let them through,
    // as would a number parser that skips blanks or takes a sign.
    for (const char16_t* bad : {u"42", u"4a21", u"", u"004", u" 042", u"-042"}) {
        SHORT kept = 7;
        EXPECT_FALSE(spooling::ParsePassword(bad, kept));
        // A refusal leaves the caller's earlier password untouched.
        EXPECT_EQ(kept, 7);
    }
    // -1 is what the reset stores for no password and shows as blank, as does 10000 with its five
    // digits; 0 is a real password and shows as four zeros.
    EXPECT_EQ(spooling::PasswordText(-1), u"");
    EXPECT_EQ(spooling::PasswordText(10000), u"");
    EXPECT_EQ(spooling::PasswordText(0), u"0000");
}

TEST(JobSpooling, DefaultResetsNamesPasswordAndModes) {
    PrivateDevmode p{};
    p.jobSpooling = 0x303;
    p.jobPassword = 1234;
    p.jobUserName[0] = u'u';
    p.jobName[0] = u'j';
    p.languageCode = 9;
    // With language 9 and 0x10 the default is 0x100. Before the second call the record holds that
    // 0x100, so the 0x200 seen afterwards replaces it and is not added to it.
    spooling::ResetJobSpooling(p, 0x10);
    EXPECT_EQ(p.jobSpooling, 0x100);
    EXPECT_EQ(p.jobPassword, -1);
    EXPECT_EQ(p.jobUserName[0], 0);
    EXPECT_EQ(p.jobName[0], 0);
    p.languageCode = 12;
    spooling::ResetJobSpooling(p, 0);
    EXPECT_EQ(p.jobSpooling, 0x200);
}

TEST(DateStamp, PreviewTextByFormats) {
    struct Case {
        DWORD flags;
        const char16_t* text;
    };
    // The date format sits in the bits of 0xE000 and the time format in those of 0x1F00, and a
    // field with all its bits set leaves its part out. So 0xE100 has no date but a time, and the "
    // & " appears only when both parts are present.
    const Case cases[] = {{0x0000, u"Date & Time"},
                          {0xE100, u"Time"},
                          {0xE000 | 0x1F00, u""},
                          {0xA000 | 0x1F00, u"Date"},
                          {0x2000 | 0x1100, u"Date & Time"}};
    for (const Case& c : cases)
        EXPECT_EQ(stamp::PreviewText(c.flags, u"Date", u"Time"), c.text) << std::hex << c.flags;
    // The index is a position in the list of formats and not the field's number: 0xA000 shifted
    // down is 5 and 0x1100 is 17, yet both are entry 3.
    EXPECT_EQ(stamp::DateFormatIndex(0xA000), 3);
    EXPECT_EQ(stamp::TimeFormatIndex(0x1100), 3);
    EXPECT_EQ(stamp::DateFormatIndex(0x4000), 0);  // not a listed value: the first
    EXPECT_EQ(stamp::TimeFormatIndex(0x0800), 0);
}

TEST(DateStamp, DarknessAndBackground) {
    EXPECT_EQ(stamp::DarknessBackground(0), 0xFFFFFFu);
    EXPECT_EQ(stamp::DarknessBackground(100), 0u);
    // Half of 255 is 127.5, which comes out as 128; darkness outside 0 to 100 is clamped to the
    // nearer end.
    EXPECT_EQ(stamp::DarknessBackground(50), RGB(128, 128, 128));
    EXPECT_EQ(stamp::DarknessBackground(150), 0u);
    EXPECT_EQ(stamp::DarknessBackground(-5), 0xFFFFFFu);
    EXPECT_EQ(stamp::DarknessOf(0xFFFFFF), 0);
    EXPECT_EQ(stamp::DarknessOf(0), 100);
    // Every darkness set through the box reads back the same when the dialog reopens.
    for (int d = 0; d <= 100; ++d)
        EXPECT_EQ(stamp::DarknessOf(stamp::DarknessBackground(d)), d) << d;
}

TEST(DateStamp, DefaultsAndAbbreviations) {
    PrivateDevmode p{};
    // The fields start with values unlike the defaults, so one that the reset skipped would show.
    p.dateTimeFlags = 0xFFFF;
    p.dateTimeColor = 0x123456;
    p.dateTimeBackground = 0;
    p.dateTimeFont.lfWeight = 700;
    stamp::DefaultStamp(p, u"");
    EXPECT_EQ(p.dateTimeFlags, 6u);  // bottom right, transparent
    // In a LOGFONT a positive height is a cell height, weight 0 leaves the weight open and
    // character set 1 is DEFAULT_CHARSET.
    EXPECT_EQ(p.dateTimeFont.lfHeight, 14);
    EXPECT_EQ(p.dateTimeFont.lfWeight, 0);
    EXPECT_EQ(p.dateTimeFont.lfCharSet, 1);
    EXPECT_EQ(std::u16string(p.dateTimeFont.lfFaceName), u"Arial");
    EXPECT_EQ(p.dateTimeColor, 0u);
    EXPECT_EQ(p.dateTimeBackground, 0xFFFFFFu);
    // An empty face name falls back to Arial, as above, while a given one is used as it is.
    stamp::DefaultStamp(p, u"Liberation Sans");
    EXPECT_EQ(std::u16string(p.dateTimeFont.lfFaceName), u"Liberation Sans");

    char field[6];
    // The fill makes a missing terminator visible, because the text would then run on into the x
    // bytes.
    std::memset(field, 'x', sizeof field);
    // At most four characters are kept, so "Sonntag" becomes "Sonn"; an empty text takes the
    // fallback in the third argument.
    stamp::StoreAbbreviation(field, u"Sonntag", u"Sun");
    EXPECT_STREQ(field, "Sonn");
    stamp::StoreAbbreviation(field, u"", u"Sun");
    EXPECT_STREQ(field, "Sun");
    stamp::StoreAbbreviation(field, u"Mi", u"Wed");
    EXPECT_STREQ(field, "Mi");
}

TEST(QuickPrintItems, TheLastCheckedBoxStaysAndTheListFollowsTheMask) {
    // Clearing the only set bit is refused and the mask comes back unchanged; with 0x001 also set,
    // the same toggle goes through.
    EXPECT_EQ(ToggledQuickPrintItem(0x100, 0x100), 0x100u);
    EXPECT_EQ(ToggledQuickPrintItem(0x101, 0x100), 0x001u);
    EXPECT_EQ(ToggledQuickPrintItem(0x001, 0x400), 0x401u);
    // Bits from 0x100 upwards are numbered from 10 and come first, then the low bits from 1: 0x402
    // gives 12 for 0x400 and 2 for 0x002.
    EXPECT_EQ(stores::ItemListOf(0x703), u"10,11,12,1,2");
    EXPECT_EQ(stores::ItemListOf(0x402), u"12,2");
    EXPECT_EQ(stores::ParseItemMask(stores::ItemListOf(0x503)), 0x503u);
}

}  // namespace
