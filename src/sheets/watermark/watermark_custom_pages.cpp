// The Watermark sub-page's "Custo&m Page Setting" group: which watermark each page
// (1-99, or all other pages) gets, kept in the printer's section of the user's file.
#include <optional>
#include <string>

#include "basics/resource_texts.h"
#include "config/profile_text.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "resource_ids.h"
#include "sheets/common/page_frame.h"
#include "sheets/watermark/watermark_shared.h"
#include "sheets/watermark/watermark_sub_page_parts.h"

using namespace core;

namespace sheets {
namespace {

constexpr int kFirstPage = 1;
constexpr int kLastPage = 99;
constexpr int kTabStop = 60;  // dialog units

std::u16string OtherPagesText() {
    return basics::LoadResourceText(ids::IDS_OTHER_PAGES);
}

// The page the box names: 1-99, kOtherPages, or nothing.
std::optional<int> BoxPage(HWND page) {
    const std::u16string text = WindowTextOf(GetDlgItem(page, ids::kCustomPageBox));
    if (text == OtherPagesText()) return stores::kOtherPages;
    const auto number = WholeNumber(text);
    if (!number || *number < kFirstPage || *number > kLastPage) return std::nullopt;
    return static_cast<int>(*number);
}

// While typing: a number above 99 becomes 99, one below 1 becomes 1; zero or any
// other text empties the box.
void PageTyped(HWND page) {
    static bool correcting = false;
    if (correcting) return;
    HWND box = GetDlgItem(page, ids::kCustomPageBox);
    const std::u16string text = WindowTextOf(box);
    if (text == OtherPagesText()) return;
    std::u16string wanted = text;
    const auto number = WholeNumber(text);
    if (!number || *number == 0) {
        wanted.clear();
    } else if (*number > kLastPage) {
        wanted = u"99";
    } else if (*number < kFirstPage) {
        wanted = u"1";
    }
    if (wanted == text) return;
    correcting = true;
    SetWindowTextW(box, wanted.c_str());
    const auto end = static_cast<WORD>(wanted.size());
    SendMessageW(box, CB_SETEDITSEL, 0, MAKELPARAM(end, end));
    correcting = false;
}

// The position of list 306 that an entry's watermark index stands for: "None" (the
// last entry) for -1 and for any index the list does not hold.
int TitlePosition(HWND titles, int index) {
    const int count = static_cast<int>(SendMessageW(titles, CB_GETCOUNT, 0, 0));
    return (index >= 0 && index < count - 1) ? index : count - 1;
}

void SelectEntry(HWND list, int pageNumber) {
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        if (static_cast<int>(SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)) ==
            pageNumber) {
            SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
            return;
        }
    }
}

void Add(HWND page, UiContext& c) {
    const auto pageNumber = BoxPage(page);
    HWND titles = GetDlgItem(page, ids::kCustomTitleList);
    const int chosen = static_cast<int>(SendMessageW(titles, CB_GETCURSEL, 0, 0));
    if (!pageNumber || chosen < 0) return;
    const int count = static_cast<int>(SendMessageW(titles, CB_GETCOUNT, 0, 0));
    const int index = chosen == count - 1 ? -1 : chosen;
    stores::SetCustomPage(WatermarkTargetOf(c), *pageNumber, index);
    FillCustomPageList(page, c);
    SelectEntry(GetDlgItem(page, ids::kCustomPageList), *pageNumber);
}

int SelectedPage(HWND page, bool& found) {
    HWND list = GetDlgItem(page, ids::kCustomPageList);
    const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
    found = selected >= 0;
    return found ? static_cast<int>(
                       SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(selected), 0))
                 : 0;
}

void EntryChosen(HWND page, UiContext& c) {
    bool found = false;
    const int pageNumber = SelectedPage(page, found);
    if (!found) return;
    const std::u16string text =
        pageNumber == stores::kOtherPages ? OtherPagesText() : config::DecimalText(pageNumber);
    SetDlgItemTextW(page, ids::kCustomPageBox, text.c_str());
    int index = -1;
    for (const stores::CustomPage& entry : stores::CustomPages(WatermarkTargetOf(c))) {
        if (entry.page == pageNumber) index = entry.index;
    }
    HWND titles = GetDlgItem(page, ids::kCustomTitleList);
    SendMessageW(titles, CB_SETCURSEL, static_cast<WPARAM>(TitlePosition(titles, index)), 0);
}

void Delete(HWND page, UiContext& c) {
    bool found = false;
    const int pageNumber = SelectedPage(page, found);
    if (!found) return;
    stores::DeleteCustomPage(WatermarkTargetOf(c), pageNumber);
    FillCustomPageList(page, c);
}

}  // namespace

void InitCustomPageGroup(HWND page) {
    HWND box = GetDlgItem(page, ids::kCustomPageBox);
    SendMessageW(box, CB_RESETCONTENT, 0, 0);
    const std::u16string other = OtherPagesText();
    SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(other.c_str()));
}

void FillCustomPageList(HWND page, UiContext& c) {
    HWND list = GetDlgItem(page, ids::kCustomPageList);
    HWND titles = GetDlgItem(page, ids::kCustomTitleList);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    const INT tabStop = kTabStop;
    SendMessageW(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tabStop));
    for (const stores::CustomPage& entry : stores::CustomPages(WatermarkTargetOf(c))) {
        std::u16string text =
            entry.page == stores::kOtherPages ? OtherPagesText() : config::DecimalText(entry.page);
        text += u'\t';
        text += ComboEntryText(titles, TitlePosition(titles, entry.index));
        const LRESULT at =
            SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        if (at >= 0) {
            SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at),
                         static_cast<LPARAM>(entry.page));
        }
    }
}

bool CustomPageCommand(HWND page, UiContext& c, WORD id, WORD code) {
    switch (id) {
        case ids::kCustomPageBox:
            if (code == CBN_EDITCHANGE) PageTyped(page);
            return true;
        case ids::kCustomAddButton:
            if (code == BN_CLICKED) Add(page, c);
            return true;
        case ids::kCustomPageList:
            if (code == LBN_SELCHANGE) EntryChosen(page, c);
            return true;
        case ids::kCustomDeleteButton:
            if (code == BN_CLICKED) Delete(page, c);
            return true;
        default:
            return false;
    }
}

}  // namespace sheets
