#include "sheets/drawing/draw_item.h"

#include "resource_ids.h"

#include "basics/resource_texts.h"
#include "description/display_names.h"
#include "platform/dialog.h"
#include "sheets/drawing/frames.h"
#include "sheets/drawing/item_pictures.h"
#include "sheets/drawing/module_bitmaps.h"
#include "sheets/drawing/page_preview.h"
#include "sheets/drawing/picture_tables.h"

namespace sheets {
namespace {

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
    Redraw(d, ids::kCopiesPicture);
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
    const int kind = d.view.iconPages[d.item.CtlID - ids::kIcon1Button];
    DrawSubPageIcon(d.item, kind, kind == d.view.showingKind, d.trace);
}

void SupportButton(const Draw& d) {
    DrawSupportButton(d.item, d.trace);
}

// A sunken frame, then the statics that lie on it are redrawn over it.
void FrameThenRedraw(const Draw& d) {
    DrawFrame(d.item.hDC, d.item.rcItem, kFrameSunken, d.trace);
    switch (d.item.CtlID) {
        case ids::kPageSettingFrame:
            Redraw(d, ids::kDocumentSizeText);
            Redraw(d, ids::kOutputSizeText);
            break;
        case ids::kQualityFrame:
            Redraw(d, ids::kResolutionText);
            break;
        case ids::kWebDescriptionFrame:
            Redraw(d, ids::kWebDescriptionText);
            break;
        default:
            break;
    }
}

// The preview's frame places the sheet picture inside itself in the paper's
// proportions; the sheet picture draws the page.
void PreviewFrame(const Draw& d) {
    HWND sheet = GetDlgItem(d.page, ids::kOutputPicture);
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
        // The page repaints where the sheet was, over the frame around the preview.
        Redraw(d, ids::kPageSettingFrame);
    }
}

void PreviewSheet(const Draw& d) {
    DrawPreviewSheet(d.item.hDC, d.item.rcItem, d.context.settings,
                     PreviewPaper(d.context.settings, d.context.facts), d.trace);
}

// The watermark preview is the watermark sub-page's own drawing; the paper's text
// below it follows the settings.
void WatermarkPreviewItem(const Draw& d) {
    if (d.view.watermarkPreview) d.view.watermarkPreview(d.page, d.item, d.context);
    const UINT text =
        description::PaperCodeText(static_cast<UINT>(d.context.settings.dm.dmPaperSize));
    SetDlgItemTextW(d.page, ids::kWatermarkPaperText, basics::LoadResourceText(text).c_str());
}

struct Rule {
    int first, last;  // control ids, inclusive
    int kind;         // the sub-page that must be showing, or kNoSubPage for any
    Handler handler;
    int param;
};

constexpr int kAny = kNoSubPage;

