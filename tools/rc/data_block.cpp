// Data blocks of rcdata and user-typed resources:
//   { u8 1 2  u16 3  u32 4  i16 -5  i32 -6  wstr "text"  wchars "text"  str "text"
//     file "name.bin"  align 4 }
// Numbers belong to the width word before them; wstr and str add a terminator.
#include "compiler.h"

namespace rc {

std::vector<std::uint8_t> DataBlock(Compiler& c) {
    c.expect(Token::Open, "'{'");
    std::vector<std::uint8_t> out;
    for (;;) {
        Token t = c.lex->next();
        if (t.kind == Token::Close) return out;
        if (t.kind != Token::Word) c.lex->error("a data item was expected", t.line);
        const std::string& w = t.text;
        if (w == "u8" || w == "u16" || w == "u32" || w == "i8" || w == "i16" || w == "i32") {
            int bits = std::stoi(w.substr(1));
            bool isSigned = w[0] == 'i';
            std::int64_t lo = isSigned ? -(std::int64_t{1} << (bits - 1)) : 0;
            std::int64_t hi =
                isSigned ? (std::int64_t{1} << (bits - 1)) - 1 : (std::int64_t{1} << bits) - 1;
            if (c.lex->peek().kind != Token::Number) c.lex->error("numbers were expected", t.line);
            while (c.lex->peek().kind == Token::Number) {
                Token n = c.lex->next();
                if (n.number < lo || n.number > hi)
                    c.lex->error("the number does not fit " + w, n.line);
                auto v = static_cast<std::uint32_t>(n.number);
                if (bits == 8)
                    out.push_back(static_cast<std::uint8_t>(v));
                else if (bits == 16)
                    PutU16(out, v & 0xFFFF);
                else
                    PutU32(out, v);
            }
        } else if (w == "wstr" || w == "wchars") {
            for (char16_t ch : Utf16(c.string()))
                PutU16(out, ch);
            if (w == "wstr") PutU16(out, 0);
        } else if (w == "str") {
            std::string s = c.string();
            out.insert(out.end(), s.begin(), s.end());
            out.push_back(0);
        } else if (w == "file") {
            auto bytes = c.readFile(c.string());
            out.insert(out.end(), bytes.begin(), bytes.end());
        } else if (w == "align") {
            std::int64_t a = c.number();
            if (a < 1 || a > 16) c.lex->error("align takes 1 to 16", t.line);
            while (out.size() % static_cast<std::size_t>(a))
                out.push_back(0);
        } else {
            c.lex->error("unknown data item '" + w + "'", t.line);
        }
    }
}

}  // namespace rc
