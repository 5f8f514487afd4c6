#include "sheets/destination/mailbox_names.h"

#include "basics/resource_texts.h"
#include "platform/dialog.h"
#include "platform/strings.h"
#include "resource_ids.h"
#include "sheets/common/page_frame.h"

namespace sheets {
namespace {

// Characters that would break the files' formats ("name;tray", section and key
// names, the list's " *" mark) or a file name.
constexpr std::u16string_view kForbidden = u"\"*+,/;<=>?[]|";

}  // namespace

bool CheckMailboxName(std::u16string& name, int maximum) {
    if (name.empty() || name.size() > static_cast<std::size_t>(maximum)) return false;
    if (name.find_first_of(kForbidden) != std::u16string::npos) return false;
    if (name.find_first_not_of(u" .") == std::u16string::npos) return false;
    const std::size_t first = name.find_first_not_of(u" \t");
    const std::size_t last = name.find_last_not_of(u" \t");
    name = first == std::u16string::npos ? std::u16string() : name.substr(first, last - first + 1);
    return !name.empty();
}

bool ValidateMailboxName(HWND window, std::u16string& name, int maximum) {
    if (CheckMailboxName(name, maximum)) return true;
    ShowMailboxNameRule(window, maximum);
    return false;
}

void ShowMailboxNameRule(HWND window, int maximum) {
    WCHAR rule[1024] = {};  // the formatter's largest output
    wsprintfW(rule, basics::LoadResourceText(ids::IDS_USER_NAME_RULE).c_str(), maximum);
    const std::u16string text = rule + basics::LoadResourceText(ids::IDS_USER_NAME_CHARACTERS) +
                                basics::LoadResourceText(ids::IDS_USER_NAME_PERIODS);
    const std::u16string caption = WindowTextOf(window);
    MessageBoxW(window, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace sheets
