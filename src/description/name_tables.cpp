// The word-to-number tables of the keyword handlers.
#include <iterator>

#include "description/text_forms.h"

namespace description {
namespace {

constexpr NameRow kBoolean[] = {{"True", 1}, {"False", 0}};
constexpr NameRow kProtocols[] = {{"PJL", 1}, {"BCP", 2}, {"TBCP", 4}, {"SIC", 8}};
constexpr NameRow kEncodings[] = {
    {"ISOLatin1", 1}, {"JIS83-RKSJ", 2}, {"MaxStandard", 3}, {"WindowsANSI", 4}, {"None", 0}};
constexpr NameRow kLanguages[] = {
    {"English", 1}, {"Danish", 1},  {"Dutch", 1},     {"Finnish", 1},    {"French", 1},
    {"German", 1},  {"Italian", 1}, {"Norwegian", 1}, {"Portuguese", 1}, {"Spanish", 1},
    {"Swedish", 1}, {"Chinese", 0}, {"Japanese", 2},  {"Russian", 0}};
constexpr NameRow kRasterizers[] = {{"None", 0}, {"Accept68k", 1}, {"Type42", 2}, {"TrueImage", 3}};
constexpr NameRow kOrientations[] = {{"Any", 0}, {"Plus90", 1}, {"Minus90", 2}};
constexpr NameRow kCustomParams[] = {
    {"Width", 0}, {"Height", 1}, {"WidthOffset", 2}, {"HeightOffset", 3}, {"Orientation", 4}};
constexpr NameRow kCustomParamTypes[] = {{"int", 0}, {"real", 1}, {"points", 2}};
constexpr NameRow kUiTypes[] = {{"PickOne", 1}, {"PickMany", 2}, {"Boolean", 0}};
constexpr NameRow kOrderSections[] = {{"ExitServer", 1}, {"Prolog", 2},    {"DocumentSetup", 4},
                                      {"PageSetup", 8},  {"JCLSetup", 16}, {"AnySetup", 32}};
constexpr NameRow kExtensions[] = {{"DPS", 1}, {"CMYK", 2}, {"Composite", 4}, {"FileSystem", 8}};

// The printer's resident fonts; the number also names the font's metrics record.
constexpr NameRow kResidentFonts[] = {
    {"PC-Brussels", 1},
    {"PC-Brussels-Bold", 2},
    {"PC-Brussels-Italic", 3},
    {"PC-Brussels-BoldItalic", 4},
    {"PC-Tennessee", 5},
    {"PC-Tennessee-Bold", 6},
    {"PC-Tennessee-Italic", 7},
    {"PC-Tennessee-BoldItalic", 8},
    {"Utah", 9},
    {"Utah-Bold", 10},
    {"Utah-Italic", 11},
    {"Utah-BoldItalic", 12},
    {"Brougham", 13},
    {"Brougham-Bold", 14},
    {"Brougham-Italic", 15},
    {"Brougham-BoldItalic", 16},
    {"Atlanta", 17},
    {"Atlanta-Bold", 18},
    {"Atlanta-Italic", 19},
    {"Atlanta-BoldItalic", 20},
    {"Calgary", 21},
    {"Copenhagen", 22},
    {"Copenhagen-Bold", 23},
    {"Copenhagen-Italic", 24},
    {"Copenhagen-BoldItalic", 25},
    {"Portugal", 26},
    {"Portugal-Bold", 27},
    {"Portugal-Italic", 28},
    {"Portugal-BoldItalic", 29},
    {"Alaska", 30},
    {"Alaska-Extrabold", 31},
    {"Antique-Oakland", 32},
    {"Antique-Oakland-Bold", 33},
    {"Antique-Oakland-italic", 34},
    {"Cleveland-Condensed", 35},
    {"Connecticut", 36},
    {"Guatemala", 37},
    {"Guatemala-Bold", 38},
    {"Guatemala-Italic", 39},
    {"Guatemala-BoldItalic", 40},
    {"Letter-Gothic", 41},
    {"Letter-Gothic-Bold", 42},
    {"Letter-Gothic-Italic", 43},
    {"Maryland", 44},
    {"Oklahoma", 45},
    {"Oklahoma-Bold", 46},
    {"Oklahoma-Italic", 47},
    {"Oklahoma-BoldItalic", 48},
    {"Utah-Condensed", 49},
    {"Utah-Condensed-Bold", 50},
    {"Utah-Condensed-Italic", 51},
    {"Utah-Condensed-BoldItalic", 52},
    {"Arial", 53},
    {"Arial-Bold", 54},
    {"Arial-Italic", 55},
    {"Arial-BoldItalic", 56},
    {"Times-New-Roman", 57},
    {"Times-New-Roman-Bold", 58},
    {"Times-New-Roman-Italic", 59},
    {"Times-New-Roman-BoldItalic", 60},
    {"Symbol", 61},
    {"Wingdings", 62},
    {"OCR-A", 63},
    {"OCR-B", 64},
    {"Bermuda-Script", 65},
    {"Germany", 66},
    {"San-Diego", 67},
    {"US-Roman", 68},
    {"Letter-Goth16.6", 69},
    {"Letter-Goth16.6-Italic", 70},
    {"Letter-Goth16.6-Bold", 71},
    {"Letter-Goth16.6-BoldItalic", 72},
    {"Brougham10", 73},
    {"Brougham10-Italic", 74},
    {"Brougham10-Bold", 75},
    {"Brougham10-BoldItalic", 76},
    {"Brougham12", 77},
    {"Brougham12-Italic", 78},
    {"Brougham12-Bold", 79},
    {"Brougham12-BoldItalic", 80},
};
static_assert(std::size(kResidentFonts) == 80);

template <std::size_t N>
constexpr NameTable Table(const NameRow (&rows)[N], std::uint32_t fallback) {
    return NameTable{rows, N, fallback};
}

}  // namespace

const NameTable kBooleanNames = Table(kBoolean, 0);
const NameTable kProtocolNames = Table(kProtocols, 0);
const NameTable kEncodingNames = Table(kEncodings, 5);
const NameTable kLanguageNames = Table(kLanguages, 5);
const NameTable kRasterizerNames = Table(kRasterizers, 4);
const NameTable kOrientationNames = Table(kOrientations, 3);
const NameTable kCustomParamNames = Table(kCustomParams, 5);
const NameTable kCustomParamTypeNames = Table(kCustomParamTypes, 3);
const NameTable kUiTypeNames = Table(kUiTypes, 1);
const NameTable kOrderSectionNames = Table(kOrderSections, 32);
const NameTable kExtensionNames = Table(kExtensions, 0);
constexpr auto kResidentFontIndex = NameIndexOf(kResidentFonts);
const NameTable kResidentFontNames = {kResidentFonts, std::size(kResidentFonts), 0,
                                      kResidentFontIndex.data()};

}  // namespace description
