/*
 * Turns the paper chosen in a settings record into a spooler form. A user-defined size is computed
 * from the private custom dimensions; any other paper is looked up by its code, and the keyword
 * found there then leads to the dimensions among the page sizes. The keyword is also written back
 * to dmFormName, so the settings record can change.
 */
#include "settings/paper_info.h"

#include <cstring>
#include <string>

#include "settings/settings_text.h"

using namespace basics;

namespace settings {

namespace {

// Text longer than 31 characters makes the conversion fail with 0, which gives an empty name, not
// a cut one.
std::u16string Wide(const std::string& text) {
    WCHAR buffer[32] = {};
    const int n =
        MultiByteToWideChar(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), buffer, 31);
    return std::u16string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}

// Each division truncates, so the result is whole points times 256: 2100 gives 826, then 594, then
// 152064.
LONG UserLength(WORD tenthsOfMillimetre) {
    return ((static_cast<LONG>(tenthsOfMillimetre) * 100 / 254) * 72 / 100) * 256;
}

void SetName(PaperForm& form, DEVMODEW& dm, const std::u16string& name) {
    SetWideField(form.name, name);
    form.info.pName = form.name;
    SetWideField(dm.dmFormName, name);
}

}  // namespace

PaperKind PaperInfoFromSettings(DriverDevmode& d, const DescriptionFacts& desc, PaperForm& form) {
    std::memset(&form, 0, sizeof form);
    // Points into the form itself, so a copied PaperForm would still refer to the original's name.
    form.info.pName = form.name;
    if (!(d.dm.dmFields & DM_PAPERSIZE)) {
        return PaperKind::kNone;
    }
    if (d.dm.dmPaperSize == kPaperUser) {
        const LONG width = UserLength(d.priv.customWidth);
        const LONG height = UserLength(d.priv.customLength);
        form.info.Flags = FORM_USER;
        form.info.Size = {width, height};
        form.info.ImageableArea = {0, 0, width, height};
        if (desc.hasPaper) {
            for (const PaperFacts& paper : desc.papers) {
                if (paper.code == kPaperUser) {
                    SetName(form, d.dm, Wide(paper.keyword));
                    break;
                }
            }
        }
        return PaperKind::kUserDefined;
    }
    const auto& papers = desc.hasPaper ? desc.papers : desc.pageSizes;
    for (const PaperFacts& paper : papers) {
        if (paper.code != d.dm.dmPaperSize) {
            continue;
        }
        SetName(form, d.dm, Wide(paper.keyword));
        for (const PaperFacts& size : desc.pageSizes) {
            if (size.keyword == paper.keyword || size.translation == paper.keyword) {
                form.info.Size = {size.width, size.height};
                break;
            }
        }
        form.info.Flags = FORM_PRINTER;
        return PaperKind::kPrinterForm;
    }
    return PaperKind::kNone;
}

}  // namespace settings
