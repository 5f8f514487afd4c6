/*
 * Fills the Basic page's combo boxes from the context's choice lists, the printer description and
 * resource texts. Each fill empties its list first, so it can be repeated after a change. Entries
 * carry a number as item data, and selections are matched through that number, because entries
 * without text are dropped and positions shift. The paper list leaves the selection to its caller,
 * while the other fills select the entry that fits the settings. The multiple-page and border
 * fills may also correct a stored setting that their list can't show.
 */
#include "sheets/basic/basic_lists.h"

#include <string>

#include "basics/resource_texts.h"
#include "description/display_names.h"
#include "description/model.h"
#include "description/packed_description.h"
#include "description/queries.h"
#include "entry/device_capabilities.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "resource_ids.h"
#include "sheets/common/combo_items.h"

using namespace basics;
using namespace core;

namespace sheets {
namespace {

constexpr WORD kUserDefinedCode = 256;

// The list used when the sheet has no paper list: code and description text.
constexpr struct {
    WORD code;
    UINT text;
} kBuiltInPapers[] = {{9, 1097},  {1, 1094},  {5, 1095},  {7, 1096},  {11, 1099}, {13, 1098},
                      {28, 1103}, {20, 1101}, {27, 1102}, {37, 1100}, {256, 1108}};

std::u16string Format(UINT id, int a, int b = 0) {
    WCHAR text[128] = {};
    const std::u16string format = LoadResourceText(id);
    wsprintfW(text, format.c_str(), a, b);
    return text;
}

// "name (User Defined)" when the custom size has a name.
std::u16string UserDefinedText(const UiContext& c, const std::u16string& own) {
    const std::u16string name(ppdui::WideView(c.settings.priv.customPaperName));
    if (name.empty()) return own;
    return name + u" (" + own + u")";
}

}  // namespace

bool FitOnlyPaper(int code) {
    return code == 3 || code == 8 || code == 12;
}

// Returns the list position of the user-defined paper, or -1 when it was not added. With
// `outputPapers`, the fit-only codes are left out unless the model is family 2.
int FillPaperList(HWND list, const UiContext& c, bool outputPapers) {
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    int userDefined = -1;
    auto add = [&](WORD code, std::u16string text) {
        if (text.empty()) return;
        if (outputPapers && ModelFamily(c.settings) != 2 && FitOnlyPaper(code)) return;
        if (code == kUserDefinedCode) text = UserDefinedText(c, text);
        const int at = AddComboEntry(list, text, code);
        if (code == kUserDefinedCode && at >= 0) userDefined = at;
    };
    const ChoiceLists& lists = c.choices;
    // Codes and names are parallel arrays read by the same index, so both must be present;
    // otherwise the built-in list is used.
    if (lists.papers && lists.paperNames) {
        for (DWORD i = 0; i < lists.paperCount; ++i)
            add(lists.papers[i].code, std::u16string(ppdui::WideView(lists.paperNames[i])));
    } else {
        for (const auto& paper : kBuiltInPapers)
            add(paper.code, LoadResourceText(paper.text));
    }
    return userDefined;
}

void FillMediaList(HWND list, const UiContext& c) {
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    const auto* d = c.description;
    const FeatureChoices& numbers = c.choices.features[settings::kMediaTypeNumbers];
    DWORD i = 0;
    for (const auto* o = description::FirstOption(d, description::Slot(d, description::kMediaType));
         o; o = description::NextOption(d, o)) {
        const char* keyword = description::Text(d, o->name);
        if (!keyword) continue;
        const LONG number = numbers.numbers && i < numbers.count ? numbers.numbers[i] : 0;
        // Counted before the text is looked up, so an option without text still uses up its
        // number. If the second of three options has no text, the third still gets numbers[2]. A
        // missing number becomes 0.
        ++i;
        const std::u16string text = LoadResourceText(description::OptionDisplayText(keyword));
        if (!text.empty()) AddComboEntry(list, text, number);
    }
    SelectComboData(list, c.settings.priv.mediaType);
}

namespace {

// Whether the page lists the InputSlot option at `position`. The page's filter is the
// capability table's but for family 1's tower feeders at positions 11-15, which the
// page lists by the low byte of the installed options as a value.
bool SourceShown(int position, const settings::PrivateDevmode& p) {
    if (settings::ModelFamily(p) == 1 && position >= 11 && position <= 15) {
        static constexpr unsigned kAtLeast[] = {16, 16, 16, 32, 64};
        // A comparison of size, not a bit test: a low byte of 32 shows positions 11 to 14, while
        // position 15 needs at least 64.
        return (p.installedOptions & 0xFFu) >= kAtLeast[position - 11];
    }
    return entry::SlotAvailable(position, p);
}

}  // namespace

void FillSourceList(HWND list, const UiContext& c, bool otherPages, LONG selected) {
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    const auto* d = c.description;
    int position = 0;
    // The position advances in the loop header, so options skipped by `continue` still count; the
    // filter depends on the option's place in the description.
    for (const auto* o = description::FirstOption(d, description::Slot(d, description::kInputSlot));
         o; o = description::NextOption(d, o), ++position) {
        if (!SourceShown(position, c.settings.priv)) continue;
        const char* keyword = description::Text(d, o->name);
        if (!keyword) continue;
        UINT textId = description::OptionDisplayText(keyword);
        // Only the wording changes for the other pages; the entry keeps the bin code of its
        // keyword.
        if (otherPages && textId == ids::IDS_NAME_AUTO_SELECT) textId = ids::IDS_SAME_AS_FIRST_PAGE;
        const std::u16string text = LoadResourceText(textId);
        if (!text.empty()) AddComboEntry(list, text, description::BinCode(keyword));
    }
    SelectComboData(list, selected);
}

void FillMultiplePageList(HWND list, UiContext& c) {
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    auto& s = c.settings;
    // Item data holds the scale in the low bits and the page count from bit 8: at a scale of 100
    // this is 0x164.
    AddComboEntry(list, LoadResourceText(ids::IDS_NORMAL), 0x100 | s.dm.dmScale);
    const FeatureChoices& nup = c.choices.features[settings::kMultiplePageNumbers];
    for (DWORD i = 1; nup.numbers && i < nup.count; ++i) {
        const LONG n = nup.numbers[i];
        if (n > 0 && n < 256) {
            // Four pages give 0x10464: scale 100, 4 pages, and 1 sheet in the high word. The limit
            // of 255 keeps the page count within its byte.
            AddComboEntry(list, Format(ids::IDS_PAGES_PER_SHEET_FORMAT, n), (n << 8) | 0x10064);
        } else if (n <= 0 && c.ownProcessor) {
            // Posters of k x k sheets; other values have no text.
            for (int k = 2; k <= 6; ++k)
                if (n == -k * k)
                    AddComboEntry(list, Format(ids::IDS_POSTER_FORMAT, k, k), 100 + (-n << 16));
        }
    }
    // Posters are listed only with the own processor, so without it a stored poster setting is
    // reset to one page. This must come before the selection below, which reads both fields.
    if (!c.ownProcessor && s.priv.pagesPerSheet <= 0) {
        s.priv.pagesPerSheet = 1;
        s.priv.ticket.layoutMode = 1;
    }
    const auto count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    // Normal, the first entry, stays chosen when nothing matches. With pagesPerSheet 0 and
    // layoutMode -4, the entry for 4 sheets, the 2 x 2 poster, is selected.
    int chosen = 0;
    for (int i = 0; i < count; ++i) {
        const LPARAM data = SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(i), 0);
        const bool match =
            s.priv.pagesPerSheet > 0
                ? PagesOfEntry(data) == s.priv.pagesPerSheet
                : s.priv.ticket.layoutMode < 0 && SheetsOfEntry(data) == -s.priv.ticket.layoutMode;
        if (match) {
            chosen = i;
            break;
        }
    }
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}

