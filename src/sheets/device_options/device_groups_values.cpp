// The Density adjustment, Page Protection and Macro groups.
#include <algorithm>
#include <iterator>
#include <string>

#include "basics/resource_texts.h"
#include "description/queries.h"
#include "platform/controls.h"
#include "resource_ids.h"
#include "sheets/common/combo_items.h"
#include "sheets/device_options/device_options_parts.h"
#include "sheets/device_options/device_rules.h"
#include "sheets/device_options/macro_dialog.h"

using namespace core;
using namespace settings;

namespace sheets::device {
namespace {

// Fills the density, page protection and macro groups from the settings and handles their input.
// Each handler first checks that the control is its own and returns false otherwise, so a caller
// can try them in turn. Density and page protection store a new value directly, while the macro
// dialog works on the live settings and is undone from copies on Cancel. The page protection list
// depends on the memory size and print quality, so it must be filled again when either changes.
constexpr int kDensityLimit = 2;

void SetText(HWND page, int id, const std::u16string& text) {
    SetDlgItemTextW(page, id, text.c_str());
}

// Decimal digits and the minus sign are plain ASCII, so each character can be widened one for one.
std::u16string Decimal(long value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

void ShowDensity(HWND page, int density, bool signedForm) {
    SetText(page, ids::kDensityValueText, DensityText(density, signedForm));
}

}  // namespace

void FillDensityGroup(HWND page, const UiContext& c) {
    const PrivateDevmode& p = c.settings.priv;
    CheckDlgButton(page, ids::kDensityDefaultCheck,
                   p.densityDefault == 1 ? BST_CHECKED : BST_UNCHECKED);
    HWND bar = GetDlgItem(page, ids::kDensityBar);
    // The bar runs from -2 to 2 with 0 in the middle, so the stored density serves as the scroll
    // position without conversion.
    SetScrollRange(bar, SB_CTL, -kDensityLimit, kDensityLimit, FALSE);
    SetScrollPos(bar, SB_CTL, p.density, TRUE);
    ShowDensity(page, p.density, false);
}

bool DensityCommand(HWND page, UiContext& c, WORD id, WORD code) {
    if (id != ids::kDensityDefaultCheck) return false;
    if (code != BN_CLICKED) return true;
    c.settings.priv.densityDefault = IsDlgButtonChecked(page, id) == BST_CHECKED ? 1 : 0;
    // Two list items share the density controls, so the recorded item is passed on instead of a
    // fixed one. The rules read densityDefault, which is why it is stored first.
    EnableDeviceGroup(page, c.shownDeviceItem, c);
    MarkChanged(page);
    return true;
}

bool DensityScrolled(HWND page, UiContext& c, HWND bar, WORD code, int thumb) {
    if (!bar || bar != GetDlgItem(page, ids::kDensityBar)) return false;
    // A reference into the settings: the assignment below changes the stored density itself.
    SHORT& density = c.settings.priv.density;
    const int moved = ScrolledDensity(density, code, thumb);
    // A scroll that leaves the value where it was, such as one at the end of the range, is handled
    // but marks no change.
    if (moved == density) return true;
    density = static_cast<SHORT>(moved);
    SetScrollPos(bar, SB_CTL, moved, TRUE);
    ShowDensity(page, moved, true);
    MarkChanged(page);
    return true;
}

void FillPageProtectGroup(HWND page, const UiContext& c) {
    HWND list = GetDlgItem(page, ids::kPageProtectList);
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    const auto* d = c.description;
    const PrivateDevmode& p = c.settings.priv;
    // Comes before the description check so that the memory size appears even when the list has to
    // stay empty.
    ShowPrinterMemory(page, c);
    if (!d) return;
    const FeatureChoices& numbers = c.choices.features[settings::kPageProtectNumbers];
    DWORD i = 0;
    for (const auto* o =
             description::FirstOption(d, description::Slot(d, description::kPageProtect));
         o; o = description::NextOption(d, o)) {
        const char* keyword = description::Text(d, o->name);
        if (!keyword) continue;
        const LONG value = numbers.numbers && i < numbers.count ? numbers.numbers[i] : 0;
        // Advanced before the fit test, so a choice left out still uses up its number. With
        // numbers 0, 1 and 2 and the second not fitting, the third keeps its own value 2.
        ++i;
        if (PageProtectFits(value, p.memorySize, c.settings.dm.dmPrintQuality))
            AddComboEntry(list, OptionKeywordText(keyword), value);
    }
    // When no choice fits, the list stays empty and the stored pageProtect is left as it is.
    if (SendMessageW(list, CB_GETCOUNT, 0, 0) > 0) SelectComboData(list, p.pageProtect);
}

void ShowPrinterMemory(HWND page, const UiContext& c) {
    SetText(page, ids::kPrinterMemoryEdit, Decimal(c.settings.priv.memorySize));
}

bool PageProtectCommand(HWND page, UiContext& c, WORD id, WORD code) {
    if (id != ids::kPageProtectList) return false;
    if (code != CBN_SELCHANGE) return true;
    c.settings.priv.pageProtect =
        static_cast<SHORT>(SelectedComboData(GetDlgItem(page, id), c.settings.priv.pageProtect));
    MarkChanged(page);
    return true;
}

void FillMacroGroup(HWND page, const UiContext& c) {
    const PrivateDevmode& p = c.settings.priv;
    SetText(page, ids::kMacroIdLabel, basics::LoadResourceText(ids::IDS_MACRO_ID_LABEL));
    SetText(page, ids::kMacroNameLabel, basics::LoadResourceText(ids::IDS_MACRO_NAME_LABEL));
    const bool save = (p.macroFlags & kMacroSave) != 0;
    const bool insert = (p.macroFlags & kMacroInsert) != 0;
    // The id and name have a meaning only when a macro is saved or inserted; otherwise both show
    // dashes.
    if (save || insert) {
        SetText(page, ids::kMacroIdText, Decimal(static_cast<long>(p.macroId)));
        std::u16string name;
        // Stops at the first null or at the end of the array, so a name that fills the whole field
        // without a terminator is read correctly.
        for (WCHAR ch : p.macroName) {
            if (!ch) break;
            name += ch;
        }
        SetText(page, ids::kMacroNameText,
                name.empty() ? basics::LoadResourceText(ids::IDS_NAME_UNDEFINED) : name);
    } else {
        SetText(page, ids::kMacroIdText, u"---");
        SetText(page, ids::kMacroNameText, u"---");
    }
    // Lines that do not apply stay empty and are still written below, which clears text left from
    // an earlier state. If both flags are set, saving wins and the insert details are not shown.
    std::u16string lines[3];
    if (save) {
        lines[0] = basics::LoadResourceText(ids::IDS_MACRO_SAVE);
    } else if (insert) {
        lines[0] = basics::LoadResourceText(ids::IDS_MACRO_INSERT);
        lines[1] =
            (p.macroFlags & kMacroOnePage)
                ? basics::LoadResourceText(ids::IDS_MACRO_PAGE) + u"\t" + Decimal(p.macroPage)
                : basics::LoadResourceText(ids::IDS_MACRO_ALL_PAGES);
        lines[2] = basics::LoadResourceText(
            (p.macroFlags & kMacroAtTop) ? ids::IDS_MACRO_ADD_TO_TOP : ids::IDS_MACRO_ADD_TO_END);
    }
    SetText(page, ids::kMacroLine1Text, lines[0]);
    SetText(page, ids::kMacroLine2Text, lines[1]);
    SetText(page, ids::kMacroLine3Text, lines[2]);
}

bool MacroCommand(HWND page, UiContext& c, WORD id, WORD code) {
    if (id != ids::kMacroSettingButton) return false;
    if (code != BN_CLICKED) return true;
    PrivateDevmode& p = c.settings.priv;
    // Copies of what Cancel must restore, taken before the dialog edits the settings. They include
    // specialFlags, a byte shared with the special switches group, so the restore covers its other
    // bits too.
    const DWORD macroId = p.macroId;
    const BYTE flags = p.macroFlags;
    const BYTE macroPage = p.macroPage;
    // Must hold at least as many characters as macroName, because the copy runs over that whole
    // array and not just to the terminator.
    WCHAR name[22];
    std::copy(std::begin(p.macroName), std::end(p.macroName), name);
    const SHORT nameFlag = p.macroNameFlag;
    const BYTE special = p.specialFlags;
    if (ShowMacroDialog(page, c) == IDOK) {
        MarkChanged(page);
    } else {
        p.macroId = macroId;
        p.macroFlags = flags;
        p.macroPage = macroPage;
        std::copy(std::begin(name), std::end(name), p.macroName);
        p.macroNameFlag = nameFlag;
        p.specialFlags = special;
    }
    // Runs after OK and Cancel alike, so the group shows the settings as they finally stand.
    FillMacroGroup(page, c);
    return true;
}

}  // namespace sheets::device
