// The Advanced page's Duplex sub-page: duplex with the duplex unit or by hand, the
// flip type, and the binding offset in millimetres or inches.
#include "sheets/advanced/duplex_sub_page.h"

#include <string>

#include "basics/resource_texts.h"
#include "config/trays.h"
#include "platform/dialog.h"
#include "resource_ids.h"
#include "settings/sheet_lie.h"
#include "sheets/advanced/advanced_frame.h"
#include "sheets/advanced/binding_offset.h"
#include "sheets/advanced/sub_pages.h"
#include "sheets/common/mark_accessories.h"
#include "sheets/common/own_write.h"
#include "sheets/common/page_frame.h"

using namespace core;
using settings::kDuplexOn;
using settings::kDuplexUnit;
using settings::kOptionDuplexUnit;

namespace sheets {
namespace {

constexpr WORD kKeptOnDefault = 0xFC00;  // the bits from 0x400 up
constexpr int kFlipTypes = 6;
constexpr BYTE kOffsetInInches = 0x01;
constexpr BYTE kOffsetOn = 0x02;
constexpr int kPictureWidth = 130;
constexpr int kPictureHeight = 139;

bool DuplexOn(const UiContext& c) {
    return (c.settings.priv.duplexFlags & kDuplexOn) != 0;
}

// Only the display follows this unit; bindingOffset itself is kept in tenths of a millimetre in
// both cases.
OffsetUnit UnitOf(const UiContext& c) {
    return (c.settings.priv.bindingFlags & kOffsetInInches) ? OffsetUnit::kInch
                                                            : OffsetUnit::kMillimetre;
}

int InUnit(int tenthsMm, OffsetUnit unit) {
    return unit == OffsetUnit::kInch ? HundredthsInchFromTenthsMm(tenthsMm) : tenthsMm;
}

// SetDlgItemTextW makes the edit send EN_CHANGE before it returns. The OwnWrite object lives until
// then, so CommitOffset knows the text was not typed and leaves the setting alone.
void WriteOffset(HWND page, int value, OffsetUnit unit) {
    const OwnWrite own(GetDlgItem(page, ids::kOffsetEdit));
    SetDlgItemTextW(page, ids::kOffsetEdit, OffsetText(value, unit).c_str());
}

void WriteRangeLabels(HWND page, OffsetUnit unit) {
    const int most = unit == OffsetUnit::kInch ? kMaxOffsetHundredthsInch : kMaxOffsetTenthsMm;
    SetDlgItemTextW(page, ids::kOffsetMinimumText, OffsetText(0, unit).c_str());
    SetDlgItemTextW(page, ids::kOffsetMaximumText, OffsetText(most, unit).c_str());
}

// Reads at most 63 characters. The buffer starts zeroed, so a failed read gives an empty text,
// which ParseOffset takes as 0.
std::u16string OffsetEditText(HWND page) {
    WCHAR text[64] = {};
    GetDlgItemTextW(page, ids::kOffsetEdit, text, 64);
    return text;
}

void ShowRangeMessage(HWND page) {
    const std::u16string caption = ControlCaptionText(GetDlgItem(page, ids::kBindingOffsetCheck));
    const std::u16string text = basics::LoadResourceText(ids::IDS_RANGE_MESSAGE);
    MessageBoxW(page, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}

// The typed offset in the unit shown, when it is a number in range.
std::optional<int> TypedOffset(HWND page, OffsetUnit unit) {
    const std::optional<int> value = ParseOffset(OffsetEditText(page), unit);
    // For example "203.3" in millimetres parses to 2033, one step past the limit of 2032, and
    // gives nothing.
    if (!value || !OffsetInRange(*value, unit)) return std::nullopt;
    return value;
}

// The edit's text becomes the stored offset; a text that is not a number in range
// brings the range message and the stored offset back into the edit.
bool CommitOffset(HWND page, UiContext& c) {
    // False tells Command not to mark the page as changed: either the page wrote the text itself
    // or the text was refused.
    if (OwnWrite::Active(GetDlgItem(page, ids::kOffsetEdit))) return false;
    const OffsetUnit unit = UnitOf(c);
    const std::optional<int> value = TypedOffset(page, unit);
    if (!value) {
        ShowRangeMessage(page);
        // Goes through WriteOffset, so putting the old value back does not start another commit.
        WriteOffset(page, InUnit(c.settings.priv.bindingOffset, unit), unit);
        return false;
    }
    // A text that shows the stored offset keeps it as it is: rounding it through the
    // inch steps would move it without anything having been typed.
    if (*value == InUnit(c.settings.priv.bindingOffset, unit)) return true;
    // Inches are stored as rounded tenths of a millimetre: 39 steps are 39 * 254 = 9906, plus 50,
    // over 100 = 99. A stored 100 also shows as 0.39, so without the comparison above it would
    // drop to 99.
    c.settings.priv.bindingOffset =
        static_cast<WORD>(unit == OffsetUnit::kInch ? TenthsMmFromHundredthsInch(*value) : *value);
    return true;
}

// Converts the text in the edit, not the stored offset, and stores it through the edit's own
// EN_CHANGE. Nothing changes when the unit is the one already in use.
void SwitchUnit(HWND page, UiContext& c, OffsetUnit unit) {
    const OffsetUnit old = UnitOf(c);
    if (unit == old) return;
    // The text is still in the old unit here, so it has to be read before the flag changes.
    const std::optional<int> value = TypedOffset(page, old);
    if (!value) {
        ShowRangeMessage(page);
        // The click has already moved the radio button; it goes back to the old unit, whose flag
        // was not touched.
        CheckRadioButton(page, ids::kOffsetMmRadio, ids::kOffsetInchRadio,
                         old == OffsetUnit::kInch ? ids::kOffsetInchRadio : ids::kOffsetMmRadio);
        return;
    }
    auto& flags = c.settings.priv.bindingFlags;
    // The flag must change before the edit is written below. The EN_CHANGE of that write reaches
    // CommitOffset, which reads the text in the unit the flag gives.
    flags = static_cast<BYTE>(unit == OffsetUnit::kInch ? (flags | kOffsetInInches)
                                                        : (flags & ~kOffsetInInches));
    // 203.2 mm is 2032 steps: 203200 plus 127, over 254, gives 800, shown as 8.0.
    const int converted = unit == OffsetUnit::kInch ? HundredthsInchFromTenthsMm(*value)
                                                    : TenthsMmFromHundredthsInch(*value);
    // Written as typed text: the offset in the new unit is what is stored now.
    SetDlgItemTextW(page, ids::kOffsetEdit, OffsetText(converted, unit).c_str());
    WriteRangeLabels(page, unit);
    MarkPageChanged(page);
}

void PlacePicture(HWND page) {
    HWND frame = GetDlgItem(page, ids::kDuplexFrame);
    HWND picture = GetDlgItem(page, ids::kDuplexPicture);
    if (!frame || !picture) return;
    RECT r{};
    GetWindowRect(frame, &r);
    // GetWindowRect gives screen coordinates and MoveWindow wants the page's, so both corners are
    // mapped. The picture keeps its fixed size in pixels and is centred in the frame.
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
    MoveWindow(picture, r.left + (r.right - r.left - kPictureWidth) / 2,
               r.top + (r.bottom - r.top - kPictureHeight) / 2, kPictureWidth, kPictureHeight,
               TRUE);
}

void Enable(HWND page, const UiContext& c) {
    // The Default button is shared with other sub-pages, so a hidden sub-page must not change its
    // state.
    if (!IsShowing(c, kDuplexKind)) return;
    const bool e = c.editable != 0;
    const bool usable = DuplexUnitUsable(c);
    const bool on = e && DuplexOn(c);
    // The conditions build on each other: the offset controls need the offset switched on, which
    // counts only with duplex on, which in turn counts only while the settings are editable.
    const bool offset = on && (c.settings.priv.bindingFlags & kOffsetOn);
    const bool manualFeed = (c.settings.priv.pendingRefresh & kManualFeedSource) != 0;
    // Duplex can be chosen when at least one way is open: by hand with the own processor, or with
    // a usable duplex unit. Each radio button below then follows its own way.
    EnableControl(page, ids::kDuplexCheck, e && (c.ownProcessor || usable));
    EnableControl(page, ids::kDefaultButton, e && (c.ownProcessor || usable));
    EnableControl(page, ids::kDuplexUnitRadio, on && !manualFeed && usable);
    EnableControl(page, ids::kManualDuplexRadio, on && c.ownProcessor);
    EnableControl(page, ids::kDuplexTypeLabel, on);
    EnableControls(page, ids::kFlipType0Radio, ids::kFlipType5Radio, on);
    EnableControl(page, ids::kBindingOffsetCheck, on);
    EnableControls(page, ids::kOffsetEdit, ids::kOffsetCloseLabel, offset);
    // The frame, the picture and the separators take no input, so they stay disabled whatever the
    // settings are.
    for (int id :
         {ids::kDuplexFrame, ids::kDuplexPicture, ids::kDuplexSeparator1, ids::kDuplexSeparator2})
        EnableControl(page, id, false);
}

// Corrects the stored settings first and then shows them, so it changes the context as well as the
// controls. It can run again at any time, and serves the start, a refresh, Default and pending
// changes.
void Fill(HWND page, UiContext& c) {
    auto& s = c.settings;
    auto& flags = s.priv.duplexFlags;
    const bool usable = DuplexUnitUsable(c);
    // With neither the own processor nor a usable unit no way of duplex is left, so it is switched
    // off in the settings too.
    if (!c.ownProcessor && !usable) flags &= static_cast<WORD>(~kDuplexOn);
    CheckDlgButton(page, ids::kDuplexCheck, DuplexOn(c) ? BST_CHECKED : BST_UNCHECKED);
    // Without a usable unit manual duplex is the only choice, and without the own processor the
    // unit is. When both are possible the stored choice stays.
    if (!usable)
        flags &= static_cast<WORD>(~kDuplexUnit);
    else if (!c.ownProcessor)
        flags |= kDuplexUnit;
    CheckRadioButton(page, ids::kDuplexUnitRadio, ids::kManualDuplexRadio,
                     (flags & kDuplexUnit) ? ids::kDuplexUnitRadio : ids::kManualDuplexRadio);
    // The flip type is the number of its radio button, 0 to 5; a larger value would leave all six
    // unchecked.
    const int flip = flags & settings::kDuplexFlipMask;
    for (int i = 0; i < kFlipTypes; ++i)
        CheckDlgButton(page, ids::kFlipType0Radio + i, i == flip ? BST_CHECKED : BST_UNCHECKED);
    // Derived from the flags, so it has to follow their correction above.
    s.dm.dmDuplex = settings::DuplexModeOf(s);
    RenewFlipCaptions(page, c);
    CheckDlgButton(page, ids::kBindingOffsetCheck,
                   (s.priv.bindingFlags & kOffsetOn) ? BST_CHECKED : BST_UNCHECKED);
    const OffsetUnit unit = UnitOf(c);
    CheckRadioButton(page, ids::kOffsetMmRadio, ids::kOffsetInchRadio,
                     unit == OffsetUnit::kInch ? ids::kOffsetInchRadio : ids::kOffsetMmRadio);
    // The offset is an unsigned WORD, so only the upper limit needs a test. An offset past it
    // becomes 0 and is not cut to 2032.
    if (s.priv.bindingOffset > kMaxOffsetTenthsMm) s.priv.bindingOffset = 0;
    WriteOffset(page, InUnit(s.priv.bindingOffset, unit), unit);
    WriteRangeLabels(page, unit);
    PlacePicture(page);
    Enable(page, c);
}

void DuplexClicked(HWND page, UiContext& c) {
    auto& flags = c.settings.priv.duplexFlags;
    if (IsDlgButtonChecked(page, ids::kDuplexCheck) == BST_CHECKED)
        flags |= kDuplexOn;
    else
        flags &= static_cast<WORD>(~kDuplexOn);
    // Comes after the flag is set because the rule looks at it: with a manual-feed source,
    // switching duplex on also selects manual duplex.
    ApplyManualFeedRule(page, c);
    c.settings.dm.dmDuplex = settings::DuplexModeOf(c.settings);
    Enable(page, c);
    RedrawControl(page, ids::kDuplexPicture);
}

// True means the id belongs to this sub-page, even if the notification is ignored. Only the cases
// that break have changed a setting and go on to mark the page as changed.
bool Command(HWND page, UiContext& c, WORD id, WORD code, HWND) {
    auto& p = c.settings.priv;
    const bool clicked = code == BN_CLICKED;
    switch (id) {
        case ids::kDuplexCheck:
            if (!clicked) return true;
            DuplexClicked(page, c);
            break;
        case ids::kDuplexUnitRadio:
        case ids::kManualDuplexRadio:
            if (!clicked) return true;
            if (id == ids::kDuplexUnitRadio)
                p.duplexFlags |= kDuplexUnit;
            else
                p.duplexFlags &= static_cast<WORD>(~kDuplexUnit);
            break;
        case ids::kBindingOffsetCheck:
            if (!clicked) return true;
            if (IsDlgButtonChecked(page, ids::kBindingOffsetCheck) == BST_CHECKED)
                p.bindingFlags |= kOffsetOn;
            else
                p.bindingFlags &= static_cast<BYTE>(~kOffsetOn);
            Enable(page, c);
            break;
        case ids::kOffsetEdit:
            // CommitOffset returns false for the page's own writes, so filling the edit does not
            // mark the page as changed.
            if (code != EN_CHANGE || !CommitOffset(page, c)) return true;
            break;
        case ids::kOffsetMmRadio:
        case ids::kOffsetInchRadio:
            // SwitchUnit marks the page itself, and only when the unit really changes.
            if (clicked)
                SwitchUnit(
                    page, c,
                    id == ids::kOffsetInchRadio ? OffsetUnit::kInch : OffsetUnit::kMillimetre);
            return true;
        default:
            // The six flip radios have consecutive ids, and the distance from the first is the
            // stored value: the third one stores 2. Ids outside them are left to the other
            // sub-pages.
            if (id < ids::kFlipType0Radio || id > ids::kFlipType5Radio) return false;
            if (!clicked) return true;
            p.duplexFlags = static_cast<WORD>((p.duplexFlags & ~settings::kDuplexFlipMask) |
                                              static_cast<WORD>(id - ids::kFlipType0Radio));
            c.settings.dm.dmDuplex = settings::DuplexModeOf(c.settings);
            RedrawControl(page, ids::kDuplexPicture);
            break;
    }
    MarkPageChanged(page);
    return true;
}

void SetDefault(HWND page, UiContext& c) {
    auto& p = c.settings.priv;
    // Clears the low ten bits of the flags; the duplex unit is then set again where the model has
    // one.
    p.duplexFlags &= kKeptOnDefault;
    if (settings::ModelFamily(p) == 0 || (p.installedOptions & kOptionDuplexUnit))
        p.duplexFlags |= kDuplexUnit;
    // The inch bit stays, so the default offset appears in the unit the user had chosen.
    p.bindingFlags &= static_cast<BYTE>(~kOffsetOn);
    p.bindingOffset = 0;
    // Fill also applies the limits of paper and processor, which may take the duplex unit back
    // again.
    Fill(page, c);
}

void Pending(HWND page, UiContext& c, BYTE) {
    Fill(page, c);
}

void Activated(HWND page, UiContext& c) {
    // The rule ends with Enable, which does nothing for a hidden sub-page, so the controls catch
    // up when the sub-page is activated.
    ApplyManualFeedRule(page, c);
}

void Apply(HWND page, UiContext& c) {
    auto& p = c.settings.priv;
    // Comes first, so the edit's text is taken or refused before the settings are finished. If it
    // is refused, the user sees the message and the stored offset is used.
    CommitOffset(page, c);
    // The switched-off offset is stored as 0, so the number does not depend on the flag being read
    // with it.
    if (!(p.bindingFlags & kOffsetOn)) p.bindingOffset = 0;
    p.ticket.duplexFlagsCopy = p.duplexFlags;
}

}  // namespace

// A user-defined size rules the unit out before the model is looked at, whether it is the
// document's paper or the output paper of a fitted page. Model family 0 needs no installed option;
// other families do.
bool DuplexUnitUsable(const UiContext& c) {
    const auto& s = c.settings;
    if (s.dm.dmPaperSize == settings::kPaperUser) return false;
    if (s.priv.scalingMode == 1 && s.priv.outputPaper == settings::kPaperUser) return false;
    return settings::ModelFamily(s.priv) == 0 || (s.priv.installedOptions & kOptionDuplexUnit);
}

void ApplyManualFeedRule(HWND page, UiContext& c) {
    auto& p = c.settings.priv;
    if (p.pendingRefresh & kManualFeedSource) {
        // The tray is set even with duplex off; the change to manual duplex waits until duplex is
        // on. DuplexClicked therefore calls this rule again.
        p.outputDestination = 0;
        if (p.duplexFlags & kDuplexOn) {
            p.duplexFlags &= static_cast<WORD>(~kDuplexUnit);
            CheckRadioButton(page, ids::kDuplexUnitRadio, ids::kManualDuplexRadio,
                             ids::kManualDuplexRadio);
        }
    }
    // Runs with or without a manual-feed source, so callers can rely on the controls being brought
    // up to date.
    Enable(page, c);
}

void RenewFlipCaptions(HWND page, const UiContext& c) {
    // Only the captions turn with the sheet; the stored flip type stays the same. Type 0 reads as
    // left on an upright sheet and as top on one lying on its side. The last two types read the
    // same in both tables.
    const bool lying = settings::SheetLieOf(c.settings) == settings::SheetLie::kOnItsSide;
    constexpr UINT kUpright[kFlipTypes] = {
        ids::IDS_FLIP_LEFT,   ids::IDS_FLIP_RIGHT,          ids::IDS_FLIP_TOP,
        ids::IDS_FLIP_BOTTOM, ids::IDS_FLIP_TOP_NO_REVERSE, ids::IDS_FLIP_BOTTOM_NO_REVERSE};
    constexpr UINT kLying[kFlipTypes] = {
        ids::IDS_FLIP_TOP,  ids::IDS_FLIP_BOTTOM,         ids::IDS_FLIP_RIGHT,
        ids::IDS_FLIP_LEFT, ids::IDS_FLIP_TOP_NO_REVERSE, ids::IDS_FLIP_BOTTOM_NO_REVERSE};
    const bool showing = IsShowing(c, kDuplexKind);
    for (int i = 0; i < kFlipTypes; ++i) {
        HWND radio = GetDlgItem(page, ids::kFlipType0Radio + i);
        if (!radio) continue;
        const std::u16string caption = basics::LoadResourceText(lying ? kLying[i] : kUpright[i]);
        SetWindowTextW(radio, caption.c_str());
        // Done after the caption is set, since the new text can bring an access key of its own.
        if (!showing) SuppressAccessKey(radio);
    }
}

// There is no message entry, so it stays null and the frame passes over this sub-page when it
// offers messages.
const SubPageOps kDuplexSubPage{
    .fill = Fill,
    .refresh = Fill,
    .setDefault = SetDefault,
    .command = Command,
    .pending = Pending,
    .activated = Activated,
    .apply = Apply,
};

}  // namespace sheets
