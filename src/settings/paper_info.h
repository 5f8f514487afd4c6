// The paper of a settings record as a form, and whether a spooler form is one of
// the printer's paper sizes.
#pragma once

#include "settings/description_facts.h"
#include "settings/driver_devmode.h"

namespace settings {

// A form record with room for its name; sizes in Fixed points.
struct PaperForm {
    FORM_INFO_1W info;
    WCHAR name[32];
};

// What the settings' paper is.
enum class PaperKind {
    kPrinterForm,  // a paper of the description (dmFormName set to its keyword)
    kUserDefined,  // the user-defined size
    kNone,         // no paper size in the settings, or no matching paper
};

PaperKind PaperInfoFromSettings(DriverDevmode& settings, const DescriptionFacts& description,
                                PaperForm& form);

}  // namespace settings
