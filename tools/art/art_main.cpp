// ppdui_art DIR [--sheet FILE]: writes every picture of the module as DIR/ID.png and
// DIR/bitmaps.rc naming them with their depths; --sheet also writes one overview
// picture of them all on the dialog grey.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "pictures.h"
#include "platform/image.h"

namespace {

bool Render(const art::Picture& picture, ppdui::Image& image) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(picture.width, picture.height, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const art::Painter painter(dc, picture.width, picture.height);
    painter.Fill(0, 0, picture.width, picture.height, picture.key);
    if (picture.draw) picture.draw(painter);
    const bool ok = ppdui::DcImage(dc, image);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return ok;
}

// All pictures in rows on the dialog grey, each drawn without its transparent colour.
bool WriteSheet(const std::vector<art::Picture>& pictures, const std::vector<ppdui::Image>& images,
                const std::string& path) {
    const int width = 1000;
    int x = 4, y = 4, rowHeight = 0;
    std::vector<POINT> places;
    for (const art::Picture& p : pictures) {
        if (x + p.width + 4 > width) {
            x = 4;
            y += rowHeight + 6;
            rowHeight = 0;
        }
        places.push_back({x, y});
        x += p.width + 6;
        rowHeight = std::max(rowHeight, p.height);
    }
    ppdui::Image sheet;
    sheet.width = width;
    sheet.height = y + rowHeight + 4;
    sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height, 0xC0C0C0);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const ppdui::Image& image = images[i];
        const COLORREF key = pictures[i].key;
        const std::uint32_t keyPixel =
            (GetRValue(key) << 16) | (GetGValue(key) << 8) | GetBValue(key);
        for (int py = 0; py < image.height; ++py) {
            for (int px = 0; px < image.width; ++px) {
                const std::uint32_t v =
                    image.pixels[static_cast<std::size_t>(py) * image.width + px];
                if ((v & 0xFFFFFF) == keyPixel) continue;
                sheet.pixels[static_cast<std::size_t>(places[i].y + py) * sheet.width +
                             places[i].x + px] = v;
            }
        }
    }
    std::string error;
    return ppdui::WritePng(path, sheet, &error);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--sheet")) {
        std::fprintf(stderr, "usage: ppdui_art DIR [--sheet FILE]\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::vector<art::Picture> pictures;
    art::AddPagePictures(pictures);
    art::AddPrinterPictures(pictures);
    art::AddIconPictures(pictures);

    std::ofstream rc(dir + "/bitmaps.rc");
    rc << "# The module's pictures, written by ppdui_art (tools/art); do not edit.\n";
    std::vector<ppdui::Image> images;
    for (const art::Picture& picture : pictures) {
        ppdui::Image image;
        std::string error;
        const std::string name = std::to_string(picture.id) + ".png";
        if (!Render(picture, image) || !ppdui::WritePng(dir + "/" + name, image, &error)) {
            std::fprintf(stderr, "ppdui_art: %d: cannot write %s %s\n", picture.id, name.c_str(),
                         error.c_str());
            return 1;
        }
        rc << "bitmap " << picture.id << " file \"" << name << "\" depth " << picture.depth << "\n";
        images.push_back(std::move(image));
    }
    rc.close();
    if (!rc) {
        std::fprintf(stderr, "ppdui_art: cannot write %s/bitmaps.rc\n", dir.c_str());
        return 1;
    }
    if (argc == 4 && !WriteSheet(pictures, images, argv[3])) {
        std::fprintf(stderr, "ppdui_art: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