constexpr Rule kRules[] = {
    {ids::kPagePicture, ids::kPagePicture, kAny, PagePicture, 0},
    {ids::kCopiesPicture, ids::kCopiesPicture, kAny, CopiesPicture, 0},
    {ids::kPrinterPicture, ids::kPrinterPicture, kAny, BasicPrinter, 0},
    {ids::kBorderLineList, ids::kBorderLineList, kAny, BorderLine, 0},
    {ids::kPictureSeparator, ids::kPictureSeparator, kAny, Frame, kFrameEtched},
    {ids::kIconBarSeparator, ids::kIconBarSeparator, kAny, Frame, kFrameEtched},
    {ids::kEtchedLine1, ids::kEtchedLine2, kAny, Frame, kFrameEtched},
    {ids::kSupportSeparator, ids::kSupportSeparator, kAny, Frame, kFrameEtched},
    {ids::kMacroSeparator, ids::kMacroSeparator, kAny, Frame, kFrameEtched},
    {ids::kStampFormatSeparator, ids::kStampFormatSeparator, kAny, Frame, kFrameEtched},
    {ids::kStampPositionSeparator, ids::kStampPositionSeparator, kAny, Frame, kFrameEtched},
    {ids::kButtonSeparator, ids::kButtonSeparator, kAny, Frame, kFrameTriple},
    {ids::kAdvancedButtonSeparator, ids::kAdvancedButtonSeparator, kAny, Frame, kFrameTriple},
    {ids::kTripleLine, ids::kTripleLine, kAny, Frame, kFrameTriple},
    {ids::kIcon1Button, ids::kIcon6Button, kAny, SubPageIcon, 0},
    {ids::kPageSettingFrame, ids::kPageSettingFrame, kPageSettingKind, FrameThenRedraw, 0},
    {ids::kDocumentPicture, ids::kDocumentPicture, kPageSettingKind, PreviewFrame, 0},
    {ids::kOutputPicture, ids::kOutputPicture, kPageSettingKind, PreviewSheet, 0},
    {ids::kPageSettingSeparator, ids::kPageSettingSeparator, kPageSettingKind, Frame, kFrameEtched},
    {ids::kQualityFrame, ids::kQualityFrame, kPrintQualityKind, FrameThenRedraw, 0},
    {ids::kQualityPicture, ids::kQualityPicture, kAny, QualityPicture, 0},
    {ids::kQualitySeparator1, ids::kQualitySeparator1, kPrintQualityKind, Frame, kFrameEtched},
    {ids::kQualitySeparator2, ids::kQualitySeparator2, kPrintQualityKind, Frame, kFrameEtched},
    {ids::kDuplexFrame, ids::kDuplexFrame, kDuplexKind, Frame, kFrameSunken},
    {ids::kDuplexPicture, ids::kDuplexPicture, kDuplexKind, DuplexPicture, 0},
    {ids::kDuplexSeparator1, ids::kDuplexSeparator1, kDuplexKind, Frame, kFrameTopLine},
    {ids::kDuplexSeparator2, ids::kDuplexSeparator2, kDuplexKind, Frame, kFrameEtched},
    {ids::kWatermarkFrame, ids::kWatermarkFrame, kWatermarkKind, Frame, kFrameSunken},
    {ids::kWatermarkPreviewFrame, ids::kWatermarkPreview, kWatermarkKind, WatermarkPreviewItem, 0},
    {ids::kWatermarkPreviewNote, ids::kWatermarkPreviewNote, kWatermarkKind, Frame, kFrameEtched},
    {ids::kStoredJobsPicture, ids::kStoredJobsPicture, kAny, Bitmap, ids::IDB_STORED_JOBS},
    {ids::kDestinationFrame, ids::kDestinationFrame, kDestinationKind, Frame, kFrameSunken},
    {ids::kDestinationPicture, ids::kDestinationPicture, kDestinationKind, DestinationPrinter, 0},
    {ids::kDestinationSeparator1, ids::kDestinationSeparator1, kDestinationKind, Frame,
     kFrameEtched},
    {ids::kDestinationSeparator2, ids::kDestinationSeparator2, kDestinationKind, Frame,
     kFrameEtched},
    {ids::kAccessoriesPictureFrame, ids::kAccessoriesPictureFrame, kAny, Frame, kFrameSunken},
    {ids::kStampPreviewFrame, ids::kStampPreviewFrame, kAny, Frame, kFrameSunken},
    {ids::kAccessoriesPicture, ids::kAccessoriesPicture, kAny, AccessoriesPrinter, 0},
    {ids::kSupportPicture, ids::kSupportPicture, kAny, Bitmap, ids::IDB_SUPPORT_PICTURE},
    {ids::kWebSupportButton, ids::kCheckSettingButton, kAny, SupportButton, 0},
    {ids::kWebDescriptionFrame, ids::kWebDescriptionFrame, kAny, FrameThenRedraw, 0},
    {ids::kLogo, ids::kLogo, kAny, Bitmap, ids::IDB_LOGO_BANNER},
    {ids::kStampPositionLine, ids::kStampPositionLine, kAny, Frame, kFrameTopLine},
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
    // Pictures start from the button face, so that a picture drawn with a transparent
    // colour never shows what was there before. Frames and lines draw only their
    // lines: a frame lies under the controls it surrounds and must not cover them.
    const bool lines = rule->handler == Frame || rule->handler == FrameThenRedraw;
    if ((item.CtlType == ODT_BUTTON || item.CtlType == ODT_STATIC) && item.CtlID < 10000 &&
        !lines) {
        FillButtonFace(item.hDC, item.rcItem);
    }
    if (rule->kind != kAny && rule->kind != view.showingKind) return true;
    rule->handler(Draw{page, item, context, view, trace, rule->param});
    // The Support page's model name lies on its picture: every owner-draw of that page
    // paints it again on top.
    const UINT id = item.CtlID;
    if (page && (id == ids::kSupportPicture ||
                 (id >= ids::kWebSupportButton && id <= ids::kSupportSeparator) ||
                 id == ids::kWebDescriptionFrame))
        PaintModelName(page);
    return true;
}

}  // namespace sheets
