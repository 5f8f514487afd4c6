// Fonts made real: a LOGFONTW matched through fontconfig to an installed face (with
// the platform's usual face names mapped to metric-compatible fonts), opened with
// FreeType at the requested size, with its metrics, advances and glyph images.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi.h"

namespace ppdui::fonts {

struct Realized;

// The realized font for a logical font (cached; never null: some face always exists
// while any font is installed, and a font without faces draws nothing).
std::shared_ptr<Realized> Realize(const LOGFONTW& log);

// The face name really used.
std::u16string FaceName(const Realized& font);
void Metrics(const Realized& font, TEXTMETRICW& tm);
// Advance of one character in whole pixels, along the text's direction.
int Advance(Realized& font, char32_t c);
// The escapement in tenths of a degree (counter-clockwise).
LONG Escapement(const Realized& font);
// Underline and strike-out: position below the baseline (negative: above) and thickness.
void DecorationLines(const Realized& font, int& underlinePos, int& underlineThickness,
                     int& strikePos, int& strikeThickness);
bool Underlined(const Realized& font);
bool StruckOut(const Realized& font);

// Renders one character with its origin (on the baseline) at device position (x, y),
// rotated by the escapement; calls plot(px, py, coverage 0-255) for every covered pixel.
void Render(Realized& font, char32_t c, double x, double y,
            const std::function<void(int, int, unsigned)>& plot);

// Installed families for enumeration.
struct FamilyInfo {
    std::u16string name;
    bool japanese = false;
    bool fixedPitch = false;
    std::vector<std::u16string> styles;
};
std::vector<FamilyInfo> InstalledFamilies();

}  // namespace ppdui::fonts
