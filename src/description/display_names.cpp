/*
 * Maps PPD keywords and numeric paper codes to the string resources that name them on screen.
 * Three constant tables hold the pairs, and every lookup scans its table from the front and
 * returns the first match. An unknown keyword gives 0, while an unknown code gives either a
 * fallback text or null, depending on the function asked. Nothing here allocates or changes state,
 * so the lookups need no lock.
 */
#include "description/display_names.h"

#include <cstring>
#include <iterator>

#include "resource_ids.h"

namespace description {
namespace {

// The keyword must match exactly, including case; text is a string resource id.
struct KeywordText {
    const char* keyword;
    std::uint32_t text;
};

// Paper keywords are kept apart from the option keywords because the same word can need another
// text: "A4" is IDS_NAME_A4 here and IDS_PANEL_A4 in kOptionTexts.
constexpr KeywordText kPaperNames[] = {
    {"A4", ids::IDS_NAME_A4},
    {"A5", ids::IDS_NAME_A5},
    {"B5", ids::IDS_NAME_B5},
    {"Com10", ids::IDS_NAME_COM_10},
    {"DL", ids::IDS_NAME_DL},
    {"C5", ids::IDS_NAME_C5},
    {"Monarch", ids::IDS_NAME_MONARCH},
    {"OrganizerJ", ids::IDS_NAME_ORGANIZER_J},
    {"OrganizerK", ids::IDS_NAME_ORGANIZER_K},
    {"OrganizerL", ids::IDS_NAME_ORGANIZER_L},
    {"OrganizerM", ids::IDS_NAME_ORGANIZER_M},
    {"3x5", ids::IDS_NAME_3_X_5},
    {"A4Long", ids::IDS_NAME_A4_LONG},
    {"User", ids::IDS_NAME_USER_DEFINED},
    {"Oficio", ids::IDS_NAME_FOLIO},
    {"LetterShortEdge", ids::IDS_NAME_LETTER_SHORT_EDGE},
    {"LetterLongEdge", ids::IDS_NAME_LETTER_LONG_EDGE},
    {"A4ShortEdge", ids::IDS_NAME_A4_SHORT_EDGE},
    {"A4LongEdge", ids::IDS_NAME_A4_LONG_EDGE},
    {"ExecutiveShortEdge", ids::IDS_NAME_EXECUTIVE_SHORT_EDGE},
    {"ExecutiveLongEdge", ids::IDS_NAME_EXECUTIVE_LONG_EDGE},
    {"A6", ids::IDS_NAME_A6},
    {"B6", ids::IDS_NAME_B6},
    {"A3", ids::IDS_NAME_A3},
    {"Ledger", ids::IDS_NAME_LEDGER},
    {"B5ShortEdge", ids::IDS_NAME_B5_SHORT_EDGE},
    {"B5LongEdge", ids::IDS_NAME_B5_LONG_EDGE},
    {"JISB4", ids::IDS_NAME_JIS_B4},
    {"Letter", ids::IDS_NAME_LETTER},
    {"Legal", ids::IDS_NAME_LEGAL},
    {"Executive", ids::IDS_NAME_EXECUTIVE},
    {"JISB5", ids::IDS_NAME_JIS_B5},
    {"Postcard", ids::IDS_NAME_POSTCARD},
    {"JE4", ids::IDS_NAME_ENVELOPE_4},
    {"JL3", ids::IDS_NAME_ENVELOPE_MAX},
    {"DLYOKO", ids::IDS_NAME_DL_LONG_EDGE},
};
// Adding or removing a row stops the build until this count is changed with it.
static_assert(std::size(kPaperNames) == 36);

// One row serves two lookups: name is a fixed English string, text the resource id for the same
// paper.
struct CodeText {
    std::uint32_t code;
    const char* name;
    std::uint32_t text;
};

// The short-edge papers use the code of the plain paper plus 1024: Letter is 1 and 1025, A4 is 9
// and 1033, B5 is 34 and 1058. Codes from 256 to 263 lie in the range the platform leaves to
// drivers. The rows are not in numeric order, and a code must appear only once, since a second row
// would never be found.
constexpr CodeText kPaperTexts[] = {
    {1, "Letter", ids::IDS_PAPER_TEXT_LETTER},
    {9, "A4", ids::IDS_PAPER_TEXT_A4},
    {7, "Executive", ids::IDS_PAPER_TEXT_EXECUTIVE},
    {34, "B5", ids::IDS_PAPER_TEXT_B5},
    {1025, "Letter Short Edge", ids::IDS_PAPER_TEXT_LETTER_SHORT_EDGE},
    {1033, "A4 Short Edge", ids::IDS_PAPER_TEXT_A4_SHORT_EDGE},
    {1031, "Executive Short Edge", ids::IDS_PAPER_TEXT_EXECUTIVE_SHORT_EDGE},
    {1058, "B5 Short Edge", ids::IDS_PAPER_TEXT_B5_SHORT_EDGE},
    {11, "A5", ids::IDS_PAPER_TEXT_A5},
    {20, "Com-10", ids::IDS_PAPER_TEXT_COM_10},
    {27, "DL", ids::IDS_PAPER_TEXT_DL},
    {28, "C5", ids::IDS_PAPER_TEXT_C5},
    {37, "Monarch", ids::IDS_PAPER_TEXT_MONARCH},
    {257, "Organizer J", ids::IDS_PAPER_TEXT_ORGANIZER_J},
    {258, "Organizer K", ids::IDS_PAPER_TEXT_ORGANIZER_K},
    {259, "Organizer L", ids::IDS_PAPER_TEXT_ORGANIZER_L},
    {260, "Organizer M", ids::IDS_PAPER_TEXT_ORGANIZER_M},
    {261, "3 x 5", ids::IDS_PAPER_TEXT_3_X_5},
    {262, "A4 Long", ids::IDS_PAPER_TEXT_A4_LONG},
    {256, "User Defined", ids::IDS_NAME_USER_DEFINED_DIALOG},
    {14, "Oficio", ids::IDS_PAPER_TEXT_FOLIO},
    {70, "A6", ids::IDS_PAPER_TEXT_A6},
    {35, "B6", ids::IDS_PAPER_TEXT_B6},
    {8, "A3", ids::IDS_PAPER_TEXT_A3},
    {3, "Ledger", ids::IDS_PAPER_TEXT_LEDGER},
    {12, "JIS B4", ids::IDS_PAPER_TEXT_JIS_B4},
    {5, "Legal", ids::IDS_PAPER_TEXT_LEGAL},
    {13, "JIS B5", ids::IDS_PAPER_TEXT_JIS_B5},
    {43, "Post Card", ids::IDS_PAPER_TEXT_POST_CARD},
    {91, "Envelope #4", ids::IDS_PAPER_TEXT_ENVELOPE_4},
    {73, "Envelope MAX", ids::IDS_PAPER_TEXT_ENVELOPE_MAX},
    {263, "DL yoko", ids::IDS_PAPER_TEXT_DL_LONG_EDGE},
};
static_assert(std::size(kPaperTexts) == 32);

// One table serves the options of different features, and the lookup sees only the keyword, so a
// word has the same text wherever it is used. Several keywords may share a text: "Upper",
// "Cassette", "Tray" and "Tray1" all show IDS_NAME_TRAY1. Case separates "OFF" (IDS_PANEL_OFF)
// from "Off" (IDS_NAME_OFF), so the comparison must stay case-sensitive.
constexpr KeywordText kOptionTexts[] = {
    {"Regular", ids::IDS_NAME_PLAIN_PAPER},
    {"Thin", ids::IDS_NAME_THIN_PAPER},
    {"Thick", ids::IDS_NAME_THICK_PAPER},
    {"Thicker", ids::IDS_NAME_THICKER_PAPER},
    {"Bond", ids::IDS_NAME_BOND_PAPER},
    {"Transparency", ids::IDS_NAME_TRANSPARENCIES},
    {"Envelopes", ids::IDS_NAME_ENVELOPES},
    {"Env-thick", ids::IDS_NAME_ENV_THICK},
    {"Env-thin", ids::IDS_NAME_ENV_THIN},
    {"AutoSelect", ids::IDS_NAME_AUTO_SELECT},
    {"Upper", ids::IDS_NAME_TRAY1},
    {"Cassette", ids::IDS_NAME_TRAY1},
    {"Tray", ids::IDS_NAME_TRAY1},
    {"Tray1", ids::IDS_NAME_TRAY1},
    {"Lower", ids::IDS_NAME_TRAY2},
    {"Tray2", ids::IDS_NAME_TRAY2},
    {"Tray3", ids::IDS_NAME_TRAY3},
    {"Tray4", ids::IDS_NAME_TRAY4},
    {"Dual", ids::IDS_NAME_AUTO_SELECT},
    {"MPTray", ids::IDS_NAME_MP_TRAY},
    {"ManualFeed", ids::IDS_NAME_MANUAL},
    {"Tower1", ids::IDS_NAME_TOWER_FEED_1},
    {"Tower2", ids::IDS_NAME_TOWER_FEED_2},
    {"Tower3", ids::IDS_NAME_TOWER_FEED_3},
    {"Tower4", ids::IDS_NAME_TOWER_FEED_4},
    {"Tower5", ids::IDS_NAME_TOWER_FEED_5},
    {"Tower6", ids::IDS_NAME_TOWER_FEED_6},
    {"Tower7", ids::IDS_NAME_TOWER_FEED_7},
    {"TrayID1", ids::IDS_NAME_TRAY_ID_1},
    {"TrayID2", ids::IDS_NAME_TRAY_ID_2},
    {"TrayID3", ids::IDS_NAME_TRAY_ID_3},
    {"TrayID4", ids::IDS_NAME_TRAY_ID_4},
    {"Normal", ids::IDS_NAME_NORMAL},
    {"2in1", ids::IDS_NAME_2_IN_1},
    {"4in1", ids::IDS_NAME_4_IN_1},
    {"25Save", ids::IDS_NAME_SAVE_25},
    {"50Save", ids::IDS_NAME_SAVE_50},
    {"Auto", ids::IDS_PANEL_AUTO},
    {"OFF", ids::IDS_PANEL_OFF},
    {"LTR", ids::IDS_PANEL_LTR},
    {"A4", ids::IDS_PANEL_A4},
    {"LGL", ids::IDS_PANEL_LGL},
    {"Default", ids::IDS_NAME_PRINTER_DEFAULT},
    {"Light", ids::IDS_NAME_LIGHT},
    {"Medium", ids::IDS_NAME_MEDIUM},
    {"Dark", ids::IDS_NAME_DARK},
    {"Off", ids::IDS_NAME_OFF},
    {"On", ids::IDS_NAME_ON},
    {"Raster", ids::IDS_NAME_RASTER},
    {"HPGL2", ids::IDS_NAME_HPGL2},
};
static_assert(std::size(kOptionTexts) == 50);

// The row count comes from the array type, so a table can grow without a change here. Null is
// answered before strcmp, which must not be given one. Whole strings are compared: "Tray" does not
// match "Tray1".
template <std::size_t N>
std::uint32_t LookupText(const KeywordText (&rows)[N], const char* keyword) {
    if (!keyword) return 0;
    for (const KeywordText& r : rows)
        if (std::strcmp(r.keyword, keyword) == 0) return r.text;
    return 0;
}

// The result points into the constant table, so it stays valid for as long as the module is
// loaded.
const CodeText* FindCode(std::uint32_t code) {
    for (const CodeText& r : kPaperTexts)
        if (r.code == code) return &r;
    return nullptr;
}

}  // namespace

// Returns 0 for null and for a keyword without a row; "Letter" is found, "letter" is not.
std::uint32_t PaperDisplayText(const char* keyword) {
    return LookupText(kPaperNames, keyword);
}

// Never returns 0 for a missing row: a code such as 2, which the table lacks, gives
// IDS_NAME_UNDEFINED.
std::uint32_t PaperCodeText(std::uint32_t code) {
    const CodeText* r = FindCode(code);
    return r ? r->text : ids::IDS_NAME_UNDEFINED;
}

// The name does not depend on the resources and can differ from the PPD keyword: code 20 gives
// "Com-10", where the keyword is "Com10". An unknown code gives null, so the result needs a test
// before use.
const char* PaperCodeName(std::uint32_t code) {
    const CodeText* r = FindCode(code);
    return r ? r->name : nullptr;
}

// Returns 0 when the keyword is null or has no row, which leaves the choice of another text to the
// caller.
std::uint32_t OptionDisplayText(const char* keyword) {
    return LookupText(kOptionTexts, keyword);
}

}  // namespace description
