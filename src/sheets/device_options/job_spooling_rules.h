// The rules of the job-spooling group and the secure-print password as plain
// functions: the stored mode, which controls the family and the printer's default
// settings allow, the refused name characters, the password's form and the Default.
#pragma once

#include <string>

#include "settings/driver_devmode.h"

namespace sheets::spooling {

// jobSpooling: the low byte is the mode; 0x100 "Use Reprint"; 0x200 own names.
constexpr WORD kModeMask = 0x00FF;
using settings::kUseReprint;  // 0x100
constexpr WORD kOwnNames = 0x200;
constexpr int kLastJob = 0;
constexpr int kSecurePrint = 1;
constexpr int kPublic = 2;
constexpr int kProof = 3;
constexpr SHORT kNoPassword = -1;
constexpr int kNameChars = 123;  // kept of a typed name

inline int ModeOf(WORD jobSpooling) {
    return jobSpooling & kModeMask;
}

// A stored mode outside 0-3 reads as reprint on with the last job.
WORD NormalizedJobSpooling(WORD jobSpooling);

// Languages whose names are always typed and must not be empty for secure and proof
// jobs.
bool NamesAlwaysTyped(int languageCode);

// The leave and apply check is due: own names, reprint, a secure or proof job, and
// one of the two languages.
bool NamesDemanded(const settings::PrivateDevmode& p);

// Which of the group's controls are enabled or shown.
struct SpoolingControls {
    bool reprint = false;
    bool mode[4] = {};       // 360-363 enabled
    bool modeShown[4] = {};  // 362 and 363 are hidden on family 0
    bool names = false;      // the name labels and boxes
    bool systemName = false;
    bool picture = false;  // the stored-jobs picture beside the chosen mode
};
// `blocked`: the printer's default settings are being edited and "SecureAppOnly"
// is nonzero.
SpoolingControls SpoolingControlsFor(WORD jobSpooling, int family, bool editable, bool blocked);

// A character the name boxes refuse: " * + , / ; = ? \ | and every one above 255.
bool RefusedNameChar(char16_t c);

// The password typed: its first four characters must all be digits. False when not.
bool ParsePassword(std::u16string_view text, SHORT& password);
// The password box's text: four digits, or nothing for no password.
std::u16string PasswordText(SHORT password);

// The Default: names empty, no password, reprint as the switches say, own names only
// for the two languages.
void ResetJobSpooling(settings::PrivateDevmode& p, DWORD defaultSwitches);

}  // namespace sheets::spooling
