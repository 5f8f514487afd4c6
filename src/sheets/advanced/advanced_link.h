// What the Basic page asks of the Advanced page to keep the two consistent. The
// Advanced page fills the table when it starts; until it has, and while the
// context has no Advanced page, every call does nothing (the Advanced page reads
// the settings when it is created).
#pragma once

#include "core/ui_context.h"
#include "sheets/drawing/draw_item.h"

namespace sheets {

struct AdvancedPageCalls {
    // Selects the entry with paper code `code` in its output-paper list.
    void (*selectOutputPaper)(HWND advanced, SHORT code);
    // Checks its scaling radio for mode 0 (off) or 1 (fit to paper size).
    void (*checkScaling)(HWND advanced, int mode);
    // Posts its own scaling Off command to it.
    void (*postScalingOff)(HWND advanced);
    // Refreshes the group of sub-page `kind` when that sub-page is showing.
    void (*refreshIfShowing)(HWND advanced, SubPageKind kind);
    // Renews its document-size text.
    void (*updateDocumentSize)(HWND advanced);
    // Renews its flip-edge captions (they depend on two pages per sheet).
    void (*renewFlipCaptions)(HWND advanced);
    // After the user-defined size: checks manual duplex when `manualDuplex`, sets its
    // Duplex box to `duplexOn`, selects the first destination and posts that change.
    void (*userSizeChosen)(HWND advanced, bool manualDuplex, bool duplexOn);
};

// The table the Advanced page provides (null to take it back).
void SetAdvancedPageCalls(const AdvancedPageCalls* calls);
// The Advanced page's table, handed over when the page starts.
extern const AdvancedPageCalls kAdvancedPageCalls;

// The Advanced page of the context with the table, or nothing when either is
// missing: `if (auto link = AdvancedLink(c)) link.calls->...(link.page, ...)`.
struct AdvancedLink {
    HWND page = nullptr;
    const AdvancedPageCalls* calls = nullptr;
    explicit operator bool() const { return page && calls; }
};
AdvancedLink LinkToAdvancedPage(const core::UiContext& context);

}  // namespace sheets
