// The Check Setting listing as a function of the settings, with a small string table
// of its own (access-key markers and two-line texts included, as the real one has).
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/text.h"
#include "resource_ids.h"
#include "sheets/support/check_setting_listing.h"

namespace {

using settings::DriverDevmode;
using sheets::CheckSettingListing;
using sheets::MediaTypeText;

// The texts differ from what the listing shows: "Por&trait" is listed as "Portrait", and the line
// break in "A4\n210 x 297 mm" becomes a space. The %d and %2d markers are filled with numbers from
// the settings.
const std::map<UINT, std::u16string> kTexts = {
    {ids::IDS_CHECK_PAPER_SIZE, u"&Paper Size"},
    {ids::IDS_CHECK_MULTIPLE_PAGE, u"Multiple Pa&ge"},
    {ids::IDS_PAGES_PER_SHEET_FORMAT, u"%d in 1"},
    {ids::IDS_POSTER_FORMAT, u"1 in %dx%d pages"},
    {ids::IDS_SCALING, u"Scaling"},
    {ids::IDS_CHECK_PERCENT_FORMAT, u"%d%%"},
    {ids::IDS_CHECK_FIT_TO_PAPER, u"Fit to &Paper Size"},
    {ids::IDS_CHECK_ORIENTATION, u"Orientation"},
    {ids::IDS_CHECK_PORTRAIT, u"Por&trait"},
    {ids::IDS_CHECK_LANDSCAPE, u"&Landscape"},
    {ids::IDS_CHECK_COPIES, u"&Copies"},
    {ids::IDS_CHECK_NUMBER_FORMAT, u"%d"},
    {ids::IDS_CHECK_COLLATE, u"Collat&e"},
    {ids::IDS_CHECK_ON, u"O&n"},
    {ids::IDS_CHECK_OFF, u"O&ff"},
    {ids::IDS_CHECK_MEDIA_TYPE, u"&Media Type"},
    {ids::IDS_NAME_PLAIN_PAPER, u"Plain Paper"},
    {ids::IDS_NAME_THICK_PAPER, u"Thick Paper"},
    {ids::IDS_NAME_THICKER_PAPER, u"Thicker Paper"},
    {ids::IDS_CHECK_PAPER_SOURCE, u"Paper Source"},
    {ids::IDS_CHECK_FIRST_PAGE, u"&First Page"},
    {ids::IDS_CHECK_OTHER_PAGES, u"Ot&her Pages"},
    {ids::IDS_NAME_AUTO_SELECT, u"Auto Select"},
    {ids::IDS_SAME_AS_FIRST_PAGE, u"Same as First page"},
    {ids::IDS_NAME_TRAY1, u"Tray1"},
    {ids::IDS_NAME_TRAY2, u"Tray2"},
    {ids::IDS_NAME_MANUAL, u"Manual"},
    {ids::IDS_NAME_TOWER_FEED_1, u"TowerFeed 1"},
    {ids::IDS_NAME_TRAY_ID_1 + 3, u"Tray ID 4"},
    {ids::IDS_CHECK_DESTINATION, u"Destinatio&n"},
    {ids::IDS_QV_TRAY_FORMAT, u"QV Tray%2d"},
    {ids::IDS_FINISHER, u"Finisher"},
    {ids::IDS_SORTER_FORMAT, u"Sorter (up to Tray%2d)"},
    {ids::IDS_STACKER_FORMAT, u"Stacker (up to Tray%2d)"},
    {ids::IDS_STANDARD_OUTPUT_TRAY, u"Standard Output Tray"},
    {ids::IDS_CHECK_RESOLUTION, u"Resolution"},
    {ids::IDS_CHECK_300_DPI, u"300 dp&i"},
    {ids::IDS_CHECK_600_DPI, u"600 d&pi"},
    {ids::IDS_CHECK_ZR1200, u"Z&R 1200"},
    {ids::IDS_CHECK_TONER_SAVE, u"Toner Save Mode"},
    {ids::IDS_CHECK_HRC, u"H&RC"},
    {ids::IDS_NAME_PRINTER_DEFAULT, u"Printer Default"},
    {ids::IDS_NAME_LIGHT, u"Light"},
    {ids::IDS_NAME_MEDIUM, u"Medium"},
    {ids::IDS_NAME_DARK, u"Dark"},
    {ids::IDS_NAME_OFF, u"Off"},
    {ids::IDS_CHECK_TRUETYPE_MODE, u"TrueType Mode"},
    {ids::IDS_DOWNLOAD_TRUETYPE, u"Download as TrueType"},
    {ids::IDS_DOWNLOAD_BIT_IMAGE, u"Download as Bit Image"},
    {ids::IDS_PRINT_AS_GRAPHICS, u"Print as Graphics"},
    {ids::IDS_CHECK_PRINTER_FONTS, u"Use Printer &TrueType Fonts"},
    {ids::IDS_FUNCTION_QUICK_PRINT, u"Quick Print Setup"},
    {ids::IDS_FUNCTION_STATUS_MONITOR, u"Status Monitor"},
    {ids::IDS_CHECK_MAILBOX_MONITOR, u"Use Mailbo&x Monitor"},
    {ids::IDS_PAPER_TEXT_A4, u"A4\n210 x 297 mm"},
    {ids::IDS_PAPER_TEXT_LETTER, u"Letter\n8 \u00BD x 11 in"},
};

// Stands in for the string loader. An id missing from the table gives an empty text, so a
// forgotten entry shows up as a gap in the listing and not as an error.
std::u16string Load(UINT id) {
    const auto found = kTexts.find(id);
    return found == kTexts.end() ? std::u16string() : found->second;
}

// Pairs a stored media type with the id of its text. Type 9 is left out so that tests can use it
// as an unmatched one, and Thicker Paper is left out so that it can only come from the default
// option.
const MediaTypeText kMedia[] = {{0, ids::IDS_NAME_PLAIN_PAPER}, {3, ids::IDS_NAME_THICK_PAPER}};

// A4 portrait, two pages per sheet, three collated copies of thick paper from Tray1.
DriverDevmode Settings() {
    DriverDevmode s;
    // Clears the whole record so that fields not set below have a known value. The expected texts
    // rely on these zeros: no scaling line, the standard output tray, no mailbox line, and the
    // TrueType lines present.
    std::memset(&s, 0, sizeof s);
    // 9 is DMPAPER_A4.
    s.dm.dmPaperSize = 9;
    s.dm.dmOrientation = DMORIENT_PORTRAIT;
    s.dm.dmCopies = 3;
    s.dm.dmCollate = 1;
    s.dm.dmPrintQuality = 600;
    s.priv.pagesPerSheet = 2;
    // Matches the second entry of kMedia, so the listing says "Thick Paper".
    s.priv.mediaType = 3;
    s.priv.firstPageSource = 1;
    // The same number reads differently by field: 7 is "Same as First page" here, but "Auto
    // Select" as the first page's source.
    s.priv.otherPagesSource = 7;
    s.priv.tonerSave = 1;
    // 2 is listed as Medium; the cases below cover 1 as Light, 4 as Off and 5 as Printer Default.
    s.priv.hrc = 2;
    // Together these bits list as "Download as TrueType" with printer fonts on. The cases below
    // replace the whole value: 0x2000 alone gives "Print as Graphics" and fonts off, 0x10000 alone
    // "Download as Bit Image".
    s.priv.privateFlags = 0x2000 | 0x8000 | 0x80;
    s.priv.quickPrintSetup = 1;
    // Only 3 counts as on; a case below shows that 1 reads as Off.
    s.priv.statusMonitor = 3;
    // Not listed while scalingMode is 0; the free scaling case sets mode 2 and gets its own
    // "Scaling" line.
    s.priv.scalePercent = 100;
    return s;
}

// Builds the listing with kMedia and Load and turns it into UTF-8, so that it compares with plain
// literals. The CR LF line ends are kept.
std::string Listing(const DriverDevmode& s, std::optional<UINT> defaultMedia = std::nullopt) {
    return ppdui::ToUtf8(CheckSettingListing({s, kMedia, defaultMedia}, Load));
}

// The entry that starts with `label`: its line and the indented lines after it,
// without the closing CR LF; "(none)" when the listing has none.
std::string Entry(const std::string& listing, const std::string& label) {
    constexpr auto npos = std::string::npos;
    // Each pass takes one entry, from an unindented line up to the CR LF before the next
    // unindented one.
    for (std::size_t start = 0; start < listing.size();) {
        std::size_t end = listing.find("\r\n", start);
        // A following line that begins with five spaces belongs to this entry, so "Paper Source"
        // comes back with its First Page and Other Pages lines. The compare cannot start past the
        // end of the string, because a CR LF was found at `end`.
        while (end != npos && listing.compare(end + 2, 5, "     ") == 0)
            end = listing.find("\r\n", end + 2);
        const std::string entry = listing.substr(start, end == npos ? npos : end - start);
        // The tab or CR LF after the label makes the match exact, so a label that is only the
        // beginning of a longer one does not match. CR LF covers a heading without a value, such
        // as "Paper Source".
        if (entry.starts_with(label + "\t") || entry.starts_with(label + "\r\n")) return entry;
        // Must come before the step below: npos + 2 wraps round to 1, and the search would start
        // again near the beginning.
        if (end == npos) break;
        start = end + 2;
    }
    return "(none)";
}

TEST(CheckSettingListing, WholeListingLineByLine) {
    // Compares the full text, so it also fixes the order of the lines and that no scaling or
    // mailbox line appears for these settings.
    EXPECT_EQ(Listing(Settings()),
              "Paper Size\tA4 210 x 297 mm\r\n"
              "Multiple Page\t2 in 1\r\n"
              "Orientation\tPortrait\r\n"
              "Copies\t3\r\n"
              "Collate\tOn\r\n"
              "Media Type\tThick Paper\r\n"
              "Paper Source\r\n"
              "     First Page\tTray1\r\n"
              "     Other Pages\tSame as First page\r\n"
              "Destination\tStandard Output Tray\r\n"
              "Resolution\t600 dpi\r\n"
              "Toner Save Mode\tOn\r\n"
              "HRC\tMedium\r\n"
              "TrueType Mode\tDownload as TrueType\r\n"
              "Use Printer TrueType Fonts\tOn\r\n"
              "Quick Print Setup\tOn\r\n"
              "Status Monitor\tOn\r\n");
}

// One change to the base settings and the entry it must produce. `edit` is a plain function
// pointer, so the lambdas can't capture anything.
struct Case {
    const char* what;
    void (*edit)(DriverDevmode&);
    const char* label;
    // The complete entry with its indented lines, or "(none)" when the line must be absent.
    const char* entry;
};

// Negative pages per sheet mean a poster whose grid is the square root of the amount: -4 gives 2x2
// and -25 gives 5x5, while -49 is held at 6x6. Either scaling mode lists "1 in 1" although the
// base settings hold two pages per sheet. Values with no text of their own fall back: destination
// 11 to the standard tray, print quality -3 to 600 dpi. Source 99 leaves its text empty.
const Case kCases[] = {
    {"free scaling", [](DriverDevmode& s) { s.priv.scalingMode = 2, s.priv.scalePercent = 80; },
     "Multiple Page", "Multiple Page\t1 in 1\r\n     Scaling\t80%"},
    {"fit to paper", [](DriverDevmode& s) { s.priv.scalingMode = 1, s.priv.outputPaper = 1; },
     "Multiple Page", "Multiple Page\t1 in 1\r\n     Fit to Paper Size\tLetter 8 \u00BD x 11 in"},
    {"no pages per sheet stored", [](DriverDevmode& s) { s.priv.pagesPerSheet = 0; },
     "Multiple Page", "Multiple Page\t1 in 1"},
    {"poster 2x2", [](DriverDevmode& s) { s.priv.pagesPerSheet = -4; }, "Multiple Page",
     "Multiple Page\t1 in 2x2 pages"},
    {"poster 5x5", [](DriverDevmode& s) { s.priv.pagesPerSheet = -25; }, "Multiple Page",
     "Multiple Page\t1 in 5x5 pages"},
    {"poster 6x6", [](DriverDevmode& s) { s.priv.pagesPerSheet = -36; }, "Multiple Page",
     "Multiple Page\t1 in 6x6 pages"},
    {"poster over 36", [](DriverDevmode& s) { s.priv.pagesPerSheet = -49; }, "Multiple Page",
     "Multiple Page\t1 in 6x6 pages"},
    {"landscape", [](DriverDevmode& s) { s.dm.dmOrientation = 2; }, "Orientation",
     "Orientation\tLandscape"},
    {"collate other than 1", [](DriverDevmode& s) { s.dm.dmCollate = 2; }, "Collate",
     "Collate\tOff"},
    {"sources", [](DriverDevmode& s) { s.priv.firstPageSource = 7, s.priv.otherPagesSource = 263; },
     "Paper Source",
     "Paper Source\r\n     First Page\tAuto Select\r\n     Other Pages\tTowerFeed 1"},
    {"sources without text",
     [](DriverDevmode& s) { s.priv.firstPageSource = 262, s.priv.otherPagesSource = 99; },
     "Paper Source", "Paper Source\r\n     First Page\tTray ID 4\r\n     Other Pages\t"},
    {"bin", [](DriverDevmode& s) { s.priv.outputDestination = 5; }, "Destination",
     "Destination\tQV Tray 5"},
    {"finisher", [](DriverDevmode& s) { s.priv.outputDestination = -3; }, "Destination",
     "Destination\tFinisher"},
    {"sorter",
     [](DriverDevmode& s) {
         // 10 bins less 3 protected ones leaves 7, and %2d pads it to "Tray 7". The stacker case
         // protects none and gives "Tray10".
         s.priv.outputDestination = -2, s.priv.mailboxBins = 10, s.priv.mailboxProtect = 3;
     },
     "Destination", "Destination\tSorter (up to Tray 7)"},
    {"stacker", [](DriverDevmode& s) { s.priv.outputDestination = -1, s.priv.mailboxBins = 10; },
     "Destination", "Destination\tStacker (up to Tray10)"},
    {"unknown destination", [](DriverDevmode& s) { s.priv.outputDestination = 11; }, "Destination",
     "Destination\tStandard Output Tray"},
    {"300 dpi", [](DriverDevmode& s) { s.dm.dmPrintQuality = 300; }, "Resolution",
     "Resolution\t300 dpi"},
    {"1200 dpi", [](DriverDevmode& s) { s.dm.dmPrintQuality = 1200; }, "Resolution",
     "Resolution\tZR 1200"},
    {"other resolution", [](DriverDevmode& s) { s.dm.dmPrintQuality = -3; }, "Resolution",
     "Resolution\t600 dpi"},
    {"hrc light", [](DriverDevmode& s) { s.priv.hrc = 1; }, "HRC", "HRC\tLight"},
    {"hrc off", [](DriverDevmode& s) { s.priv.hrc = 4; }, "HRC", "HRC\tOff"},
    {"hrc default", [](DriverDevmode& s) { s.priv.hrc = 5; }, "HRC", "HRC\tPrinter Default"},
    {"bit image", [](DriverDevmode& s) { s.priv.privateFlags = 0x10000; }, "TrueType Mode",
     "TrueType Mode\tDownload as Bit Image"},
    {"graphics, no printer fonts", [](DriverDevmode& s) { s.priv.privateFlags = 0x2000; },
     "Use Printer TrueType Fonts", "Use Printer TrueType Fonts\tOff"},
    {"graphics", [](DriverDevmode& s) { s.priv.privateFlags = 0x2000; }, "TrueType Mode",
     "TrueType Mode\tPrint as Graphics"},
    {"japanese: no TrueType mode", [](DriverDevmode& s) { s.priv.languageCode = 11; },
     "TrueType Mode", "(none)"},
    {"japanese: no printer fonts", [](DriverDevmode& s) { s.priv.languageCode = 11; },
     "Use Printer TrueType Fonts", "(none)"},
    {"monitor on only for 3", [](DriverDevmode& s) { s.priv.statusMonitor = 1; }, "Status Monitor",
     "Status Monitor\tOff"},
    {"no mailboxes", [](DriverDevmode& s) { s.priv.mailboxMonitor = 1; }, "Use Mailbox Monitor",
     "(none)"},
    {"mailboxes", [](DriverDevmode& s) { s.priv.mailboxBins = 1, s.priv.mailboxMonitor = 1; },
     "Use Mailbox Monitor", "Use Mailbox Monitor\tOn"},
    {"unknown media", [](DriverDevmode& s) { s.priv.mediaType = 9; }, "Media Type",
     "Media Type\tPlain Paper"},
};

TEST(CheckSettingListing, EachRuleOfTheLines) {
    for (const Case& c : kCases) {
        // A fresh copy for each case, so that one edit can't affect the next.
        DriverDevmode s = Settings();
        c.edit(s);
        EXPECT_EQ(Entry(Listing(s), c.label), c.entry) << c.what;
    }
}

// An unmatched media type reads as the description's default option, and as "Plain
// Paper" without one.
TEST(CheckSettingListing, MediaTypeFallsBackToTheDefault) {
    DriverDevmode s = Settings();
    s.priv.mediaType = 9;
    // 9 is not in kMedia, so the text comes from the default option passed in.
    EXPECT_EQ(Entry(Listing(s, ids::IDS_NAME_THICKER_PAPER), "Media Type"),
              "Media Type\tThicker Paper");
    EXPECT_EQ(Entry(Listing(s), "Media Type"), "Media Type\tPlain Paper");
    // Type 0 is in kMedia, so its own text wins even though a default is given.
    s.priv.mediaType = 0;
    EXPECT_EQ(Entry(Listing(s, ids::IDS_NAME_THICKER_PAPER), "Media Type"),
              "Media Type\tPlain Paper");
}

// The listing never outgrows the dialog's buffer, however long the texts.
TEST(CheckSettingListing, CutToItsBuffer) {
    // Every text is 300 letters with no access-key marker, line break or number format, so nothing
    // in it gets shortened or replaced. The letter depends on the id.
    const auto longTexts = [](UINT id) { return std::u16string(300, u'a' + id % 26); };
    const std::u16string listing = CheckSettingListing({Settings(), kMedia, {}}, longTexts);
    // Tests for equality, not just an upper limit: the cut listing has to fill all but one of the
    // kListingChars characters.
    EXPECT_EQ(listing.size(), sheets::kListingChars - 1);
}

TEST(CheckSettingListing, ShownCaptions) {
    // A closing "(&P)" goes as a whole, but "(&X)" in front of other text loses only its marker. A
    // double marker stands for one real "&", so in "A&&&B" the first two give "&" and the third
    // marks the B. A marker with nothing after it is dropped.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"&Check Setting", u"Check Setting"},
        {u"Paper Size(&P)", u"Paper Size"},
        {u"\u7528\u7D19(&P)", u"\u7528\u7D19"},
        {u"Save && Close", u"Save & Close"},
        {u"A&&&B", u"A&B"},
        {u"Trailing&", u"Trailing"},
        {u"(&X) inside", u"(X) inside"},
        {u"", u""},
    };
    for (const auto& [caption, shown] : cases)
        EXPECT_EQ(sheets::ShownCaption(caption), shown) << ppdui::ToUtf8(caption);
}

