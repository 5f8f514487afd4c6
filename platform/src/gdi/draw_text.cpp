// DrawTextW: formatted text in a rectangle — alignment, single line with vertical
// centring, word wrap, tab expansion, the access-key prefix and the measuring mode.
#include <algorithm>
#include <string>
#include <vector>

#include "gdi/text.h"
#include "internal/last_error.h"
#include "platform/error.h"
#include "platform/text.h"

using namespace ppdui::gdi;

namespace {

struct Line {
    std::u16string text;
    int prefixAt = -1;  // index of the underlined access key in this line
};

// Removes the prefix characters: "&&" is an ampersand, "&x" underlines x.
std::u16string StripPrefix(std::u16string_view s, int& underlined) {
    std::u16string out;
    underlined = -1;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'&' && i + 1 < s.size()) {
            ++i;
            if (s[i] != u'&') underlined = static_cast<int>(out.size());
        } else if (s[i] == u'&') {
            continue;  // a trailing ampersand shows nothing
        }
        out.push_back(s[i]);
    }
    return out;
}

std::u16string ExpandTabs(std::u16string_view s) {
    std::u16string out;
    for (char16_t c : s) {
        if (c == u'\t') {
            do
                out.push_back(u' ');
            while (out.size() % 8 != 0);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Splits the text into lines: at line ends unless single-line, and at word
// boundaries past `width` with word breaking.
std::vector<Line> Layout(ppdui::fonts::Realized& font, std::u16string_view text, int prefixAt,
                         UINT format, int width) {
    std::vector<Line> lines;
    std::vector<std::pair<std::size_t, std::size_t>> paragraphs;  // start, length
    if (format & DT_SINGLELINE) {
        paragraphs.push_back({0, text.size()});
    } else {
        std::size_t start = 0;
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == u'\n' || text[i] == u'\r') {
                paragraphs.push_back({start, i - start});
                if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n') ++i;
                start = i + 1;
            }
        }
    }
    for (const auto& paragraph : paragraphs) {
        std::size_t start = paragraph.first;
        std::u16string_view para = text.substr(start, paragraph.second);
        auto emit = [&](std::size_t from, std::size_t count) {
            Line l;
            l.text = std::u16string(para.substr(from, count));
            if (format & DT_SINGLELINE) {
                std::erase(l.text, u'\r');
                std::erase(l.text, u'\n');
            }
            int at = prefixAt - static_cast<int>(start + from);
            if (prefixAt >= 0 && at >= 0 && at < static_cast<int>(count)) l.prefixAt = at;
            lines.push_back(std::move(l));
        };
        if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE)) {
            emit(0, para.size());
            continue;
        }
        std::size_t lineStart = 0;
        while (true) {
            // Take words while they fit; a word longer than the line stands alone.
            std::size_t end = lineStart, lastFit = lineStart;
            bool broke = false;
            while (end < para.size()) {
                std::size_t wordEnd = end;
                while (wordEnd < para.size() && para[wordEnd] == u' ')
                    ++wordEnd;
                while (wordEnd < para.size() && para[wordEnd] != u' ')
                    ++wordEnd;
                if (TextWidth(font, para.substr(lineStart, wordEnd - lineStart)) > width &&
                    lastFit > lineStart) {
                    broke = true;
                    break;
                }
                lastFit = end = wordEnd;
            }
            emit(lineStart, (broke ? lastFit : end) - lineStart);
            if (!broke) break;
            lineStart = lastFit;
            while (lineStart < para.size() && para[lineStart] == u' ')
                ++lineStart;
            if (lineStart >= para.size()) break;
        }
    }
    return lines;
}

}  // namespace

extern "C" {

int DrawTextW(HDC hdc, LPCWSTR text, int length, LPRECT rect, UINT format) {
    std::lock_guard lock(Lock());
    Dc* dc = LookupDc(hdc);
    if (!dc || !rect || !text) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, 0);
    }
    std::u16string_view source = length < 0
                                     ? ppdui::WideView(text)
                                     : std::u16string_view(text, static_cast<std::size_t>(length));
    std::u16string shown(source);
    if (format & DT_EXPANDTABS) shown = ExpandTabs(shown);
    int prefixAt = -1;
    if (!(format & DT_NOPREFIX)) shown = StripPrefix(shown, prefixAt);
    if (format & DT_HIDEPREFIX) prefixAt = -1;

    auto& font = FontOf(*dc);
    TEXTMETRICW tm;
    ppdui::fonts::Metrics(font, tm);
    int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    int boxWidth = rect->right - rect->left;
    std::vector<Line> lines = Layout(font, shown, prefixAt, format, boxWidth);
    if ((format & DT_END_ELLIPSIS) && (format & DT_SINGLELINE) && !lines.empty()) {
        std::u16string& t = lines[0].text;
        if (TextWidth(font, t) > boxWidth) {
            while (!t.empty() && TextWidth(font, t + u"...") > boxWidth)
                t.pop_back();
            t += u"...";
        }
    }
    int total = lineHeight * static_cast<int>(lines.size());

    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& l : lines)
            widest = std::max(widest, TextWidth(font, l.text));
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }

    int y = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) {
            y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        } else if (format & DT_BOTTOM) {
            y = rect->bottom - lineHeight;
        }
    }
    int result = (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM))
                     ? y - rect->top + lineHeight
                     : total;

    Canvas canvas;
    if (!MakeCanvas(*dc, canvas)) return result;
    RECT box = ToDevice(*dc, *rect);
    OffsetRect(&box, canvas.origin.x, canvas.origin.y);
    for (const Line& l : lines) {
        int w = TextWidth(font, l.text);
        int x = rect->left;
        if (format & DT_CENTER) {
            x = rect->left + (boxWidth - w) / 2;
        } else if (format & DT_RIGHT) {
            x = rect->right - w;
        }
        POINT p = canvas.Surface(ToDevice(*dc, x, y));
        TextRun run;
        run.x = p.x;
        run.y = p.y;
        run.opaque = dc->state.bkMode == OPAQUE;
        if (!(format & DT_NOCLIP)) run.clipTo = box;
        if (l.prefixAt >= 0) {
            run.underlineFrom = l.prefixAt;
            run.underlineTo = l.prefixAt + 1;
        }
        DrawRun(*dc, canvas, font, l.text, run);
        y += lineHeight;
    }
    return result;
}

}  // extern "C"
