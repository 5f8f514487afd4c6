#include "sheets/advanced_link.h"

namespace sheets {
namespace {

const AdvancedPageCalls* gCalls = nullptr;

}  // namespace

void SetAdvancedPageCalls(const AdvancedPageCalls* calls) {
    gCalls = calls;
}

AdvancedLink LinkToAdvancedPage(const core::UiContext& context) {
    if (!context.advancedPage || !gCalls) return {};
    return {context.advancedPage, gCalls};
}

}  // namespace sheets