TEST(CheckSettingListing, NumberFormatsTakeOnlyNumbers) {
    EXPECT_EQ(sheets::FillNumbers(u"%d in 1", {4}), u"4 in 1");
    EXPECT_EQ(sheets::FillNumbers(u"1 in %dx%d pages", {3, 3}), u"1 in 3x3 pages");
    // The width pads with a space on the left; the two digits of 10 in the next check fill it.
    EXPECT_EQ(sheets::FillNumbers(u"QV Tray%2d", {5}), u"QV Tray 5");
    EXPECT_EQ(sheets::FillNumbers(u"QV Tray%2d", {10}), u"QV Tray10");
    EXPECT_EQ(sheets::FillNumbers(u"%d%%", {80}), u"80%");
    // The sign counts towards the width of three, so only one zero is added.
    EXPECT_EQ(sheets::FillNumbers(u"%03d", {-5}), u"-05");
    // The lowest 16-bit value, which has no positive counterpart in 16 bits.
    EXPECT_EQ(sheets::FillNumbers(u"%d", {-32768}), u"-32768");
    // A marker without a value, or of another kind, stays as text.
    EXPECT_EQ(sheets::FillNumbers(u"%s %d %d", {7}), u"%s 7 %d");
    // A lone percent sign at the end is not a marker, so the value goes unused.
    EXPECT_EQ(sheets::FillNumbers(u"100%", {1}), u"100%");
}

}  // namespace
