#include "sheets/support/check_setting_listing.h"

#include <algorithm>

#include "description/display_names.h"
#include "resource_ids.h"
#include "sheets/common/page_frame.h"

namespace sheets {
namespace {

using settings::DriverDevmode;

constexpr SHORT kAutoSelectBin = 7;
constexpr DWORD kTrueTypeDownload = 0x8000;
constexpr DWORD kTrueTypeBitImage = 0x10000;
constexpr DWORD kPrinterTrueType = 0x80;
constexpr WORD kJapanese = 11;
constexpr DWORD kMonitorOn = 3;
constexpr BYTE kFitToPaper = 1;
constexpr BYTE kFreeScaling = 2;

// What follows an entry.
enum class Then { Tab, EndLine, Indent };

class Listing {
  public:
    explicit Listing(const TextLoader& load) : load_(load) {}

    // A text of the string table, one line, without its access-key markers.
    void Text(UINT id, Then then) { Put(OneLine(ShownCaption(load_(id))), then); }
    // A number format of the string table filled with values.
    void Format(UINT id, std::initializer_list<int> values, Then then) {
        Put(FillNumbers(load_(id), values), then);
    }
    void Line(UINT label, UINT value) {
        Text(label, Then::Tab);
        Text(value, Then::EndLine);
    }
    void OnOff(UINT label, bool on) { Line(label, on ? ids::IDS_CHECK_ON : ids::IDS_CHECK_OFF); }

    std::u16string Take() {
        if (text_.size() > kListingChars - 1) text_.resize(kListingChars - 1);
        return std::move(text_);
    }

  private:
    static std::u16string OneLine(std::u16string text) {
        for (char16_t& c : text)
            if (c == u'\n' || c == u'\r') c = u' ';
        return text;
    }
    void Put(const std::u16string& entry, Then then) {
        text_ += entry;
        switch (then) {
            case Then::Tab:
                text_ += u'\t';
                break;
            case Then::EndLine:
                text_ += u"\r\n";
                break;
            case Then::Indent:
                text_ += u"\r\n     ";
                break;
        }
    }

