#include <cctype>

#include "compiler.h"

namespace rc {

Lexer::Lexer(std::string source, std::string fileName, const IdTable* ids)
    : src_(std::move(source)), file_(std::move(fileName)), ids_(ids) {}

void Lexer::error(const std::string& message, int line) const {
    throw CompileError{file_ + ":" + std::to_string(line ? line : line_) + ": " + message};
}

const Token& Lexer::peek() {
    if (!havePeek_) {
        peeked_ = scan();
        havePeek_ = true;
    }
    return peeked_;
}

Token Lexer::next() {
    peek();
    havePeek_ = false;
    return peeked_;
}

std::string Lexer::rawBlock(int* firstLine) {
    if (havePeek_) error("a dialog text was expected");
    *firstLine = line_;
    std::size_t start = pos_;
    int depth = 0;
    bool opened = false;
    while (pos_ < src_.size()) {
        std::size_t end = src_.find('\n', pos_);
        if (end == std::string::npos) end = src_.size();
        std::string line = src_.substr(pos_, end - pos_);
        pos_ = end < src_.size() ? end + 1 : end;
        if (end < src_.size()) ++line_;
        std::size_t w = line.find_first_not_of(" \t\r");
        std::string word = w == std::string::npos ? "" : line.substr(w);
        word = word.substr(0, word.find_first_of(" \t\r/"));
        if (word == "BEGIN" || word == "{") {
            ++depth;
            opened = true;
        } else if ((word == "END" || word == "}") && opened && --depth == 0) {
            return src_.substr(start, pos_ - start);
        }
    }
    error("END expected", *firstLine);
}

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

Token Lexer::scan() {
    // Blanks, commas and comments ('#' or '//' to the end of the line) separate tokens.
    for (;;) {
        while (pos_ < src_.size() &&
               (std::isspace(static_cast<unsigned char>(src_[pos_])) || src_[pos_] == ',')) {
            if (src_[pos_] == '\n') ++line_;
            ++pos_;
        }
        if (pos_ < src_.size() &&
            (src_[pos_] == '#' ||
             (src_[pos_] == '/' && pos_ + 1 < src_.size() && src_[pos_ + 1] == '/'))) {
            while (pos_ < src_.size() && src_[pos_] != '\n')
                ++pos_;
            continue;
        }
        break;
    }
    Token t;
    t.line = line_;
    if (pos_ >= src_.size()) return t;
    char c = src_[pos_];
    if (c == '{' || c == '}') {
        ++pos_;
        t.kind = c == '{' ? Token::Open : Token::Close;
        t.text = std::string(1, c);
        return t;
    }
    if (c == '"') {
        ++pos_;
        t.kind = Token::String;
        for (;;) {
            if (pos_ >= src_.size() || src_[pos_] == '\n') error("unterminated string");
            char ch = src_[pos_++];
            if (ch == '"') break;
            if (ch != '\\') {
                t.text.push_back(ch);
                continue;
            }
            if (pos_ >= src_.size()) error("unterminated string");
            char e = src_[pos_++];
            switch (e) {
                case 'n':
                    t.text.push_back('\n');
                    break;
                case 't':
                    t.text.push_back('\t');
                    break;
                case 'r':
                    t.text.push_back('\r');
                    break;
                case '0':
                    t.text.push_back('\0');
                    break;
                case '\\':
                    t.text.push_back('\\');
                    break;
                case '"':
                    t.text.push_back('"');
                    break;
                case 'x':
                case 'u': {
                    int digits = e == 'x' ? 2 : 4;
                    std::uint32_t v = 0;
                    for (int i = 0; i < digits; ++i) {
                        int h = pos_ < src_.size() ? HexValue(src_[pos_]) : -1;
                        if (h < 0) error("bad escape \\" + std::string(1, e));
                        v = v * 16 + static_cast<std::uint32_t>(h);
                        ++pos_;
                    }
                    AppendUtf8(t.text, v);
                    break;
                }
                default:
                    error(std::string("unknown escape \\") + e);
            }
        }
        return t;
    }
    std::size_t start = pos_;
    while (pos_ < src_.size() && !std::isspace(static_cast<unsigned char>(src_[pos_])) &&
           src_[pos_] != ',' && src_[pos_] != '{' && src_[pos_] != '}' && src_[pos_] != '"' &&
           src_[pos_] != '#')
        ++pos_;
    t.text = src_.substr(start, pos_ - start);
    bool numeric = std::isdigit(static_cast<unsigned char>(t.text[0])) ||
                   (t.text.size() > 1 && t.text[0] == '-' &&
                    std::isdigit(static_cast<unsigned char>(t.text[1])));
    if (numeric) {
        std::size_t used = 0;
        try {
            t.number = std::stoll(t.text, &used, 0);
        } catch (...) {
            used = 0;
        }
        if (used != t.text.size()) error("bad number '" + t.text + "'");
        t.kind = Token::Number;
    } else if (auto id = ids_ ? ids_->find(t.text) : std::nullopt) {
        t.kind = Token::Number;
        t.number = *id;
    } else {
        t.kind = Token::Word;
    }
    return t;
}

}  // namespace rc
