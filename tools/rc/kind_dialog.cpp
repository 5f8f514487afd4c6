// dialog NAME                      a dialog template in the text form, from
// DIALOGEX x, y, cx, cy            its DIALOGEX (or DIALOG) line to the END of its
// STYLE ... CAPTION ... FONT ...   control block, stored as the extended binary
// BEGIN ... END                    template (type RT_DIALOG)
#include "compiler.h"
#include "platform/dialog_source.h"
#include "platform/resource_bundle.h"

namespace rc {
namespace {

void CompileDialog(Compiler& c) {
    ResName type;
    type.id = platform::resources::kTypeDialog;
    ResName name = c.resName();
    int first = 0;
    std::string text = c.lex->rawBlock(&first);
    std::string error;
    auto source = ppdui::ui::ParseDialogSource(
        text, &error, [&c](std::string_view word) { return c.ids->find(word); });
    if (!source) {
        // The parser counts lines from the block's start ("line N: what").
        int line = first;
        if (error.rfind("line ", 0) == 0) {
            line += std::atoi(error.c_str() + 5) - 1;
            error = error.substr(error.find(':') + 2);
        }
        c.lex->error("dialog: " + error, line);
    }
    std::vector<BYTE> bytes = ppdui::ui::BuildDialogTemplate(*source);
    c.add(type, name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

const StatementKind kDialog{"dialog", CompileDialog};

}  // namespace
}  // namespace rc
