// The keyword handlers: what each kind of statement stores in the description.
// The keyword table binds them to its rows.
#pragma once

#include <cstdint>

#include "description/model.h"
#include "description/statement.h"
#include "description/text_forms.h"

namespace description {

// Feature and option records (first one found by name, else created and appended).
// FindOrCreateFeature returns null when the arena is exhausted.
ParsedFeature* FindOrCreateFeature(PrinterDescription& d, std::uint16_t index, const char* name,
                                   std::size_t length);
ParseResult FindOrCreateOption(PrinterDescription& d, const PpdStatement& s, std::uint16_t index,
                               ParsedOption** option);
// The option of the statement under that feature.
ParseResult FindOrCreateOptionOf(PrinterDescription& d, ParsedFeature* feature,
                                 const PpdStatement& s, ParsedOption** option);

ParseResult HandleIgnored(PrinterDescription& d, const PpdStatement& s);
ParseResult HandleBoolean(const PpdStatement& s, std::uint32_t* field);
ParseResult HandleSwitch(PrinterDescription& d, const PpdStatement& s, std::uint32_t bit);
ParseResult HandleRootString(PrinterDescription& d, const PpdStatement& s, const char** field,
                             StoreMode mode);
ParseResult HandleInteger(const PpdStatement& s, std::uint32_t* field);
ParseResult HandleFixed(const PpdStatement& s, Fixed* field);
ParseResult HandleNamedValue(const PpdStatement& s, const NameTable& table, std::uint16_t* field);
ParseResult HandleLanguageVersion(PrinterDescription& d, const PpdStatement& s);
ParseResult HandleProtocols(PrinterDescription& d, const PpdStatement& s);
ParseResult HandleExtensions(PrinterDescription& d, const PpdStatement& s);

// Option statements.
enum class OptionField { kInvocation, kRegion, kLandscape };
ParseResult HandleOptionString(PrinterDescription& d, const PpdStatement& s, std::uint16_t index,
                               OptionField field);
ParseResult HandleInputSlot(PrinterDescription& d, const PpdStatement& s);
ParseResult HandleResolution(PrinterDescription& d, const PpdStatement& s, std::uint16_t source);
ParseResult HandleInstalledMemory(PrinterDescription& d, const PpdStatement& s);
ParseResult HandleVmOption(PrinterDescription& d, const PpdStatement& s);
ParseResult HandleGenericOption(PrinterDescription& d, const PpdStatement& s);
ParseResult HandlePaperDimension(PrinterDescription& d, const PpdStatement& s);
ParseResult HandleImageableArea(PrinterDescription& d, const PpdStatement& s, bool landscape);
ParseResult HandleResScreen(PrinterDescription& d, const PpdStatement& s, bool frequency);

// Defaults, structure and the remaining keywords.
ParseResult HandleDefault(PrinterDescription& d, const PpdStatement& s);
ParseResult HandleDefaultJclResolution(PrinterDescription& d, const PpdStatement& s);
ParseResult HandleRequiresPageRegion(PrinterDescription& d, const PpdStatement& s);
ParseResult HandleFont(PrinterDescription& d, const PpdStatement& s);
ParseResult HandleCustomPageSize(PrinterDescription& d, const PpdStatement& s);
ParseResult HandleParamCustomPageSize(PrinterDescription& d, const PpdStatement& s);
ParseResult HandleHwMargins(PrinterDescription& d, const PpdStatement& s);
ParseResult HandleGroup(PrinterDescription& d, const PpdStatement& s, bool open);
ParseResult HandleOpenUi(PrinterDescription& d, const PpdStatement& s);
ParseResult HandleCloseUi(PrinterDescription& d, const PpdStatement& s);
ParseResult HandleOrderDependency(PrinterDescription& d, const PpdStatement& s);
ParseResult HandleUiConstraints(PrinterDescription& d, const PpdStatement& s);

}  // namespace description