    const TextLoader& load_;
    std::u16string text_;
};

UINT PaperText(SHORT code) {
    return description::PaperCodeText(static_cast<std::uint32_t>(static_cast<WORD>(code)));
}

// The sheets of a poster to the side of its square.
int PosterSide(SHORT pagesPerSheet) {
    switch (pagesPerSheet) {
        case -4:
            return 2;
        case -9:
            return 3;
        case -16:
            return 4;
        case -25:
            return 5;
        default:
            return 6;
    }
}

// A paper source's text; 0 when the code has none.
UINT SourceText(SHORT code, bool otherPages) {
    if (code == kAutoSelectBin)
        return otherPages ? ids::IDS_SAME_AS_FIRST_PAGE : ids::IDS_NAME_AUTO_SELECT;
    switch (code) {
        case 1:
            return ids::IDS_NAME_TRAY1;
        case 2:
            return ids::IDS_NAME_TRAY2;
        case 256:
            return ids::IDS_NAME_TRAY3;
        case 257:
            return ids::IDS_NAME_TRAY4;
        case 258:
            return ids::IDS_NAME_MP_TRAY;
        case 4:
            return ids::IDS_NAME_MANUAL;
    }
    if (code >= 263 && code <= 269) return ids::IDS_NAME_TOWER_FEED_1 + (code - 263);
    if (code >= 259 && code <= 262) return ids::IDS_NAME_TRAY_ID_1 + (code - 259);
    return 0;
}

UINT MediaText(const ListingFacts& facts) {
    for (const MediaTypeText& m : facts.mediaTypes)
        if (m.number == facts.settings.priv.mediaType) return m.text;
    return facts.defaultMediaText.value_or(ids::IDS_NAME_PLAIN_PAPER);
}

UINT HrcText(SHORT hrc) {
    switch (hrc) {
        case 1:
            return ids::IDS_NAME_LIGHT;
        case 2:
            return ids::IDS_NAME_MEDIUM;
        case 3:
            return ids::IDS_NAME_DARK;
        case 4:
            return ids::IDS_NAME_OFF;
        default:
            return ids::IDS_NAME_PRINTER_DEFAULT;
    }
}

UINT ResolutionText(SHORT dpi) {
    if (dpi == 300) return ids::IDS_CHECK_300_DPI;
    if (dpi == 1200) return ids::IDS_CHECK_ZR1200;
    return ids::IDS_CHECK_600_DPI;
}

UINT TrueTypeText(DWORD flags) {
    if (flags & kTrueTypeDownload) return ids::IDS_DOWNLOAD_TRUETYPE;
    if (flags & kTrueTypeBitImage) return ids::IDS_DOWNLOAD_BIT_IMAGE;
    return ids::IDS_PRINT_AS_GRAPHICS;
}

void MultiplePage(Listing& out, const DriverDevmode& s) {
    out.Text(ids::IDS_CHECK_MULTIPLE_PAGE, Then::Tab);
    const auto& p = s.priv;
    if (p.scalingMode == kFreeScaling) {
        out.Format(ids::IDS_PAGES_PER_SHEET_FORMAT, {1}, Then::Indent);
        out.Text(ids::IDS_SCALING, Then::Tab);
        out.Format(ids::IDS_CHECK_PERCENT_FORMAT, {p.scalePercent}, Then::EndLine);
    } else if (p.scalingMode == kFitToPaper) {
        out.Format(ids::IDS_PAGES_PER_SHEET_FORMAT, {1}, Then::Indent);
        out.Line(ids::IDS_CHECK_FIT_TO_PAPER, PaperText(p.outputPaper));
    } else if (p.pagesPerSheet >= 0) {
        // 0 (what a Quick Print Setup import without a stored value gives) prints one
        // page per sheet, as the Basic page shows it.
        out.Format(ids::IDS_PAGES_PER_SHEET_FORMAT, {std::max<int>(p.pagesPerSheet, 1)},
                   Then::EndLine);
    } else {
        const int side = PosterSide(p.pagesPerSheet);
        out.Format(ids::IDS_POSTER_FORMAT, {side, side}, Then::EndLine);
    }
}

void Destination(Listing& out, const DriverDevmode& s) {
    out.Text(ids::IDS_CHECK_DESTINATION, Then::Tab);
    const auto& p = s.priv;
    const int bins = p.mailboxBins - p.mailboxProtect;
    if (p.outputDestination >= 1 && p.outputDestination <= 10) {
        out.Format(ids::IDS_QV_TRAY_FORMAT, {p.outputDestination}, Then::EndLine);
    } else if (p.outputDestination == -3) {
        out.Text(ids::IDS_FINISHER, Then::EndLine);
    } else if (p.outputDestination == -2) {
        out.Format(ids::IDS_SORTER_FORMAT, {bins}, Then::EndLine);
    } else if (p.outputDestination == -1) {
        out.Format(ids::IDS_STACKER_FORMAT, {bins}, Then::EndLine);
    } else {
        out.Text(ids::IDS_STANDARD_OUTPUT_TRAY, Then::EndLine);
    }
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

std::u16string CheckSettingListing(const ListingFacts& facts, const TextLoader& load) {
    const DriverDevmode& s = facts.settings;
    const auto& p = s.priv;
    Listing out(load);
    out.Line(ids::IDS_CHECK_PAPER_SIZE, PaperText(s.dm.dmPaperSize));
    MultiplePage(out, s);
    out.Line(ids::IDS_CHECK_ORIENTATION, s.dm.dmOrientation == DMORIENT_LANDSCAPE
                                             ? ids::IDS_CHECK_LANDSCAPE
                                             : ids::IDS_CHECK_PORTRAIT);
    out.Text(ids::IDS_CHECK_COPIES, Then::Tab);
    out.Format(ids::IDS_CHECK_NUMBER_FORMAT, {s.dm.dmCopies}, Then::EndLine);
    out.OnOff(ids::IDS_CHECK_COLLATE, s.dm.dmCollate == 1);
    out.Line(ids::IDS_CHECK_MEDIA_TYPE, MediaText(facts));
    out.Text(ids::IDS_CHECK_PAPER_SOURCE, Then::Indent);
    out.Text(ids::IDS_CHECK_FIRST_PAGE, Then::Tab);
    out.Text(SourceText(p.firstPageSource, false), Then::Indent);
    out.Line(ids::IDS_CHECK_OTHER_PAGES, SourceText(p.otherPagesSource, true));
    Destination(out, s);
    out.Line(ids::IDS_CHECK_RESOLUTION, ResolutionText(s.dm.dmPrintQuality));
    out.OnOff(ids::IDS_CHECK_TONER_SAVE, p.tonerSave != 0);
    out.Line(ids::IDS_CHECK_HRC, HrcText(p.hrc));
    if (p.languageCode != kJapanese) {
        out.Line(ids::IDS_CHECK_TRUETYPE_MODE, TrueTypeText(p.privateFlags));
        out.OnOff(ids::IDS_CHECK_PRINTER_FONTS, (p.privateFlags & kPrinterTrueType) != 0);
    }
    out.OnOff(ids::IDS_FUNCTION_QUICK_PRINT, p.quickPrintSetup != 0);
    out.OnOff(ids::IDS_FUNCTION_STATUS_MONITOR, p.statusMonitor == kMonitorOn);
    if (p.mailboxBins >= 1) out.OnOff(ids::IDS_CHECK_MAILBOX_MONITOR, p.mailboxMonitor != 0);
    return out.Take();
}

std::u16string ShownCaption(std::u16string_view caption) {
    // "(&x)" at the end, as translated captions carry their key.
    const std::size_t n = caption.size();
    if (n >= 4 && caption[n - 4] == u'(' && caption[n - 3] == u'&' && caption[n - 1] == u')')
        caption.remove_suffix(4);
    return TextWithoutAccessKeys(std::u16string(caption));
}

std::u16string FillNumbers(std::u16string_view format, std::initializer_list<int> values) {
    std::u16string out;
    const int* next = values.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != u'%') {
            out += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        const bool zeros = j < format.size() && format[j] == u'0';
        if (zeros) ++j;
        std::size_t width = 0;
        while (j < format.size() && IsDigit(format[j]) && width < 100)
            width = width * 10 + static_cast<std::size_t>(format[j++] - u'0');
        if (j >= format.size() || format[j] != u'd' || next == values.end()) {
            out += u'%';  // not a marker this filler knows: shown as it stands
            continue;
        }
        const int value = *next++;
        std::u16string digits;
        for (unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value)
                                            : static_cast<unsigned>(value);
             ;) {
            digits.insert(digits.begin(), static_cast<char16_t>(u'0' + magnitude % 10));
            magnitude /= 10;
            if (magnitude == 0) break;
        }
        if (value < 0) digits.insert(digits.begin(), u'-');
        if (digits.size() < width) {
            const std::size_t at = zeros && value < 0 ? 1 : 0;  // zeros go after the sign
            digits.insert(at, width - digits.size(), zeros ? u'0' : u' ');
        }
        out += digits;
        i = j;
    }
    return out;
}

}  // namespace sheets
