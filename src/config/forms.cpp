/*
 * Mirrors the description's paper sizes as spooler forms and records in a marker value that this
 * was done. InstallForms does nothing while the marker is nonzero; UpgradeForms deletes user forms
 * with matching names, clears the marker and calls InstallForms to add them again as printer
 * forms. Both take names from FormNameOf, so its conversion and cut must stay the same for the two
 * to match.
 */
#include "config/forms.h"

#include <cstdint>
#include <memory>
#include <new>

#include "config/printer_values.h"
#include "description/queries.h"

using namespace basics;
using namespace description;
using namespace settings;

namespace config {

namespace {

constexpr WCHAR kFormsMarker[] = u"Forms?";

}  // namespace

FormList EnumPrinterForms(HANDLE printer) {
    FormList list;
    DWORD needed = 0;
    DWORD count = 0;
    // Asks for the size only: with no buffer the call fails when there are forms but fills in
    // needed.
    EnumFormsW(printer, 1, nullptr, 0, &needed, &count);
    if (needed == 0) {
        return list;
    }
    // Rounds up to whole 64-bit words, which keeps the FORM_INFO_1W records aligned: 100 bytes
    // take 13 words. The names the records point to lie in the same block, so they live only as
    // long as it does.
    const std::size_t words = (needed + 7) / 8;
    list.block.reset(new (std::nothrow) std::uint64_t[words]);
    if (!list.block || !EnumFormsW(printer, 1, reinterpret_cast<LPBYTE>(list.block.get()), needed,
                                   &needed, &count)) {
        // Dropping the block while count is still 0 makes a failure look like an empty list.
        list.block.reset();
        return list;
    }
    list.count = count;
    return list;
}

bool HasPrinterForms(HANDLE printer) {
    DWORD needed = 0;
    DWORD count = 0;
    if (EnumFormsW(printer, 1, nullptr, 0, &needed, &count)) {
        return count > 0;
    }
    // With no buffer, an insufficient-buffer error and a nonzero size is how the spooler reports
    // that forms exist.
    return GetLastError() == ERROR_INSUFFICIENT_BUFFER && needed > 0;
}

std::u16string FormNameOf(const PaperFacts& option) {
    const std::string& text = option.translation.empty() ? option.keyword : option.translation;
    const int length = static_cast<int>(text.size());
    // The length is passed explicitly, so n does not include a terminator.
    const int n = length ? MultiByteToWideChar(CP_ACP, 0, text.c_str(), length, nullptr, 0) : 0;
    if (n <= 0) {
        return {};
    }
    std::u16string name(static_cast<std::size_t>(n), u'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), length, name.data(), n);
    // The spooler's form names hold at most 31 characters.
    if (name.size() > 31) {
        name.resize(31);
    }
    return name;
}

LONG FormMicrons(LONG fixed) {
    return description::FixedToMicrons(fixed);
}

bool InstallForms(HANDLE printer, const DescriptionFacts& d) {
    DWORD marker = 0;
    // An unreadable marker counts as not installed, so the forms are added.
    if (ReadPrinterDword(printer, kFormsMarker, marker) && marker != 0) {
        return true;
    }
    if (!d.hasPageSize) {
        return true;
    }
    for (const PaperFacts& option : d.pageSizes) {
        // A size with a zero side can't make a usable form.
        if (option.width == 0 || option.height == 0) {
            continue;
        }
        // The form holds a bare pointer to this buffer, so name has to outlive the AddFormW call.
        std::u16string name = FormNameOf(option);
        FORM_INFO_1W form{};
        form.Flags = FORM_PRINTER;
        form.pName = name.data();
        form.Size = {FormMicrons(option.width), FormMicrons(option.height)};
        // The imageable area covers the whole sheet, with no margins.
        form.ImageableArea = {0, 0, form.Size.cx, form.Size.cy};
        AddFormW(printer, 1, reinterpret_cast<LPBYTE>(&form));
    }
    SetPrinterDword(printer, kFormsMarker, 2);
    return true;
}

void UpgradeForms(HANDLE printer, const DescriptionFacts& d) {
    DWORD marker = 0;
    if (!ReadPrinterDword(printer, kFormsMarker, marker)) {
        marker = 0;
    }
    if (!d.hasPageSize) {
        return;
    }
    FormList list = EnumPrinterForms(printer);
    if (!list.block) {
        return;
    }
    // Looks for a user form of any name first, so the name comparison below is skipped when there
    // is nothing to replace.
    bool anyUserForm = false;
    for (DWORD i = 0; i < list.count; ++i) {
        anyUserForm = anyUserForm || list.forms()[i].Flags == FORM_USER;
    }
    // A marker of 0 means InstallForms has not completed for this printer, so there is nothing to
    // upgrade.
    if (marker == 0 || !anyUserForm) {
        return;
    }
    bool deleted = false;
    for (const PaperFacts& option : d.pageSizes) {
        const std::u16string name = FormNameOf(option);
        for (DWORD i = 0; i < list.count; ++i) {
            const FORM_INFO_1W& form = list.forms()[i];
            if (form.Flags == FORM_USER && form.pName && std::u16string_view(form.pName) == name) {
                // The name comes from the list read earlier, which deleting forms in the spooler
                // does not change.
                DeleteFormW(printer, form.pName);
                deleted = true;
            }
        }
    }
    if (deleted) {
        // Must come before InstallForms, which returns at once while the marker is nonzero.
        SetPrinterDword(printer, kFormsMarker, 0);
        InstallForms(printer, d);
    }
}

}  // namespace config
