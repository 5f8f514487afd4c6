// Command lines: splitting them the platform's way, and what a started program
// knows of how it was started.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/memory.h"
#include "platform/process.h"
#include "platform/text.h"
#include "process/command_line.h"

namespace platform::process {

// Toggles on each quote and stops at the first blank outside them. The result counts the quotes:
// for "C:\My App\a.exe" in quotes, followed by arguments, it is 17. An unclosed quote runs to the
// end of the line, and a leading blank gives 0.
std::size_t ProgramWordEnd(std::u16string_view line) {
    std::size_t i = 0;
    bool quoted = false;
    while (i < line.size() && (quoted || (line[i] != u' ' && line[i] != u'\t'))) {
        if (line[i] == u'"') quoted = !quoted;
        ++i;
    }
    return i;
}

std::vector<std::u16string> SplitArguments(std::u16string_view line) {
    std::vector<std::u16string> out;
    std::size_t i = 0;
    auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    for (;;) {
        while (i < line.size() && blank(line[i]))
            ++i;
        if (i >= line.size()) break;
        std::u16string word;
        bool quoted = false;
        while (i < line.size() && (quoted || !blank(line[i]))) {
            // The whole run of backslashes is counted before anything is written, since its
            // meaning depends on the character after it.
            if (line[i] == u'\\') {
                std::size_t n = 0;
                while (i < line.size() && line[i] == u'\\') {
                    ++n;
                    ++i;
                }
                if (i < line.size() && line[i] == u'"') {
                    word.append(n / 2, u'\\');
                    // Three backslashes and a quote give one backslash and a literal quote. After
                    // an even count the quote is not consumed, so the next round of the loop
                    // treats it as opening or closing.
                    if (n % 2) {
                        word.push_back(u'"');
                        ++i;
                    }
                } else {
                    word.append(n, u'\\');
                }
                continue;
            }
            if (line[i] == u'"') {
                // The doubled quote adds one quote and leaves quoting on. Outside quotes the same
                // pair opens and closes at once, so a lone "" yields an empty argument.
                if (quoted && i + 1 < line.size() && line[i + 1] == u'"') {
                    word.push_back(u'"');
                    i += 2;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            word.push_back(line[i++]);
        }
        out.push_back(std::move(word));
    }
    return out;
}

// The result has at least one word: an empty line gives one empty program word.
std::vector<std::u16string> SplitCommandLine(std::u16string_view line) {
    std::size_t end = ProgramWordEnd(line);
    std::u16string program;
    for (char16_t c : line.substr(0, end)) {
        if (c != u'"') program.push_back(c);
    }
    std::vector<std::u16string> out = {program};
    for (auto& w : SplitArguments(line.substr(end)))
        out.push_back(std::move(w));
    return out;
}

}  // namespace platform::process

namespace {

// Built on first use and kept for the life of the process, so the pointer GetCommandLineW hands
// out stays valid.
std::u16string& CommandLine() {
    static std::u16string line = [] {
        if (const char* v = std::getenv("PPDUI_COMMAND_LINE")) return ppdui::ToUtf16(v);
        // Not started through CreateProcessW: the process's own arguments.
        std::ifstream in("/proc/self/cmdline", std::ios::binary);
        std::string raw((std::istreambuf_iterator<char>(in)), {});
        std::u16string out;
        std::size_t pos = 0;
        // The arguments are separated by NUL bytes. Each c_str() read stops at one, and the extra
        // 1 steps over it.
        while (pos < raw.size()) {
            std::string arg = raw.c_str() + pos;
            pos += arg.size() + 1;
            if (!out.empty()) out += u" ";
            // An empty argument needs quotes too, or it would vanish when the line is split again.
            bool quote = arg.empty() || arg.find_first_of(" \t\"") != std::string::npos;
            out += quote ? u"\"" + ppdui::ToUtf16(arg) + u"\"" : ppdui::ToUtf16(arg);
        }
        return out;
    }();
    return line;
}

}  // namespace

extern "C" LPWSTR GetCommandLineW() {
    return CommandLine().data();
}

extern "C" void GetStartupInfoW(LPSTARTUPINFOW si) {
    *si = STARTUPINFOW{};
    si->cb = sizeof(STARTUPINFOW);
    if (const char* show = std::getenv("PPDUI_SHOW_WINDOW")) {
        si->dwFlags |= STARTF_USESHOWWINDOW;
        si->wShowWindow = static_cast<WORD>(std::atoi(show));
    }
}

extern "C" LPWSTR* CommandLineToArgvW(LPCWSTR lpCmdLine, int* pNumArgs) {
    std::vector<std::u16string> words =
        platform::process::SplitCommandLine(ppdui::WideView(lpCmdLine));
    // Pointers and text share one block, so the caller frees everything with a single call. With
    // 8-byte pointers, the words "a" and "bc" take 3 * 8 bytes for the pointers and 4 + 6 for the
    // text, 34 in all.
    std::size_t bytes = (words.size() + 1) * sizeof(LPWSTR);
    for (const auto& w : words)
        bytes += (w.size() + 1) * sizeof(WCHAR);
    auto* block = static_cast<LPWSTR*>(LocalAlloc(LMEM_FIXED, bytes));
    if (!block) return nullptr;
    // The text starts right behind the pointer array and its closing null entry.
    auto* text = reinterpret_cast<WCHAR*>(block + words.size() + 1);
    for (std::size_t i = 0; i < words.size(); ++i) {
        block[i] = text;
        std::memcpy(text, words[i].data(), words[i].size() * sizeof(WCHAR));
        text[words[i].size()] = 0;
        text += words[i].size() + 1;
    }
    block[words.size()] = nullptr;
    if (pNumArgs) *pNumArgs = static_cast<int>(words.size());
    return block;
}
