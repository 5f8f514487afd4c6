// bitmap NAME file "x.png" [depth N]                 a BMP or PNG picture stored as a
//                                                    packed DIB (type RT_BITMAP) at N
//                                                    bits per pixel (1, 4, 8, 24, 32;
//                                                    24 when not given)
// cursor NAME file "x.png" [depth N] [hotspot X Y]   a cursor (type RT_CURSOR): the hot
//                                                    spot as two 16-bit numbers, then
//                                                    the packed DIB (1 bit when not given)
#include "compiler.h"
#include "platform/image.h"
#include "platform/resource_bundle.h"

namespace rc {
namespace {

struct Picture {
    std::vector<std::uint8_t> dib;
    std::int64_t hotX = 0, hotY = 0;
};

Picture Read(Compiler& c, int defaultDepth, bool hotspot) {
    Token file = c.lex->next();
    if (file.kind != Token::Word || file.text != "file") c.lex->error("'file' expected", file.line);
    std::string path = c.string();
    std::vector<std::uint8_t> bytes = c.readFile(path);
    std::int64_t depth = defaultDepth;
    Picture p;
    while (c.lex->peek().kind == Token::Word &&
           (c.lex->peek().text == "depth" || (hotspot && c.lex->peek().text == "hotspot"))) {
        if (c.lex->next().text == "depth") {
            depth = c.number();
        } else {
            p.hotX = c.number();
            p.hotY = c.number();
        }
    }
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32)
        c.lex->error("depth is 1, 4, 8, 24 or 32");
    ppdui::Image image;
    std::string error;
    if (!ppdui::DecodeImageFile(bytes, image, &error)) c.lex->error(path + ": " + error);
    if (p.hotX < 0 || p.hotY < 0 || p.hotX >= image.width || p.hotY >= image.height)
        c.lex->error("the hot spot lies outside the picture");
    p.dib = ppdui::PackImageAsDib(image, static_cast<int>(depth));
    if (p.dib.empty()) c.lex->error(path + ": cannot be stored at that depth");
    return p;
}

void CompileBitmap(Compiler& c) {
    ResName type;
    type.id = platform::resources::kTypeBitmap;
    ResName name = c.resName();
    c.add(type, name, Read(c, 24, false).dib);
}

void CompileCursor(Compiler& c) {
    ResName type;
    type.id = platform::resources::kTypeCursor;
    ResName name = c.resName();
    Picture p = Read(c, 1, true);
    std::vector<std::uint8_t> data;
    PutU16(data, static_cast<std::uint32_t>(p.hotX));
    PutU16(data, static_cast<std::uint32_t>(p.hotY));
    data.insert(data.end(), p.dib.begin(), p.dib.end());
    c.add(type, name, std::move(data));
}

const StatementKind kBitmap{"bitmap", CompileBitmap};
const StatementKind kCursor{"cursor", CompileCursor};

}  // namespace
}  // namespace rc
