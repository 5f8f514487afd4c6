#include "spooler/builtin_forms.h"

#include "platform/devmode.h"

namespace platform::spooler {
namespace {

constexpr BuiltinForm kForms[] = {
    {DMPAPER_LETTER, u"Letter", 215900, 279400},
    {DMPAPER_LETTERSMALL, u"Letter Small", 215900, 279400},
    {DMPAPER_TABLOID, u"Tabloid", 279400, 431800},
    {DMPAPER_LEDGER, u"Ledger", 431800, 279400},
    {DMPAPER_LEGAL, u"Legal", 215900, 355600},
    {DMPAPER_STATEMENT, u"Statement", 139700, 215900},
    {DMPAPER_EXECUTIVE, u"Executive", 184150, 266700},
    {DMPAPER_A3, u"A3", 297000, 420000},
    {DMPAPER_A4, u"A4", 210000, 297000},
    {DMPAPER_A4SMALL, u"A4 Small", 210000, 297000},
    {DMPAPER_A5, u"A5", 148000, 210000},
    {DMPAPER_B4, u"B4 (JIS)", 257000, 364000},
    {DMPAPER_B5, u"B5 (JIS)", 182000, 257000},
    {DMPAPER_FOLIO, u"Folio", 215900, 330200},
    {DMPAPER_QUARTO, u"Quarto", 215000, 275000},
    {DMPAPER_10X14, u"10x14", 254000, 355600},
    {DMPAPER_11X17, u"11x17", 279400, 431800},
    {DMPAPER_NOTE, u"Note", 215900, 279400},
    {DMPAPER_ENV_9, u"Envelope #9", 98425, 225425},
    {DMPAPER_ENV_10, u"Envelope #10", 104775, 241300},
    {DMPAPER_ENV_11, u"Envelope #11", 114300, 263525},
    {DMPAPER_ENV_12, u"Envelope #12", 120650, 279400},
    {DMPAPER_ENV_14, u"Envelope #14", 127000, 292100},
    {DMPAPER_CSHEET, u"C size sheet", 431800, 558800},
    {DMPAPER_DSHEET, u"D size sheet", 558800, 863600},
    {DMPAPER_ESHEET, u"E size sheet", 863600, 1117600},
    {DMPAPER_ENV_DL, u"Envelope DL", 110000, 220000},
    {DMPAPER_ENV_C5, u"Envelope C5", 162000, 229000},
    {DMPAPER_ENV_C3, u"Envelope C3", 324000, 458000},
    {DMPAPER_ENV_C4, u"Envelope C4", 229000, 324000},
    {DMPAPER_ENV_C6, u"Envelope C6", 114000, 162000},
    {DMPAPER_ENV_C65, u"Envelope C65", 114000, 229000},
    {DMPAPER_ENV_B4, u"Envelope B4", 250000, 353000},
    {DMPAPER_ENV_B5, u"Envelope B5", 176000, 250000},
    {DMPAPER_ENV_B6, u"Envelope B6", 176000, 125000},
    {DMPAPER_ENV_ITALY, u"Envelope", 110000, 230000},
    {DMPAPER_ENV_MONARCH, u"Envelope Monarch", 98425, 190500},
    {DMPAPER_ENV_PERSONAL, u"6 3/4 Envelope", 92075, 165100},
    {DMPAPER_FANFOLD_US, u"US Std Fanfold", 377825, 279400},
    {DMPAPER_FANFOLD_STD_GERMAN, u"German Std Fanfold", 215900, 304800},
    {DMPAPER_FANFOLD_LGL_GERMAN, u"German Legal Fanfold", 215900, 330200},
    {DMPAPER_ISO_B4, u"B4 (ISO)", 250000, 353000},
    {DMPAPER_JAPANESE_POSTCARD, u"Japanese Postcard", 100000, 148000},
    {DMPAPER_9X11, u"9x11", 228600, 279400},
    {DMPAPER_10X11, u"10x11", 254000, 279400},
    {DMPAPER_15X11, u"15x11", 381000, 279400},
    {DMPAPER_ENV_INVITE, u"Envelope Invite", 220000, 220000},
    {DMPAPER_LETTER_EXTRA, u"Letter Extra", 241300, 304800},
    {DMPAPER_LEGAL_EXTRA, u"Legal Extra", 241300, 381000},
    {DMPAPER_TABLOID_EXTRA, u"Tabloid Extra", 304800, 457200},
    {DMPAPER_A4_EXTRA, u"A4 Extra", 235458, 322326},
    {DMPAPER_LETTER_PLUS, u"Letter Plus", 215900, 322326},
    {DMPAPER_A4_PLUS, u"A4 Plus", 210000, 330000},
    {DMPAPER_A3_EXTRA, u"A3 Extra", 322000, 445000},
    {DMPAPER_A5_EXTRA, u"A5 Extra", 174000, 235000},
    {DMPAPER_B5_EXTRA, u"B5 (ISO) Extra", 201000, 276000},
    {DMPAPER_A2, u"A2", 420000, 594000},
    {DMPAPER_DBL_JAPANESE_POSTCARD, u"Japanese Double Postcard", 200000, 148000},
    {DMPAPER_A6, u"A6", 105000, 148000},
    {DMPAPER_JENV_KAKU2, u"Japanese Envelope Kaku #2", 240000, 332000},
    {DMPAPER_JENV_KAKU3, u"Japanese Envelope Kaku #3", 216000, 277000},
    {DMPAPER_JENV_CHOU3, u"Japanese Envelope Chou #3", 120000, 235000},
    {DMPAPER_JENV_CHOU4, u"Japanese Envelope Chou #4", 90000, 205000},
    {DMPAPER_B6_JIS, u"B6 (JIS)", 128000, 182000},
    {DMPAPER_12X11, u"12x11", 304800, 279400},
    {DMPAPER_JENV_YOU4, u"Japanese Envelope You #4", 105000, 235000},
};

}  // namespace

std::span<const BuiltinForm> BuiltinForms() {
    return kForms;
}

}  // namespace platform::spooler
