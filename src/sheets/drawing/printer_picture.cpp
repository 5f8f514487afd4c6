// The printer picture: the base bitmap and its overlays composed in a memory bitmap,
// then copied to the item in one step so that nothing flickers.
#include "sheets/drawing/frames.h"
#include "sheets/drawing/item_pictures.h"
#include "sheets/drawing/module_bitmaps.h"

namespace sheets {

void DrawPrinterPicture(const DRAWITEMSTRUCT& item, const settings::DriverDevmode& settings,
                        PrinterVariant variant, DrawTrace* trace) {
    const RECT& r = item.rcItem;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    if (width <= 0 || height <= 0) return;
    HDC memory = CreateCompatibleDC(item.hDC);
    HBITMAP canvas = CreateCompatibleBitmap(item.hDC, width, height);
    HGDIOBJ old = SelectObject(memory, canvas);
    FillButtonFace(memory, RECT{0, 0, width, height});
    const std::size_t first = trace ? trace->bitmaps.size() : 0;
    for (const int id : PrinterPictureIds(settings, variant)) {
        DrawModuleBitmap(memory, id, 0, 0, trace);
    }
    BitBlt(item.hDC, r.left, r.top, width, height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(canvas);
    DeleteDC(memory);
    if (trace) {
        // Places in the item's context, as for every other picture.
        for (std::size_t i = first; i < trace->bitmaps.size(); ++i) {
            OffsetRect(&trace->bitmaps[i].place, r.left, r.top);
        }
    }
}

}  // namespace sheets
