#include "description/display_names.h"

#include <cstring>
#include <iterator>

namespace description {
namespace {

struct KeywordText {
    const char* keyword;
    std::uint32_t text;
};

constexpr KeywordText kPaperNames[] = {
    {"A4", 553},
    {"A5", 554},
    {"B5", 555},
    {"Com10", 556},
    {"DL", 557},
    {"C5", 558},
    {"Monarch", 559},
    {"OrganizerJ", 560},
    {"OrganizerK", 561},
    {"OrganizerL", 562},
    {"OrganizerM", 563},
    {"3x5", 564},
    {"A4Long", 565},
    {"User", 566},
    {"Oficio", 4221},
    {"LetterShortEdge", 567},
    {"LetterLongEdge", 568},
    {"A4ShortEdge", 569},
    {"A4LongEdge", 570},
    {"ExecutiveShortEdge", 571},
    {"ExecutiveLongEdge", 572},
    {"A6", 2012},
    {"B6", 573},
    {"A3", 574},
    {"Ledger", 575},
    {"B5ShortEdge", 576},
    {"B5LongEdge", 577},
    {"JISB4", 578},
    {"Letter", 550},
    {"Legal", 551},
    {"Executive", 552},
    {"JISB5", 4204},
    {"Postcard", 4205},
    {"JE4", 4206},
    {"JL3", 4207},
    {"DLYOKO", 4233},
};
static_assert(std::size(kPaperNames) == 36);

struct CodeText {
    std::uint32_t code;
    const char* name;
    std::uint32_t text;
};

constexpr CodeText kPaperTexts[] = {
    {1, "Letter", 1094},
    {9, "A4", 1097},
    {7, "Executive", 1096},
    {34, "B5", 1098},
    {1025, "Letter Short Edge", 1136},
    {1033, "A4 Short Edge", 1138},
    {1031, "Executive Short Edge", 1140},
    {1058, "B5 Short Edge", 1145},
    {11, "A5", 1099},
    {20, "Com-10", 1101},
    {27, "DL", 1102},
    {28, "C5", 1103},
    {37, "Monarch", 1100},
    {257, "Organizer J", 1104},
    {258, "Organizer K", 1105},
    {259, "Organizer L", 1106},
    {260, "Organizer M", 1107},
    {261, "3 x 5", 1134},
    {262, "A4 Long", 1135},
    {256, "User Defined", 1108},
    {14, "Oficio", 4220},
    {70, "A6", 2011},
    {35, "B6", 1142},
    {8, "A3", 1143},
    {3, "Ledger", 1144},
    {12, "JIS B4", 1147},
    {5, "Legal", 1095},
    {13, "JIS B5", 1148},
    {43, "Post Card", 4201},
    {91, "Envelope #4", 4202},
    {73, "Envelope MAX", 4203},
    {263, "DL yoko", 4234},
};
static_assert(std::size(kPaperTexts) == 32);

constexpr KeywordText kOptionTexts[] = {
    {"Regular", 392},     {"Thin", 2010},        {"Thick", 393},      {"Thicker", 2000},
    {"Bond", 2020},       {"Transparency", 394}, {"Envelopes", 3985}, {"Env-thick", 3986},
    {"Env-thin", 3987},   {"AutoSelect", 3062},  {"Upper", 3048},     {"Cassette", 3048},
    {"Tray", 3048},       {"Tray1", 3048},       {"Lower", 3049},     {"Tray2", 3049},
    {"Tray3", 3050},      {"Tray4", 3051},       {"Dual", 3062},      {"MPTray", 3052},
    {"ManualFeed", 1088}, {"Tower1", 3054},      {"Tower2", 3055},    {"Tower3", 3056},
    {"Tower4", 3057},     {"Tower5", 3058},      {"Tower6", 3059},    {"Tower7", 3060},
    {"TrayID1", 3904},    {"TrayID2", 3905},     {"TrayID3", 3906},   {"TrayID4", 3907},
    {"Normal", 40062},    {"2in1", 40063},       {"4in1", 40064},     {"25Save", 40068},
    {"50Save", 40069},    {"Auto", 1110},        {"OFF", 1109},       {"LTR", 1111},
    {"A4", 1113},         {"LGL", 1112},         {"Default", 348},    {"Light", 349},
    {"Medium", 350},      {"Dark", 351},         {"Off", 352},        {"On", 353},
    {"Raster", 40108},    {"HPGL2", 40109},
};
static_assert(std::size(kOptionTexts) == 50);

template <std::size_t N>
std::uint32_t LookupText(const KeywordText (&rows)[N], const char* keyword) {
    if (!keyword) return 0;
    for (const KeywordText& r : rows)
        if (std::strcmp(r.keyword, keyword) == 0) return r.text;
    return 0;
}

const CodeText* FindCode(std::uint32_t code) {
    for (const CodeText& r : kPaperTexts)
        if (r.code == code) return &r;
    return nullptr;
}

}  // namespace

std::uint32_t PaperDisplayText(const char* keyword) {
    return LookupText(kPaperNames, keyword);
}

std::uint32_t PaperCodeText(std::uint32_t code) {
    const CodeText* r = FindCode(code);
    return r ? r->text : 3064;
}

const char* PaperCodeName(std::uint32_t code) {
    const CodeText* r = FindCode(code);
    return r ? r->name : nullptr;
}

std::uint32_t OptionDisplayText(const char* keyword) {
    return LookupText(kOptionTexts, keyword);
}

}  // namespace description