namespace {

// Entries of the border list in list order and the borderLine value of each.
constexpr struct {
    UINT text;
    BYTE value;
} kBorders[] = {{ids::IDS_BORDER_SOLID, 1}, {ids::IDS_BORDER_DASHED, 2}, {ids::IDS_BORDER_NONE, 0}};

}  // namespace

void FillBorderList(HWND list, UiContext& c) {
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    BYTE& stored = c.settings.priv.ticket.borderLine;
    // An out-of-range value is written back to the settings as 1, the solid line, so that one
    // entry always matches.
    if (stored > 2) stored = 1;
    for (int i = 0; i < 3; ++i) {
        // The item data is the index into kBorders, not the stored value: no border is index 2 but
        // value 0. BorderOfSelection translates it back.
        AddComboEntry(list, LoadResourceText(kBorders[i].text), i);
        if (kBorders[i].value == stored)
            SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    }
}

BYTE BorderOfSelection(HWND list) {
    const LPARAM at = SelectedComboData(list, 0);
    // Data outside the table selects the first entry and returns its value, so the list and the
    // result agree.
    if (at < 0 || at > 2) {
        SendMessageW(list, CB_SETCURSEL, 0, 0);
        return kBorders[0].value;
    }
    return kBorders[at].value;
}

}  // namespace sheets
