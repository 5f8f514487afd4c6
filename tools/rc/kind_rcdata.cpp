// rcdata NAME { data }             raw data of type RT_RCDATA
// rcdata NAME file "name.bin"
// resource TYPE NAME { data }      raw data of any other type (a number or a word)
// resource TYPE NAME file "name.bin"
#include "compiler.h"
#include "platform/resource_bundle.h"

namespace rc {
namespace {

std::vector<std::uint8_t> Body(Compiler& c) {
    if (c.lex->peek().kind == Token::Word && c.lex->peek().text == "file") {
        c.lex->next();
        return c.readFile(c.string());
    }
    return DataBlock(c);
}

void CompileRcData(Compiler& c) {
    ResName type;
    type.id = platform::resources::kTypeRcData;
    ResName name = c.resName();
    c.add(type, name, Body(c));
}

void CompileResource(Compiler& c) {
    ResName type = c.resName();
    ResName name = c.resName();
    c.add(type, name, Body(c));
}

const StatementKind kRcData{"rcdata", CompileRcData};
const StatementKind kResource{"resource", CompileResource};

}  // namespace
}  // namespace rc
