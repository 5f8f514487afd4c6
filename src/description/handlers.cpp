// What each statement stores. A handler returns PARSE_OK (also for values it
// ignores), PARSE_SKIP for a malformed statement and PARSE_ABORT when the arena
// is exhausted.
#include "description/handlers.h"

#include <cstring>

#include "description/char_classes.h"
#include "description/equal_bytes.h"
#include "description/keyword_table.h"
#include "description/name_index.h"

namespace description {
namespace {

// A main keyword written with or without its leading asterisk.
std::string_view StripAsterisk(std::string_view word) {
    if (!word.empty() && word.front() == '*') word.remove_prefix(1);
    return word;
}

// A reference to a copy of the name, found when the tables are packed.
bool ReferByName(PrinterDescription& d, std::string_view name, NameReference* out) {
    out->name = d.arena->CopyText(name.data(), name.size());
    out->length = name.size();
    return out->name != nullptr;
}

// The feature a table entry names: its record when it exists already (files carry
// thousands of constraints naming the same features), else its name. False when the
// arena is exhausted.
bool ReferFeature(PrinterDescription& d, std::string_view name, NameReference* out) {
    if (auto* f =
            static_cast<const ParsedFeature*>(d.names->Find(nullptr, name.data(), name.size()))) {
        *out = {f, f->name, name.size()};
        return true;
    }
    return ReferByName(d, name, out);
}

// The option of that feature a table entry names, likewise; none for an empty name.
bool ReferOption(PrinterDescription& d, const NameReference& feature, std::string_view name,
                 NameReference* out) {
    if (name.empty()) return true;
    if (feature.record) {
        if (auto* o = static_cast<const ParsedOption*>(
                d.names->Find(feature.record, name.data(), name.size()))) {
            *out = {o, o->name, name.size()};
            return true;
        }
    }
    return ReferByName(d, name, out);
}

// Whether the reference names that word.
bool Names(const NameReference& r, std::string_view word) {
    return r.name && r.length == word.size() && EqualBytes(r.name, word.data(), word.size());
}

// One side of a constraint: its feature and option as a side of the previous
// constraint refers to them when it names the same ones (constraints come in
// mirrored pairs, each naming the features of the one before), else looked up.
// Either reference finds the same records when the tables are packed.
bool ReferSide(PrinterDescription& d, const ParsedConstraint* previous, std::string_view feature,
               std::string_view option, NameReference* outFeature, NameReference* outOption) {
    if (previous) {
        for (const NameReference* side : {&previous->feature1, &previous->feature2}) {
            if (!Names(*side, feature)) continue;
            const NameReference& sideOption =
                side == &previous->feature1 ? previous->option1 : previous->option2;
            *outFeature = *side;
            if (option.empty()) return true;
            if (Names(sideOption, option)) {
                *outOption = sideOption;
                return true;
            }
            return ReferOption(d, *outFeature, option, outOption);
        }
    }
    return ReferFeature(d, feature, outFeature) && ReferOption(d, *outFeature, option, outOption);
}

// Stores the scanned value as a string (plain), first one wins.
ParseResult StoreValue(PrinterDescription& d, const char** target, const PpdStatement& s,
                       StoreMode mode) {
    return StoreString(*d.arena, target, s.value, mode);
}

}  // namespace

ParseResult HandleIgnored(PrinterDescription&, const PpdStatement&) {
    return PARSE_OK;
}

ParseResult HandleBoolean(const PpdStatement& s, std::uint32_t* field) {
    LookupName(kBooleanNames, s.value, field);
    return PARSE_OK;
}

ParseResult HandleSwitch(PrinterDescription& d, const PpdStatement& s, std::uint32_t bit) {
    std::uint32_t on = 0;
    LookupName(kBooleanNames, s.value, &on);
    if (on)
        d.defaultSwitches |= bit;
    else
        d.defaultSwitches &= ~bit;
    return PARSE_OK;
}

ParseResult HandleRootString(PrinterDescription& d, const PpdStatement& s, const char** field,
                             StoreMode mode) {
    return StoreValue(d, field, s, mode);
}

ParseResult HandleInteger(const PpdStatement& s, std::uint32_t* field) {
    return ParseInteger(s.value, field);
}

ParseResult HandleFixed(const PpdStatement& s, Fixed* field) {
    return ParseFixed(s.value, field);
}

ParseResult HandleNamedValue(const PpdStatement& s, const NameTable& table, std::uint16_t* field) {
    std::uint32_t v = 0;
    if (LookupName(table, s.value, &v)) *field = static_cast<std::uint16_t>(v);
    return PARSE_OK;
}

ParseResult HandleLanguageVersion(PrinterDescription& d, const PpdStatement& s) {
    if (d.languageEncoding != 0) return PARSE_OK;
    return HandleNamedValue(s, kLanguageNames, &d.languageEncoding);
}

ParseResult HandleProtocols(PrinterDescription& d, const PpdStatement& s) {
    std::string_view rest = s.value;
    for (std::string_view word; !(word = NextWord(rest)).empty();) {
        std::uint32_t v = 0;
        LookupName(kProtocolNames, word, &v);
        d.protocols = static_cast<std::uint16_t>(d.protocols | v);
    }
    return PARSE_OK;
}

ParseResult HandleExtensions(PrinterDescription& d, const PpdStatement& s) {
    std::string_view rest = s.value;
    for (std::string_view word; !(word = NextWord(rest)).empty();) {
        std::uint32_t v = 0;
        LookupName(kExtensionNames, word, &v);
        d.extensions = static_cast<std::uint16_t>(d.extensions | v);
        if (word == "CMYK") d.colorDevice = 1;
    }
    return PARSE_OK;
}

ParseResult HandleOptionString(PrinterDescription& d, const PpdStatement& s, std::uint16_t index,
                               OptionField field) {
    ParsedOption* o = nullptr;
    ParseResult r = FindOrCreateOption(d, s, index, &o);
    if (r != PARSE_OK) return r;
    const char** target = field == OptionField::kRegion      ? &o->regionInvocation
                          : field == OptionField::kLandscape ? &o->landscapeInvocation
                                                             : &o->invocation;
    return StoreValue(d, target, s, kPlain);
}

ParseResult HandleInputSlot(PrinterDescription& d, const PpdStatement& s) {
    ParsedOption* o = nullptr;
    ParseResult r = FindOrCreateOption(d, s, kInputSlot, &o);
    if (r != PARSE_OK) return r;
    r = StoreValue(d, &o->invocation, s, kPlain);
    if (r != PARSE_OK) return r;
    o->requiresPageRegion = 1;
    return PARSE_OK;
}

ParseResult HandleResolution(PrinterDescription& d, const PpdStatement& s, std::uint16_t source) {
    d.resolutionSource = source;
    ParsedOption* o = nullptr;
    ParseResult r = FindOrCreateOption(d, s, kResolution, &o);
    if (r != PARSE_OK) return r;
    switch (source) {
        case 0:
            return StoreValue(d, &o->resolutionInvocation, s, kPlain);
        case 1:
            return StoreValue(d, &o->jclInvocation, s, kHex);
        default:
            return StoreValue(d, &o->setInvocation, s, kPlain);
    }
}

ParseResult HandleInstalledMemory(PrinterDescription& d, const PpdStatement& s) {
    ParsedOption* o = nullptr;
    ParseResult r = FindOrCreateOption(d, s, kVmOption, &o);
    if (r != PARSE_OK) return r;
    r = StoreValue(d, &o->invocation, s, kPlain);
    if (r != PARSE_OK) return r;
    if (std::strpbrk(o->invocation, ", ")) {
        o->vmBytes = static_cast<std::uint32_t>(ListField(o->invocation, 2)) * 1024u;
        return PARSE_OK;
    }
    return ParseInteger(s.value, &o->vmBytes);
}

ParseResult HandleVmOption(PrinterDescription& d, const PpdStatement& s) {
    ParsedOption* o = nullptr;
    ParseResult r = FindOrCreateOption(d, s, kVmOption, &o);
    if (r != PARSE_OK) return r;
    return ParseInteger(s.value, &o->vmBytes);
}

ParseResult HandleGenericOption(PrinterDescription& d, const PpdStatement& s) {
    ParsedOption* o = nullptr;
    // Within its OpenUI block a feature's options name the open feature.
    ParsedFeature* open = d.openFeature;
    ParseResult r = open && s.keyword == FeatureName(*open)
                        ? FindOrCreateOptionOf(d, open, s, &o)
                        : FindOrCreateOption(d, s, kGenericFeature, &o);
    if (r != PARSE_OK) return r;
    bool jcl = d.openFeature && (d.openFeature->flags & kFlagJclFeature);
    return StoreValue(d, &o->invocation, s, jcl ? kHex : kPlain);
}

ParseResult HandlePaperDimension(PrinterDescription& d, const PpdStatement& s) {
    ParsedOption* o = nullptr;
    ParseResult r = FindOrCreateOption(d, s, kPageSize, &o);
    if (r != PARSE_OK) return r;
    std::string_view rest = s.value;
    Fixed v = 0;
    if (ParseFixed(NextWord(rest), &v) != PARSE_OK) return PARSE_SKIP;
    o->width = v;
    if (ParseFixed(NextWord(rest), &v) != PARSE_OK) return PARSE_SKIP;
    o->height = v;
    return PARSE_OK;
}

ParseResult HandleImageableArea(PrinterDescription& d, const PpdStatement& s, bool landscape) {
    ParsedOption* o = nullptr;
    ParseResult r = FindOrCreateOption(d, s, kPageSize, &o);
    if (r != PARSE_OK) return r;
    Fixed v[6] = {};
    std::string_view rest = s.value;
    int count = 0;
    for (std::string_view word; count < 6 && !(word = NextWord(rest)).empty();) {
        if (ParseFixed(word, &v[count]) != PARSE_OK) break;
        ++count;
    }
    if (count < 4) return PARSE_SKIP;
    if (count < 6) v[4] = v[5] = 0;
    std::memcpy(landscape ? o->imageableAreaLandscape : o->imageableArea, v, sizeof v);
    return PARSE_OK;
}

ParseResult HandleResScreen(PrinterDescription& d, const PpdStatement& s, bool frequency) {
    ParsedOption* o = nullptr;
    ParseResult r = FindOrCreateOption(d, s, kResolution, &o);
    if (r != PARSE_OK) return r;
    return ParseFixed(s.value, frequency ? &o->screenFreq : &o->screenAngle);
}

ParseResult HandleDefault(PrinterDescription& d, const PpdStatement& s) {
    constexpr std::size_t kPrefix = 7;  // "Default"
    if (s.keyword.size() <= kPrefix) return PARSE_SKIP;
    ParsedFeature* f = FindOrCreateFeature(d, kGenericFeature, s.keyword.data() + kPrefix,
                                           s.keyword.size() - kPrefix);
    if (!f) return PARSE_ABORT;
    return StoreString(*d.arena, &f->defaultOption, s.value, kPlain);
}

ParseResult HandleDefaultJclResolution(PrinterDescription& d, const PpdStatement& s) {
    ParsedFeature* f = FindOrCreateFeature(d, kResolution, "", 0);
    if (!f) return PARSE_ABORT;
    return StoreString(*d.arena, &f->defaultOption, s.value, kPlain);
}

ParseResult HandleRequiresPageRegion(PrinterDescription& d, const PpdStatement& s) {
    std::uint32_t on = 0;
    bool known = LookupName(kBooleanNames, s.value, &on);
    if (s.option == "All") {
        if (!known) return PARSE_SKIP;
        ParsedFeature* f = FindOrCreateFeature(d, kInputSlot, "", 0);
        if (!f) return PARSE_ABORT;
        f->flags |= on ? kFlagRegionAllTrue : kFlagRegionAllFalse;
        return PARSE_OK;
    }
    ParsedOption* o = nullptr;
    ParseResult r = FindOrCreateOption(d, s, kInputSlot, &o);
    if (r != PARSE_OK) return r;
    o->requiresPageRegion = on;
    return PARSE_OK;
}

ParseResult HandleFont(PrinterDescription& d, const PpdStatement& s) {
    std::uint32_t number = 0;
    if (!LookupName(kResidentFontNames, s.option, &number)) return PARSE_OK;
    if (d.names->Find(&d.fonts, s.option.data(), s.option.size())) return PARSE_OK;
    auto* f = static_cast<ParsedFont*>(d.arena->Allocate(sizeof(ParsedFont)));
    if (!f) return PARSE_ABORT;
    f->name = d.arena->CopyText(s.option.data(), s.option.size());
    f->value = d.arena->CopyText(s.value.data(), s.value.size());
    if (!f->name || !f->value) return PARSE_ABORT;
    if (!d.names->Add(&d.fonts, f->name, s.option.size(), f)) return PARSE_ABORT;
    f->nameHash = NameHash(s.option.data(), s.option.size());
    f->fontNumber = static_cast<std::uint16_t>(number);
    if (d.lastFont)
        d.lastFont->next = f;
    else
        d.fonts = f;
    d.lastFont = f;
    return PARSE_OK;
}

ParseResult HandleCustomPageSize(PrinterDescription& d, const PpdStatement& s) {
    std::uint32_t on = 0;
    LookupName(kBooleanNames, s.option, &on);
    if (!on) return PARSE_OK;
    d.customPageSize = 1;
    return StoreString(*d.arena, &d.customPageSizeCode, s.value, kPlain);
}

ParseResult HandleParamCustomPageSize(PrinterDescription& d, const PpdStatement& s) {
    std::uint32_t param = 0;
    if (!LookupName(kCustomParamNames, s.option, &param)) return PARSE_OK;
    std::string_view rest = s.value;
    std::uint32_t order = 0;
    if (ParseInteger(NextWord(rest), &order) != PARSE_OK || order < 1 || order > 5)
        return PARSE_SKIP;
    std::string_view word = NextWord(rest);
    if (word.empty()) return PARSE_SKIP;
    std::uint32_t type = 0;
    if (!LookupName(kCustomParamTypeNames, word, &type)) return PARSE_OK;
    Fixed minimum = 0;
    Fixed maximum = 0;
    if (ParseFixed(NextWord(rest), &minimum) != PARSE_OK) return PARSE_SKIP;
    if (ParseFixed(NextWord(rest), &maximum) != PARSE_OK) return PARSE_SKIP;
    CustomParam& p = d.customParams[param];
    p.order = order;
    p.type = static_cast<std::uint16_t>(type);
    p.minimum = minimum;
    p.maximum = maximum;
    return PARSE_OK;
}

ParseResult HandleHwMargins(PrinterDescription& d, const PpdStatement& s) {
    Fixed v[4];
    std::string_view rest = s.value;
    for (Fixed& x : v)
        if (ParseFixed(NextWord(rest), &x) != PARSE_OK) return PARSE_SKIP;
    std::memcpy(d.hwMargins, v, sizeof v);
    d.hwMarginsValid = 1;
    return PARSE_OK;
}

ParseResult HandleGroup(PrinterDescription& d, const PpdStatement& s, bool open) {
    std::string_view rest = s.value;
    if (NextWord(rest) != "InstallableOptions") return PARSE_OK;
    std::uint32_t want = open ? 1 : 0;
    if (d.inInstallableGroup == want) return PARSE_SKIP;
    d.inInstallableGroup = want;
    return PARSE_OK;
}

ParseResult HandleOpenUi(PrinterDescription& d, const PpdStatement& s) {
    d.openFeature = nullptr;
    std::string_view stripped = StripAsterisk(s.option);
    const char* name = stripped.data();
    std::size_t length = stripped.size();
    if (length == 0) return PARSE_SKIP;
    std::uint16_t index = kGenericFeature;
    int row = FindKeyword(name, length);
    if (row != kKeywordCount) {
        index = kKeywordTable[row].featureIndex;
        if (index == kGenericFeature) return PARSE_OK;  // built by its own rows
    }
    std::uint32_t uiType = kUiPickOne;
    LookupName(kUiTypeNames, s.value, &uiType);
    ParsedFeature* f = FindOrCreateFeature(d, index, name, length);
    if (!f) return PARSE_ABORT;
    f->uiType = static_cast<std::uint16_t>(uiType);
    if (!s.translation.empty()) {
        ParseResult r = StoreString(*d.arena, &f->translation, s.translation, kHex);
        if (r != PARSE_OK) return r;
    }
    if (index == kGenericFeature) {
        if (s.keyword.starts_with("JCL")) f->flags |= kFlagJclFeature;
        d.openFeature = f;
    }
    return PARSE_OK;
}

ParseResult HandleCloseUi(PrinterDescription& d, const PpdStatement& s) {
    std::string_view value = s.value;
    while (!value.empty() && IsBlank(static_cast<unsigned char>(value.back())))
        value.remove_suffix(1);
    if (!value.empty() && value.front() == '*') value.remove_prefix(1);
    if (value.empty()) return PARSE_SKIP;
    std::string_view first = value.substr(0, value.find_first_of(" \t"));
    if (d.openFeature && first == FeatureName(*d.openFeature)) {
        d.openFeature = nullptr;
        return PARSE_OK;
    }
    return FindKeyword(value.data(), value.size()) != kKeywordCount ? PARSE_OK : PARSE_SKIP;
}

ParseResult HandleOrderDependency(PrinterDescription& d, const PpdStatement& s) {
    std::string_view rest = s.value;
    Fixed order = 0;
    if (ParseFixed(NextWord(rest), &order) != PARSE_OK) return PARSE_SKIP;
    std::string_view word = NextWord(rest);
    if (word.empty()) return PARSE_SKIP;
    std::uint32_t section = 0;
    LookupName(kOrderSectionNames, word, &section);
    word = NextWord(rest);
    if (word.empty()) return PARSE_SKIP;
    std::string_view keyword = StripAsterisk(word);
    if (keyword.empty()) return PARSE_SKIP;
    auto* o = static_cast<ParsedOrderDependency*>(d.arena->Allocate(sizeof(ParsedOrderDependency)));
    if (!o || !ReferFeature(d, keyword, &o->feature) ||
        !ReferOption(d, o->feature, NextWord(rest), &o->option))
        return PARSE_ABORT;
    o->order = order;
    o->section = static_cast<std::uint16_t>(section);
    if (d.lastOrderDependency)
        d.lastOrderDependency->next = o;
    else
        d.orderDependencies = o;
    d.lastOrderDependency = o;
    return PARSE_OK;
}

ParseResult HandleUiConstraints(PrinterDescription& d, const PpdStatement& s) {
    std::string_view rest = s.value;
    std::string_view feature1 = NextWord(rest);
    if (StripAsterisk(feature1).empty()) return PARSE_SKIP;
    std::string_view option1;
    std::string_view feature2 = NextWord(rest);
    if (feature2.empty()) return PARSE_SKIP;
    if (feature2.front() != '*') {
        option1 = feature2;
        if ((feature2 = NextWord(rest)).empty()) return PARSE_SKIP;
    }
    if (StripAsterisk(feature2).empty()) return PARSE_SKIP;
    std::string_view option2 = NextWord(rest);

    auto* c = static_cast<ParsedConstraint*>(d.arena->Allocate(sizeof(ParsedConstraint)));
    if (!c ||
        !ReferSide(d, d.lastConstraint, StripAsterisk(feature1), option1, &c->feature1,
                   &c->option1) ||
        !ReferSide(d, d.lastConstraint, StripAsterisk(feature2), option2, &c->feature2,
                   &c->option2))
        return PARSE_ABORT;
    if (d.lastConstraint)
        d.lastConstraint->next = c;
    else
        d.uiConstraints = c;
    d.lastConstraint = c;
    return PARSE_OK;
}

}  // namespace description
