// The Check Setting listing: the current document settings as lines of text,
// "label<TAB>value", built from the settings and the string table alone.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "settings/driver_devmode.h"

namespace sheets {

// The room of the dialog's text buffer, terminator included.
constexpr std::size_t kListingChars = 2048;

// A text of the string table by number; empty when there is none.
using TextLoader = std::function<std::u16string(UINT id)>;

// A MediaType option of the description: its number and the number of its display text.
struct MediaTypeText {
    LONG number;
    UINT text;
};

struct ListingFacts {
    const settings::DriverDevmode& settings;
    std::span<const MediaTypeText> mediaTypes;  // the options that have a keyword
    // The display text of the description's default MediaType option; none when the
    // description has no such option.
    std::optional<UINT> defaultMediaText;
};

// The whole listing, cut to kListingChars - 1 characters.
std::u16string CheckSettingListing(const ListingFacts& facts, const TextLoader& load);

// A caption as shown: a trailing access-key suffix "(&x)" removed, then the markers
// ("&x" shows x, "&&" shows one '&').
std::u16string ShownCaption(std::u16string_view caption);

// A number format of the string table filled in: "%d" and "%Nd" (width N, '0' flag
// allowed) take the next value, "%%" is one '%'; anything else stays as it is, so a
// translated format can never read what was not given.
std::u16string FillNumbers(std::u16string_view format, std::initializer_list<int> values);

}  // namespace sheets
