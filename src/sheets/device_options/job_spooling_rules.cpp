// The job-spooling rules as plain functions.
#include "sheets/device_options/job_spooling_rules.h"

#include <cstring>

using namespace settings;

namespace sheets::spooling {
namespace {

// Tested in the defaultSwitches that ResetJobSpooling is given; it is a different bit from the
// 0x100 kept in jobSpooling.
constexpr DWORD kSwitchReprint = 0x10;
constexpr int kJapanese = 11;
constexpr int kSecondTypedLanguage = 12;

}  // namespace

WORD NormalizedJobSpooling(WORD jobSpooling) {
    // A bad mode drops the whole word, the own-names bit included: 0x0207 has mode 7 and becomes
    // 0x0100, while 0x0203 passes unchanged.
    return ModeOf(jobSpooling) > kProof ? kUseReprint : jobSpooling;
}

bool NamesAlwaysTyped(int languageCode) {
    return languageCode == kJapanese || languageCode == kSecondTypedLanguage;
}

bool NamesDemanded(const PrivateDevmode& p) {
    const WORD s = p.jobSpooling;
    // Bit 0 of the mode is set for 1 (secure) and 3 (proof), so one test picks both. It relies on
    // a normalized mode, since 5 would pass too.
    return (s & kOwnNames) && (s & kUseReprint) && (ModeOf(s) & 1) &&
           NamesAlwaysTyped(p.languageCode);
}

SpoolingControls SpoolingControlsFor(WORD jobSpooling, int family, bool editable, bool blocked) {
    SpoolingControls c;
    const bool reprint = (jobSpooling & kUseReprint) != 0;
    c.reprint = editable;
    c.mode[kLastJob] = reprint && editable;
    c.mode[kSecurePrint] = reprint && editable && !blocked;
    const bool allModes = family != 0;
    c.mode[kPublic] = c.mode[kProof] = allModes && reprint && editable && !blocked;
    c.modeShown[kLastJob] = c.modeShown[kSecurePrint] = true;
    c.modeShown[kPublic] = c.modeShown[kProof] = allModes;
    c.systemName = editable;
    c.names = editable && (jobSpooling & kOwnNames) != 0;
    const int mode = ModeOf(jobSpooling);
    // The picture does not depend on `editable`, so it stays beside a stored mode of 1 to 3 when
    // the controls are disabled.
    c.picture = reprint && mode >= kSecurePrint && mode <= kProof;
    return c;
}

bool RefusedNameChar(char16_t c) {
    if (c > 255) return true;
    // The loop also visits the literal's closing null; the `refused &&` test skips it, so a null
    // character is not refused.
    for (char16_t refused : u"\"*+,/;=?\\|")
        if (refused && c == refused) return true;
    return false;
}

bool ParsePassword(std::u16string_view text, SHORT& password) {
    // Text past the fourth character is ignored: "12345" gives 1234. On failure `password` keeps
    // its old value.
    if (text.size() < 4) return false;
    int value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        if (text[i] < u'0' || text[i] > u'9') return false;
        value = value * 10 + (text[i] - u'0');
    }
    password = static_cast<SHORT>(value);
    return true;
}

std::u16string PasswordText(SHORT password) {
    if (password < 0 || password > 9999) return {};
    std::u16string text(4, u'0');
    // The digits are filled from the right over zeros, so 42 becomes "0042" and the leading zeros
    // lost in the number come back.
    for (int i = 3, v = password; i >= 0; --i, v /= 10)
        text[static_cast<std::size_t>(i)] = static_cast<char16_t>(u'0' + v % 10);
    return text;
}

void ResetJobSpooling(PrivateDevmode& p, DWORD defaultSwitches) {
    std::memset(p.jobUserName, 0, sizeof p.jobUserName);
    std::memset(p.jobName, 0, sizeof p.jobName);
    p.jobSpooling = (defaultSwitches & kSwitchReprint) ? kUseReprint : 0;
    p.jobPassword = kNoPassword;
    // This must follow the assignment of jobSpooling above, which would otherwise wipe the
    // own-names bit.
    if (NamesAlwaysTyped(p.languageCode)) p.jobSpooling |= kOwnNames;
}

}  // namespace sheets::spooling
