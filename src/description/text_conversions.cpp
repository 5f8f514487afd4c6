// Conversions between the system code page and UTF-16 for the description's users.
#include <vector>

#include "description/queries.h"
#include "platform/codepage.h"

namespace description {

// Returns the characters stored without the terminator. A positive count is the target's whole
// size in characters, so "Letter" with count 4 stores "Let" and a NUL and returns 3. With count 0
// or less the caller must have room for the whole text.
int AnsiToWide(WCHAR* target, const char* text, int count) {
    if (!target || !text) return 0;
    int needed = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (needed <= 0) {
        if (count != 0) target[0] = 0;
        return 0;
    }
    if (count <= 0) return MultiByteToWideChar(CP_ACP, 0, text, -1, target, needed) - 1;
    // MultiByteToWideChar fails on a target that is too small instead of cutting the text, so the
    // whole text is converted here and then cut.
    std::vector<WCHAR> whole(static_cast<std::size_t>(needed));
    MultiByteToWideChar(CP_ACP, 0, text, -1, whole.data(), needed);
    int n = needed - 1 < count - 1 ? needed - 1 : count - 1;
    for (int i = 0; i < n; ++i)
        target[i] = whole[static_cast<std::size_t>(i)];
    target[n] = 0;
    return n;
}

// The reverse of AnsiToWide with the same rules; here count and the result are in bytes.
int WideToAnsi(char* target, const WCHAR* text, int count) {
    if (!target || !text) return 0;
    int needed = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) {
        if (count != 0) target[0] = 0;
        return 0;
    }
    if (count <= 0)
        return WideCharToMultiByte(CP_ACP, 0, text, -1, target, needed, nullptr, nullptr) - 1;
    std::vector<char> whole(static_cast<std::size_t>(needed));
    WideCharToMultiByte(CP_ACP, 0, text, -1, whole.data(), needed, nullptr, nullptr);
    int n = needed - 1 < count - 1 ? needed - 1 : count - 1;
    for (int i = 0; i < n; ++i)
        target[i] = whole[static_cast<std::size_t>(i)];
    target[n] = 0;
    return n;
}

}  // namespace description
