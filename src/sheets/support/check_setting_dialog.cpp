/*
 * Shows the current settings as a read-only text listing in a modal dialog. The context travels as
 * the dialog's lParam to the start step, which prepares the edit control and then fills it. The
 * listing itself is put together from the printer description's media types and the settings,
 * without touching a window.
 */
#include "sheets/support/check_setting_dialog.h"

#include <vector>

#include "basics/resource_texts.h"
#include "description/display_names.h"
#include "description/model.h"
#include "description/packed_description.h"
#include "description/queries.h"
#include "description/text_forms.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/memory.h"
#include "resource_ids.h"
#include "sheets/common/dialog_placement.h"
#include "sheets/common/module_dialog.h"
#include "sheets/support/check_setting_listing.h"

using namespace core;

namespace sheets {
namespace {

constexpr int kTabStop = 120;  // dialog units
constexpr int kCaptionChars = 128;

// Shows the listing in its 2048-character buffer; false when the buffer cannot be had.
bool ShowListing(HWND dialog, const UiContext& context) {
    // LPTR zeroes the buffer and the copy stops one character short of its size, so the text ends
    // with a null although `copy` writes none; a longer listing is cut.
    HLOCAL buffer = LocalAlloc(LPTR, kListingChars * sizeof(WCHAR));
    if (!buffer) return false;
    auto* text = static_cast<WCHAR*>(buffer);
    const std::u16string listing = ListingOf(context);
    listing.copy(text, kListingChars - 1);
    SetDlgItemTextW(dialog, ids::kCheckSettingText, text);
    LocalFree(buffer);
    return true;
}

void Start(HWND dialog, const UiContext& context) {
    WCHAR caption[kCaptionChars] = {};
    GetWindowTextW(dialog, caption, kCaptionChars);
    SetWindowTextW(dialog, ShownCaption(caption).c_str());
    PlaceDialog(dialog);
    HWND edit = GetDlgItem(dialog, ids::kCheckSettingText);
    // A limit of 0 stands for the largest size the edit control allows.
    SendMessageW(edit, EM_LIMITTEXT, 0, 0);
    int stops[] = {kTabStop};
    // With a single value the control repeats the stop at each multiple of it: 120, 240 and so on.
    SendMessageW(edit, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops));
    // Ending with IDCANCEL makes ShowCheckSettingDialog return false when there is no buffer.
    if (!ShowListing(dialog, context)) EndDialog(dialog, IDCANCEL);
    // The listing is only read: OK has the focus, so the text is not shown selected.
    SetFocus(GetDlgItem(dialog, IDOK));
}

INT_PTR CALLBACK CheckSettingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            if (lParam) Start(dialog, *reinterpret_cast<const UiContext*>(lParam));
            return FALSE;  // the focus is set
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, LOWORD(wParam));
                return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

}  // namespace

std::u16string ListingOf(const UiContext& context) {
    const auto* d = context.description;
    const FeatureChoices& numbers = context.choices.features[settings::kMediaTypeNumbers];
    std::vector<MediaTypeText> media;
    const auto* feature = description::Slot(d, description::kMediaType);
    for (const auto* o = description::FirstOption(d, feature); o;
         o = description::NextOption(d, o)) {
        const char* keyword = description::Text(d, o->name);
        if (!keyword) continue;
        // Numbers are paired by position among the options kept, so one without a keyword uses up
        // no number: with numbers {5, 8} and a nameless second option, the first gets 5 and the
        // third 8. Past the end of the numbers the leading number of the option's invocation is
        // taken, and without an invocation it stays 0.
        const std::size_t i = media.size();
        LONG number = 0;
        if (numbers.numbers && i < numbers.count) {
            number = numbers.numbers[i];
        } else if (const char* invocation = description::Text(
                       d, description::OptionAs<description::PackedPlainOption>(o)->invocation)) {
            number = static_cast<LONG>(description::LeadingNumber(invocation));
        }
        media.push_back({number, description::OptionDisplayText(keyword)});
    }
    // Stays unset when the description has no media type feature, or its default option is missing
    // or has no keyword. The text is converted like the list's entries, so both are spelled alike.
    std::optional<UINT> defaultText;
    if (feature) {
        const auto* o = description::OptionAt(d, feature, feature->defaultOption);
        if (const char* keyword = o ? description::Text(d, o->name) : nullptr)
            defaultText = description::OptionDisplayText(keyword);
    }
    return CheckSettingListing({context.settings, media, defaultText}, basics::LoadResourceText);
}

bool ShowCheckSettingDialog(HWND owner, const UiContext& context) {
    return ShowModuleDialog(owner, context, ids::IDD_CHECK_SETTING, CheckSettingProc,
                            reinterpret_cast<LPARAM>(&context)) == IDOK;
}

}  // namespace sheets
