// stringtable { 100 "Basic"  101 "Advanced" ... }
// Strings of every table are gathered and written the platform's way: blocks of
// 16 counted UTF-16 strings, the block of string id n being RT_STRING n/16+1.
#include <map>

#include "compiler.h"
#include "platform/resource_bundle.h"

namespace rc {
namespace {

std::map<std::uint32_t, std::u16string>& Strings() {
    static std::map<std::uint32_t, std::u16string> strings;
    return strings;
}

void CompileStringTable(Compiler& c) {
    c.expect(Token::Open, "'{'");
    for (;;) {
        Token t = c.lex->next();
        if (t.kind == Token::Close) return;
        if (t.kind != Token::Number || t.number < 0 || t.number > 0xFFFF)
            c.lex->error("a string number 0 to 65535 was expected", t.line);
        auto id = static_cast<std::uint32_t>(t.number);
        std::u16string text = Utf16(c.string());
        if (text.size() > 0xFFFF) c.lex->error("the string is too long", t.line);
        if (!Strings().emplace(id, std::move(text)).second)
            c.lex->error("string " + std::to_string(id) + " is defined twice", t.line);
    }
}

void FinishStringTables(Compiler& c) {
    std::map<std::uint32_t, std::vector<std::uint8_t>> blocks;
    for (std::uint32_t block = 0; block <= 0xFFFF / 16; ++block) {
        auto first = Strings().lower_bound(block * 16);
        if (first == Strings().end() || first->first >= block * 16 + 16) continue;
        std::vector<std::uint8_t> data;
        for (std::uint32_t i = 0; i < 16; ++i) {
            auto it = Strings().find(block * 16 + i);
            std::u16string text = it == Strings().end() ? std::u16string() : it->second;
            PutU16(data, static_cast<std::uint32_t>(text.size()));
            for (char16_t ch : text)
                PutU16(data, ch);
        }
        ResName type;
        type.id = platform::resources::kTypeString;
        ResName name;
        name.id = block + 1;
        c.add(type, name, std::move(data));
    }
    Strings().clear();
}

const StatementKind kStringTable{"stringtable", CompileStringTable, FinishStringTables};

}  // namespace
}  // namespace rc
