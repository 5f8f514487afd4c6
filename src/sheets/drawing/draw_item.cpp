#include "sheets/drawing/draw_item.h"

#include "platform/dialog.h"
#include "sheets/drawing/frames.h"
#include "sheets/drawing/item_pictures.h"
#include "sheets/drawing/module_bitmaps.h"
#include "sheets/drawing/page_preview.h"
#include "sheets/drawing/picture_tables.h"

namespace sheets {
namespace {

// TODO(ids): the control ids below become the names of the id table once it is on main.

struct Draw {
    HWND page;
    const DRAWITEMSTRUCT& item;
    const core::UiContext& context;
    const SubPageView& view;
    DrawTrace* trace;
    int param;
};

using Handler = void (*)(const Draw&);

void Redraw(const Draw& d, int id) {
    HWND control = GetDlgItem(d.page, id);
    if (control) InvalidateRect(control, nullptr, FALSE);
    if (d.trace) d.trace->invalidated.push_back(id);
}

void Frame(const Draw& d) {
    DrawFrame(d.item.hDC, d.item.rcItem, d.param, d.trace);
}

void Bitmap(const Draw& d) {
    DrawModuleBitmap(d.item.hDC, d.param, d.item.rcItem.left, d.item.rcItem.top, d.trace);
}

void PictureOf(const Draw& d, int id) {
    if (id) DrawModuleBitmap(d.item.hDC, id, d.item.rcItem.left, d.item.rcItem.top, d.trace);
}

void PagePicture(const Draw& d) {
    PictureOf(d, PagePictureId(d.context.settings));
}

void CopiesPicture(const Draw& d) {
    PictureOf(d, CopiesPictureId(d.context.settings));
}

void QualityPicture(const Draw& d) {
    PictureOf(d, QualityPictureId(d.context.settings));
}

void DuplexPicture(const Draw& d) {
    PictureOf(d, DuplexPictureId(d.context.settings));
}

void BasicPrinter(const Draw& d) {
    DrawPrinterPicture(d.item, d.context.settings, PrinterVariant::kBasic, d.trace);
    // The copies picture lies on the printer picture and must stay on top.
    Redraw(d, 167);
}

void DestinationPrinter(const Draw& d) {
    DrawPrinterPicture(d.item, d.context.settings, PrinterVariant::kDestination, d.trace);
}

void AccessoriesPrinter(const Draw& d) {
    DrawPrinterPicture(d.item, d.context.settings, PrinterVariant::kAccessories, d.trace);
}

void BorderLine(const Draw& d) {
    DrawBorderLineItem(d.item);
}

void SubPageIcon(const Draw& d) {
    if (!d.view.iconPages) return;
    const int kind = d.view.iconPages[d.item.CtlID - 191];
    DrawSubPageIcon(d.item, kind, kind == d.view.showingKind, d.trace);
}

void SupportButton(const Draw& d) {
    DrawSupportButton(d.item, d.trace);
}

// A sunken frame, then the statics that lie on it are redrawn over it.
void FrameThenRedraw(const Draw& d) {
    DrawFrame(d.item.hDC, d.item.rcItem, kFrameSunken, d.trace);
    switch (d.item.CtlID) {
        case 200:
            Redraw(d, 205);
            Redraw(d, 204);
            break;
        case 229:
            Redraw(d, 233);
            break;
        case 477:
            Redraw(d, 478);
            break;
        default:
            break;
    }
}

// The preview's frame places the sheet picture inside itself in the paper's
// proportions; the sheet picture draws the page.
void PreviewFrame(const Draw& d) {
    HWND sheet = GetDlgItem(d.page, 203);
    if (!sheet || !d.item.hwndItem) return;
    RECT frame;
    GetWindowRect(d.item.hwndItem, &frame);
    MapWindowPoints(nullptr, d.page, reinterpret_cast<POINT*>(&frame), 2);
    const RECT wanted = PreviewSheetRect(frame, PreviewPaper(d.context.settings, d.context.facts));
    RECT now;
    GetWindowRect(sheet, &now);
    MapWindowPoints(nullptr, d.page, reinterpret_cast<POINT*>(&now), 2);
    if (!EqualRect(&now, &wanted)) {
        MoveWindow(sheet, wanted.left, wanted.top, wanted.right - wanted.left,
                   wanted.bottom - wanted.top, TRUE);
    }
}

void PreviewSheet(const Draw& d) {
    DrawPreviewSheet(d.item.hDC, d.item.rcItem, d.context.settings,
                     PreviewPaper(d.context.settings, d.context.facts), d.trace);
}

struct Rule {
    int first, last;  // control ids, inclusive
    int kind;         // the sub-page that must be showing, or kNoSubPage for any
    Handler handler;
    int param;
};

constexpr int kAny = kNoSubPage;

constexpr Rule kRules[] = {
    {166, 166, kAny, PagePicture, 0},
    {167, 167, kAny, CopiesPicture, 0},
    {168, 168, kAny, BasicPrinter, 0},
    {174, 174, kAny, BorderLine, 0},
    {184, 184, kAny, Frame, kFrameEtched},
    {198, 198, kAny, Frame, kFrameEtched},
    {429, 430, kAny, Frame, kFrameEtched},
    {472, 472, kAny, Frame, kFrameEtched},
    {543, 543, kAny, Frame, kFrameEtched},
    {564, 564, kAny, Frame, kFrameEtched},
    {567, 567, kAny, Frame, kFrameEtched},
    {190, 190, kAny, Frame, kFrameTriple},
    {199, 199, kAny, Frame, kFrameTriple},
    {431, 431, kAny, Frame, kFrameTriple},
    {191, 196, kAny, SubPageIcon, 0},
    {200, 200, kPageSettingKind, FrameThenRedraw, 0},
    {202, 202, kPageSettingKind, PreviewFrame, 0},
    {203, 203, kPageSettingKind, PreviewSheet, 0},
    {216, 216, kPageSettingKind, Frame, kFrameEtched},
    {229, 229, kPrintQualityKind, FrameThenRedraw, 0},
    {234, 234, kAny, QualityPicture, 0},
    {240, 240, kPrintQualityKind, Frame, kFrameEtched},
    {244, 244, kPrintQualityKind, Frame, kFrameEtched},
    {250, 250, kDuplexKind, Frame, kFrameSunken},
    {254, 254, kDuplexKind, DuplexPicture, 0},
    {258, 258, kDuplexKind, Frame, kFrameTopLine},
    {266, 266, kDuplexKind, Frame, kFrameEtched},
    {279, 279, kWatermarkKind, Frame, kFrameSunken},
    {296, 296, kWatermarkKind, Frame, kFrameEtched},
    {377, 377, kAny, Bitmap, 13151},
    {404, 404, kDestinationKind, Frame, kFrameSunken},
    {405, 405, kDestinationKind, DestinationPrinter, 0},
    {411, 411, kDestinationKind, Frame, kFrameEtched},
    {415, 415, kDestinationKind, Frame, kFrameEtched},
    {427, 427, kAny, Frame, kFrameSunken},
    {557, 557, kAny, Frame, kFrameSunken},
    {428, 428, kAny, AccessoriesPrinter, 0},
    {467, 467, kAny, Bitmap, 13101},
    {468, 471, kAny, SupportButton, 0},
    {477, 477, kAny, FrameThenRedraw, 0},
    {527, 527, kAny, Bitmap, 13152},
    {571, 571, kAny, Frame, kFrameTopLine},
};

const Rule* FindRule(int id) {
    for (const Rule& rule : kRules)
        if (id >= rule.first && id <= rule.last) return &rule;
    return nullptr;
}

}  // namespace

bool DrawOwnerItem(HWND page, const DRAWITEMSTRUCT& item, const core::UiContext& context,
                   const SubPageView& view, DrawTrace* trace) {
    const Rule* rule = FindRule(static_cast<int>(item.CtlID));
    if (!rule || !item.hDC) return false;
    // Pictures and frames start from the button face, so that a picture drawn with a
    // transparent colour never shows what was there before.
    if ((item.CtlType == ODT_BUTTON || item.CtlType == ODT_STATIC) && item.CtlID < 10000) {
        FillButtonFace(item.hDC, item.rcItem);
    }
    if (rule->kind != kAny && rule->kind != view.showingKind) return true;
    rule->handler(Draw{page, item, context, view, trace, rule->param});
    // The Support page's model name lies on its picture: every owner-draw of that page
    // paints it again on top.
    const UINT id = item.CtlID;
    if (page && (id == 467 || (id >= 468 && id <= 472) || id == 477)) PaintModelName(page);
    return true;
}

}  // namespace sheets
