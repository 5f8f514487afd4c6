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
int FindOrCreateOption(PrinterDescription& d, const PpdStatement& s, std::uint16_t index,
                       ParsedOption** option);

int HandleIgnored(PrinterDescription& d, const PpdStatement& s);
int HandleBoolean(const PpdStatement& s, std::uint32_t* field);
int HandleSwitch(PrinterDescription& d, const PpdStatement& s, std::uint32_t bit);
int HandleRootString(PrinterDescription& d, const PpdStatement& s, const char** field,
                     StoreMode mode);
int HandleInteger(const PpdStatement& s, std::uint32_t* field);
int HandleFixed(const PpdStatement& s, Fixed* field);
int HandleNamedValue(const PpdStatement& s, const NameTable& table, std::uint16_t* field);
int HandleLanguageVersion(PrinterDescription& d, const PpdStatement& s);
int HandleProtocols(PrinterDescription& d, const PpdStatement& s);
int HandleExtensions(PrinterDescription& d, const PpdStatement& s);

// Option statements.
enum class OptionField { kInvocation, kRegion, kLandscape };
int HandleOptionString(PrinterDescription& d, const PpdStatement& s, std::uint16_t index,
                       OptionField field);
int HandleInputSlot(PrinterDescription& d, const PpdStatement& s);
int HandleResolution(PrinterDescription& d, const PpdStatement& s, std::uint16_t source);
int HandleInstalledMemory(PrinterDescription& d, const PpdStatement& s);
int HandleVmOption(PrinterDescription& d, const PpdStatement& s);
int HandleGenericOption(PrinterDescription& d, const PpdStatement& s);
int HandlePaperDimension(PrinterDescription& d, const PpdStatement& s);
int HandleImageableArea(PrinterDescription& d, const PpdStatement& s, bool landscape);
int HandleResScreen(PrinterDescription& d, const PpdStatement& s, bool frequency);

// Defaults, structure and the remaining keywords.
int HandleDefault(PrinterDescription& d, const PpdStatement& s);
int HandleDefaultJclResolution(PrinterDescription& d, const PpdStatement& s);
int HandleRequiresPageRegion(PrinterDescription& d, const PpdStatement& s);
int HandleFont(PrinterDescription& d, const PpdStatement& s);
int HandleCustomPageSize(PrinterDescription& d, const PpdStatement& s);
int HandleParamCustomPageSize(PrinterDescription& d, const PpdStatement& s);
int HandleHwMargins(PrinterDescription& d, const PpdStatement& s);
int HandleGroup(PrinterDescription& d, const PpdStatement& s, bool open);
int HandleOpenUi(PrinterDescription& d, const PpdStatement& s);
int HandleCloseUi(PrinterDescription& d, const PpdStatement& s);
int HandleOrderDependency(PrinterDescription& d, const PpdStatement& s);
int HandleUiConstraints(PrinterDescription& d, const PpdStatement& s);

}  // namespace description
