#include "compiler.h"

#include <fstream>
#include <iterator>

#include "platform/text.h"

namespace rc {
namespace {

struct Kind {
    CompileFunction compile;
    FinishFunction finish;
};

std::map<std::string, Kind>& Kinds() {
    static std::map<std::string, Kind> kinds;
    return kinds;
}

std::string ReadWhole(const std::filesystem::path& p, bool* ok) {
    std::ifstream in(p, std::ios::binary);
    *ok = static_cast<bool>(in);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

StatementKind::StatementKind(const char* word, CompileFunction compile, FinishFunction finish) {
    Kinds()[word] = Kind{compile, finish};
}

std::u16string Utf16(const std::string& s) {
    return ppdui::ToUtf16(s);
}

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

void Compiler::add(ResName type, ResName name, std::vector<std::uint8_t> data) {
    for (const auto& r : resources) {
        if (r.type == type && r.name == name) lex->error("the resource is defined twice");
    }
    resources.push_back(Resource{std::move(type), std::move(name), std::move(data)});
}

std::int64_t Compiler::number() {
    Token t = lex->next();
    if (t.kind != Token::Number) lex->error("a number was expected", t.line);
    return t.number;
}

ResName Compiler::resName() {
    Token t = lex->next();
    ResName n;
    if (t.kind == Token::Number) {
        if (t.number < 1 || t.number > 0xFFFF)
            lex->error("a resource number is 1 to 65535", t.line);
        n.id = static_cast<std::uint32_t>(t.number);
    } else if (t.kind == Token::Word || t.kind == Token::String) {
        n.isString = true;
        for (char16_t ch : Utf16(t.text))
            n.text.push_back(ch >= u'a' && ch <= u'z' ? static_cast<char16_t>(ch - 32) : ch);
    } else {
        lex->error("a resource type or name was expected", t.line);
    }
    return n;
}

std::string Compiler::string() {
    Token t = lex->next();
    if (t.kind != Token::String) lex->error("a quoted string was expected", t.line);
    return t.text;
}

void Compiler::expect(Token::Kind kind, const char* what) {
    Token t = lex->next();
    if (t.kind != kind) lex->error(std::string(what) + " was expected", t.line);
}

std::vector<std::uint8_t> Compiler::readFile(const std::string& relative) {
    std::filesystem::path p = dir / relative;
    bool ok = false;
    std::string bytes = ReadWhole(p, &ok);
    if (!ok) lex->error("cannot read " + p.string());
    dependencies.push_back(p.string());
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

std::vector<Resource> CompileSources(const std::vector<std::filesystem::path>& sources,
                                     const IdTable& ids, std::vector<std::string>* dependencies) {
    Compiler c;
    c.ids = &ids;
    for (const auto& source : sources) {
        bool ok = false;
        std::string text = ReadWhole(source, &ok);
        if (!ok) throw CompileError{"cannot read " + source.string()};
        Lexer lex(std::move(text), source.string(), &ids);
        c.lex = &lex;
        c.dir = source.parent_path();
        c.dependencies.push_back(source.string());
        while (lex.peek().kind != Token::End) {
            Token word = lex.next();
            auto it = Kinds().find(word.text);
            if (word.kind != Token::Word || it == Kinds().end())
                lex.error("unknown statement '" + word.text + "'", word.line);
            it->second.compile(c);
        }
        c.lex = nullptr;
    }
    Lexer end("", "bundle");
    c.lex = &end;
    for (const auto& [name, kind] : Kinds()) {
        if (kind.finish) kind.finish(c);
    }
    if (dependencies) *dependencies = c.dependencies;
    return std::move(c.resources);
}

}  // namespace rc
