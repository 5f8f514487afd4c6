// The resource compiler: reads resource sources (a small text language) and
// writes one bundle. Each statement kind ("stringtable", "rcdata", "resource",
// and the kinds other areas add) is a compile function in a table, so that a new
// kind is one new file that registers itself.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "id_table.h"

namespace rc {

// A source token: a word, a number, a quoted string (UTF-8), a brace, or the end.
struct Token {
    enum Kind { Word, Number, String, Open, Close, End } kind = End;
    std::string text;
    std::int64_t number = 0;
    int line = 0;
};

class Lexer {
  public:
    // Words that are names of `ids` read as their numbers.
    Lexer(std::string source, std::string fileName, const IdTable* ids = nullptr);
    const Token& peek();
    Token next();
    [[noreturn]] void error(const std::string& message, int line = 0) const;
    const std::string& fileName() const { return file_; }
    // The source text from here (no token may be peeked) to the end of the line
    // whose first word closes the first BEGIN; sets `firstLine` to the line it starts on.
    std::string rawBlock(int* firstLine);

  private:
    Token scan();
    std::string src_;
    std::string file_;
    const IdTable* ids_;
    std::size_t pos_ = 0;
    int line_ = 1;
    bool havePeek_ = false;
    Token peeked_;
};

// A resource type or name: a number, or a string (kept upper case).
struct ResName {
    bool isString = false;
    std::uint32_t id = 0;
    std::u16string text;
    bool operator<(const ResName& o) const {
        return isString != o.isString ? !isString : isString ? text < o.text : id < o.id;
    }
    bool operator==(const ResName& o) const = default;
};

struct Resource {
    ResName type;
    ResName name;
    std::vector<std::uint8_t> data;
};

// What the compile functions work with: the token stream, the folder of the
// source, and the bundle being built.
class Compiler {
  public:
    Lexer* lex = nullptr;
    const IdTable* ids = nullptr;  // the names that stand for numbers
    std::filesystem::path dir;     // of the current source, for file references
    std::vector<Resource> resources;
    std::vector<std::string> dependencies;  // files read, for the depfile
    // State a statement kind keeps across statements (e.g. the strings of all
    // string tables), by kind name.
    std::map<std::string, std::vector<std::uint8_t>> scratch;

    void add(ResName type, ResName name, std::vector<std::uint8_t> data);
    // Reads a number, or a type or name (a number or a word).
    std::int64_t number();
    ResName resName();
    std::string string();
    void expect(Token::Kind kind, const char* what);
    std::vector<std::uint8_t> readFile(const std::string& relative);
};

using CompileFunction = void (*)(Compiler&);
using FinishFunction = void (*)(Compiler&);

// Registers a statement kind: the word that starts it, its compile function and
// an optional function run once after every source has been read.
struct StatementKind {
    StatementKind(const char* word, CompileFunction compile, FinishFunction finish = nullptr);
};

// Compiles the sources in order, the names of `ids` standing for their numbers;
// throws CompileError on the first fault.
std::vector<Resource> CompileSources(const std::vector<std::filesystem::path>& sources,
                                     const IdTable& ids, std::vector<std::string>* dependencies);

struct CompileError {
    std::string message;
};

// Reads a block of data items ("{ u16 1 2  wstr "x"  file "a.bin" }") into bytes.
std::vector<std::uint8_t> DataBlock(Compiler& c);

std::u16string Utf16(const std::string& utf8);
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v);
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v);

// The bundle bytes of the compiled resources.
std::vector<std::uint8_t> WriteBundle(std::vector<Resource> resources);

}  // namespace rc
