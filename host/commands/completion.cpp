// ppdui completion bash: shell completion generated from the command table.
#include <cctype>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "command.h"
#include "platform/spooler.h"
#include "spooler_util.h"

namespace host {
namespace {

const char kHelp[] =
    "usage: ppdui completion bash\n"
    "       ppdui completion printers\n\n"
    "bash      prints a completion script for bash, made from the commands' own help:\n"
    "          the commands, their verbs and options, file names after options that\n"
    "          take a file, and printer names. Load it with\n"
    "            source <(ppdui completion bash)\n"
    "printers  the installed printers' names, one a line (the script asks for them).\n";

// Options whose value is a file or folder.
const char* const kFileOptions[] = {"--ppd", "--in", "--out", "--devmode", "--script", "--root"};

struct Words {
    std::set<std::string> verbs;
    std::set<std::string> options;
};

bool IsVerb(const std::string& w) {
    if (w.empty()) return false;
    for (char c : w)
        if (!std::islower(static_cast<unsigned char>(c)) && c != '-') return false;
    return true;
}

// The verbs and options a command's usage lines name (its help up to the first empty
// line): the word after "ppdui COMMAND" when it is a lower-case word, and every
// "--option" and "-o".
Words WordsOf(const Command& c) {
    Words words;
    const std::string help = c.help;
    const std::string text = help.substr(0, help.find("\n\n"));
    const std::string lead = std::string("ppdui ") + c.name + " ";
    for (std::size_t at = text.find(lead); at != std::string::npos; at = text.find(lead, at + 1)) {
        std::size_t start = at + lead.size();
        std::size_t end = text.find_first_of(" \n|[", start);
        std::string verb = text.substr(start, end - start);
        if (IsVerb(verb)) words.verbs.insert(verb);
        // "list|show|remove" names several.
        while (end != std::string::npos && text[end] == '|') {
            start = end + 1;
            end = text.find_first_of(" \n|[", start);
            verb = text.substr(start, end - start);
            if (IsVerb(verb)) words.verbs.insert(verb);
        }
    }
    for (std::size_t at = text.find('-'); at != std::string::npos; at = text.find('-', at + 1)) {
        const bool dashes = text.compare(at, 2, "--") == 0;
        if (at > 0 &&
            (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '-'))
            continue;
        std::size_t end = at + (dashes ? 2 : 1);
        while (end < text.size() &&
               (std::islower(static_cast<unsigned char>(text[end])) || text[end] == '-'))
            ++end;
        const std::string option = text.substr(at, end - at);
        if (dashes ? option.size() > 3 : option == "-o") words.options.insert(option);
        at = end - 1;
    }
    return words;
}

std::string Joined(const std::set<std::string>& words) {
    std::string out;
    for (const auto& w : words)
        out += (out.empty() ? "" : " ") + w;
    return out;
}

void PrintBash() {
    std::string commands;
    std::ostringstream cases;
    for (const Command& c : Commands()) {
        commands += std::string(commands.empty() ? "" : " ") + c.name;
        const Words w = WordsOf(c);
        cases << "        " << c.name << ") verbs=\"" << Joined(w.verbs) << "\"; options=\""
              << Joined(w.options) << "\";;\n";
    }
    std::string fileOptions;
    for (const char* o : kFileOptions)
        fileOptions += std::string(fileOptions.empty() ? "" : "|") + o;
    std::printf(
        "# bash completion for ppdui, made by \"ppdui completion bash\" from its commands\n"
        "_ppdui() {\n"
        "    local cur=\"${COMP_WORDS[COMP_CWORD]}\" prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
        "    local i=1 command=\"\" root=()\n"
        "    while [ \"$i\" -lt \"$COMP_CWORD\" ]; do\n"
        "        case \"${COMP_WORDS[i]}\" in\n"
        "            --root) root=(--root \"${COMP_WORDS[i+1]}\"); i=$((i+2)); continue;;\n"
        "            --root=*) root=(\"${COMP_WORDS[i]}\"); i=$((i+1)); continue;;\n"
        "            -*) i=$((i+1)); continue;;\n"
        "        esac\n"
        "        command=\"${COMP_WORDS[i]}\"\n"
        "        break\n"
        "    done\n"
        "    case \"$prev\" in\n"
        "        %s) COMPREPLY=($(compgen -f -- \"$cur\")); return;;\n"
        "    esac\n"
        "    if [ -z \"$command\" ]; then\n"
        "        COMPREPLY=($(compgen -W \"%s --root --help --version\" -- \"$cur\"))\n"
        "        return\n"
        "    fi\n"
        "    local verbs=\"\" options=\"\"\n"
        "    case \"$command\" in\n"
        "%s"
        "    esac\n"
        "    if [[ \"$cur\" == -* ]]; then\n"
        "        COMPREPLY=($(compgen -W \"$options --help\" -- \"$cur\"))\n"
        "    elif [ \"$command\" = help ]; then\n"
        "        COMPREPLY=($(compgen -W \"%s\" -- \"$cur\"))\n"
        "    elif [ -n \"$verbs\" ] && [ \"$((i+1))\" -eq \"$COMP_CWORD\" ]; then\n"
        "        COMPREPLY=($(compgen -W \"$verbs\" -- \"$cur\"))\n"
        "    else\n"
        // Printer names are data: compared as plain text and quoted, never expanded.
        "        COMPREPLY=()\n"
        "        local name\n"
        "        while IFS= read -r name; do\n"
        "            [[ \"$name\" == \"$cur\"* ]] && COMPREPLY+=(\"$(printf '%%q' \"$name\")\")\n"
        "        done < <(ppdui \"${root[@]}\" completion printers 2>/dev/null)\n"
        "    fi\n"
        "}\n"
        "complete -F _ppdui ppdui\n",
        fileOptions.c_str(), commands.c_str(), cases.str().c_str(), commands.c_str());
}

void PrintPrinters() {
    DWORD count = 0;
    const SpoolerBlock block = FetchSpoolerBlock([&](LPBYTE b, DWORD n, LPDWORD need) {
        return EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, b, n, need, &count);
    });
    if (!block) return;
    const auto* printers = reinterpret_cast<const PRINTER_INFO_2W*>(block.get());
    for (DWORD i = 0; i < count; ++i)
        std::printf("%s\n", Utf8(printers[i].pPrinterName).c_str());
}

int Run(Args& args) {
    args.expect(1, 1, "ppdui completion bash|printers");
    if (args.rest()[0] == "bash") {
        PrintBash();
        return 0;
    }
    if (args.rest()[0] == "printers") {
        PrintPrinters();
        return 0;
    }
    throw UsageError{"unknown shell '" + args.rest()[0] + "' (bash)"};
}

const RegisterCommand kRegister{
    {"completion", "print shell completion for bash, made from the command table", kHelp, Run}};

}  // namespace
}  // namespace host
